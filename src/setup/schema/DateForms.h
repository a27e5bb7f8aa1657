#pragma once

#include "common/db/DbValue.h"

#include <QStringList>

#include <span>

namespace velmora {
class DbConnection;
}

// An SQLite file compares dates and times as texts, which is right only while each moment has the one spelling that
// the database layer writes ("2024-03-01", "2024-03-01 12:30:00", "12:30:00"). These triggers keep it so whoever
// writes, the sqlite3 shell included: they use SQLite's own functions alone.
namespace velmora::setup {

struct DatedColumn
{
    QString name;
    /// Date, Time or DateTime.
    DbType type;
};

/// The table through which the triggers of every table read a value written in another form (see
/// `DateFormTriggers`). Replaces an earlier one; it holds nothing between statements. To be made before the triggers.
QStringList DateFormReading();

/// What makes an SQLite table keep its dates and times in the one form: a value written in another form that reads
/// one way only becomes that form, and any other value is refused. Another form of a date is a text with "T" or a
/// blank before its time, a time without seconds or with a fraction of one (rounded to the second), or a Julian day
/// number; a time may also be the time of a date and time. A text with a time zone, "now", a number in a time column,
/// an impossible date and a time that is not a clock are refused. Empty for a table without such columns; replaces the
/// table's triggers of it.
QStringList DateFormTriggers(const QString& table, std::span<const DatedColumn> columns);

/// Gives an SQLite file the reading table and every table of it those triggers and rewrites the dates and times that it
/// holds in another form. Throws, naming the row, for a stored value that can't be read. Does nothing on PostgreSQL,
/// whose columns hold the moments themselves.
void KeepOneDateForm(DbConnection& db);

} // namespace velmora::setup
