#pragma once

#include "common/db/DbException.h"

#include <optional>

namespace velmora {

/// An outage of the database that was reported and has not yet ended, kept across restarts of the process, so that the
/// outage is reported once however often the process starts meanwhile, and its end by whichever one stores again.
/// It is an empty file whose name says what the outage is: making one takes no room on a full disk but that of its
/// name, and removing one gives room back.
class OutageMark
{
public:
    /// In the files PREFIX.no-room, PREFIX.busy and PREFIX.no-database. Without a prefix there is no mark.
    explicit OutageMark(QString prefix);

    /// `NoRoom`, `Busy`, `ConnectionLost` for any other outage, or none.
    std::optional<DbException::Reason> Read() const;
    /// A mark that can't be made leaves a later process to report the outage again.
    void Set(DbException::Reason reason) const;
    void Clear() const;

private:
    QString Path(DbException::Reason reason) const;

    QString m_prefix;
};

} // namespace velmora
