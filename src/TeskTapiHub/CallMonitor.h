#pragma once

#include "TeskTapiHub/CallStore.h"
#include "TeskTapiHub/DbWorker.h"
#include "TeskTapiHub/LineRegistry.h"

#include <QObject>

namespace velmora::hub {

struct ServerSettings;

/// Turns the exchange's reports into call records, call events for the clients, and stored calls.
///
/// The events of a call wait for the database to name the other party, but only briefly: when it is slow they go out
/// without the name, and another event brings that later.
class CallMonitor : public QObject, public ITelephonyListener
{
    Q_OBJECT

public:
    /// All three must outlive the monitor.
    CallMonitor(const ServerSettings& settings, const PrefixMaps& prefixes, const NumberAnalysis& analysis);
    /// Stores its calls once more, those in progress as ending now.
    ~CallMonitor() override;

    const CLineRegistry& Lines() const { return m_lines; }
    /// The event that tells a newcomer of a call in progress.
    static cti::CTelegram Snapshot(const CServCall& call);
    /// For a call in progress, or one that has ended. Only a comment on a call in progress is told to the clients.
    void SetComment(const QString& guid, const QString& comment);

    void OnAddress(const QString& name, bool inService) override;
    void OnCallEvent(CallEventType type, const CallInfo& info) override;

signals:
    void LineAdded();
    void CallEvent(const cti::CTelegram& event);

private:
    CServLine& FindOrCreateLine(const QString& name);
    /// The event waits until the database has named the other party, or is too slow.
    void Announce(cti::CTelegram event, WatchedCall& call);
    void ReleaseEvents(WatchedCall& call);
    void StartLookUp(const std::shared_ptr<WatchedCall>& call);
    void FinishLookUp(WatchedCall& call, const CServCall& found);
    void Store(const CServCall& call);

    const ServerSettings& m_settings;
    const PrefixMaps& m_prefixes;
    const NumberAnalysis& m_analysis;
    CLineRegistry m_lines;
    CallStore m_store;
    DbWorker m_lookUps;
    int m_lookUpsUnderWay = 0;
    /// From a look-up that took too long until the database has caught up.
    bool m_databaseIsSlow = false;
};

} // namespace velmora::hub
