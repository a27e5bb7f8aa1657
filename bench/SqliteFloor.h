#pragma once

#include <QString>

namespace velmora::bench {

/// The time that SQLite itself needs for the calls and rating details of a database: they are put into a new one by
/// prepared inserts and nothing else, as durably and in transactions as large as the database writer's.
double SecondsToInsertBare(const QString& filledDatabase, const QString& newDatabase);

} // namespace velmora::bench
