#pragma once

#include <QString>

#include <functional>

namespace velmora {

class DbConnection;

/// Makes a new operator with copies of this one's holidays, VAT rates, zones, codes and tariffs, in one transaction.
/// The copy has no note and is not the default operator. `onZone` gets each zone's number, from 1, before it is copied.
void CopyOperator(DbConnection& db, int operatorId, const QString& newName,
                  const std::function<void(int number, int count)>& onZone);

} // namespace velmora
