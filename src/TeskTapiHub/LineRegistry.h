#pragma once

#include "TeskTapiHub/ServCall.h"
#include "cti/Telegram.h"

#include <QHash>
#include <QStringList>

#include <deque>
#include <memory>
#include <vector>

namespace velmora::hub {

/// A call that is being watched. A look-up shares it, as that may outlast the call.
struct WatchedCall : CServCall
{
    /// Events that wait for the database to name the other party.
    std::vector<cti::CTelegram> heldEvents;
    int lookUpsUnderWay = 0;
};

/// A line of the exchange with its calls, oldest first: those in progress, and those that ended until its first event
/// more than `EndedCallStay` later.
class CServLine
{
public:
    explicit CServLine(QString name)
        : m_name(std::move(name))
    {}

    const QString& GetName() const { return m_name; }
    const std::vector<std::shared_ptr<WatchedCall>>& Calls() const { return m_calls; }

    /// The events that come meanwhile update the record of an ended call, rather than make another.
    static constexpr auto EndedCallStay = 3s;

    /// A new record has a new GUID.
    std::shared_ptr<WatchedCall> GetOrCreateCall(CallId id);
    /// The calls that ended more than `EndedCallStay` ago. They leave the line.
    std::vector<std::shared_ptr<WatchedCall>> TakeEnded();
    std::shared_ptr<WatchedCall> FindCall(const QString& guid) const;
    std::shared_ptr<WatchedCall> FindCallByState(CallState state) const;

private:
    QString m_name;
    std::vector<std::shared_ptr<WatchedCall>> m_calls;
    std::size_t m_warningThreshold = 10;
};

/// The watched lines in the order of their registration. A line stays for good.
class CLineRegistry
{
public:
    /// The line of that very name, else the extension line of that number.
    CServLine* Find(const QString& nameOrExtension) const;
    CServLine& Add(const QString& name);
    const std::deque<CServLine>& Lines() const { return m_lines; }
    QStringList AllLineNames() const;
    /// On whichever line it is.
    std::shared_ptr<WatchedCall> FindCall(const QString& guid) const;

private:
    std::deque<CServLine> m_lines;
    QHash<QString, CServLine*> m_byName;
    QHash<QString, CServLine*> m_byExtension;
};

} // namespace velmora::hub
