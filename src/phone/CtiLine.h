#pragma once

#include "phone/CtiCallList.h"

#include <QHash>

namespace velmora::phone {

/// A line of the exchange with the calls on it.
struct CCtiLine
{
    /// The address name: "EXT 101", "STATION0007", "CO 5".
    QString name;
    CCtiCallList calls;

    /// Any other line is a trunk.
    bool IsExtension() const;
    /// The digits of the name, and for an extension its subscriber: "101 - Иванов".
    QString Title(const NameTables& names) const;
};

using LinePtr = std::shared_ptr<CCtiLine>;

/// The lines that the server lets this operator watch, in the order in which it named them.
class CCtiLineList
{
public:
    const std::vector<LinePtr>& Lines() const { return m_lines; }

    /// Null when no line has exactly this name.
    LinePtr Find(const QString& name) const { return m_byName.value(name); }
    /// Adds those of the tab-separated names that are new.
    void Fill(const QString& lineList);

private:
    std::vector<LinePtr> m_lines;
    QHash<QString, LinePtr> m_byName;
};

} // namespace velmora::phone
