#include "TeskTapiHub/CallMonitor.h"

#include "TeskTapiHub/HubEnvironment.h"
#include "common/FileLogger.h"
#include "common/db/DbHelper.h"

#include <QTimer>

namespace velmora::hub {
namespace {

using cti::CTelegram;

constexpr QStringView LogSource = u"TAPI";
constexpr auto LookUpPatience = 300ms;
/// Beyond this many, a call is looked up only when it is stored.
constexpr int MaxLookUpsUnderWay = 1000;

CTelegram EventOf(CallEventType type, const CServCall& call)
{
    CTelegram event = CTelegram::Alarm(cti::Code::CallEvent, cti::Module::Manager, cti::Module::CallCentre);
    event.SetParamInt(cti::param::TapiEvent, type);
    call.FillTelegram(event);
    return event;
}

} // namespace

CallMonitor::CallMonitor(const ServerSettings& settings, const PrefixMaps& prefixes, const NumberAnalysis& analysis)
    : m_settings(settings)
    , m_prefixes(prefixes)
    , m_analysis(analysis)
{}

CallMonitor::~CallMonitor()
{
    for (const CServLine& line : m_lines.Lines())
    {
        for (const auto& call : line.Calls())
        {
            if (!call->disconnected)
                call->disconnected = CallMoment::Now();
            Store(*call);
        }
    }
}

CTelegram CallMonitor::Snapshot(const CServCall& call)
{
    CTelegram event = EventOf(CallEventType::NewCall, call);
    call.FillParty(event);
    return event;
}

void CallMonitor::SetComment(const QString& guid, const QString& comment)
{
    const auto call = m_lines.FindCall(guid);
    if (!call)
        return m_store.SaveComment(guid, comment);
    call->comment = comment;
    if (call->disconnected)
        Store(*call);
    else
        Announce(EventOf(CallEventType::NewCall, *call), *call);
}

void CallMonitor::OnAddress(const QString& name, bool inService)
{
    if (inService && (name.startsWith(u"STATION") || name.startsWith(u"EXT") || IsCoLine(name)))
        FindOrCreateLine(name);
    else
        LogMessage(LogSource, u"Линия не подлежит инициализации.", 0, name);
}

CServLine& CallMonitor::FindOrCreateLine(const QString& name)
{
    if (CServLine* known = m_lines.Find(name))
        return *known;
    CServLine& line = m_lines.Add(name);
    LogMessage(LogSource, u"Линия проинициализирована успешно.", 0, name);
    emit LineAdded();
    return line;
}

void CallMonitor::OnCallEvent(CallEventType type, const CallInfo& info)
{
    CServLine& line = FindOrCreateLine(info.address);
    for (const auto& ended : line.TakeEnded())
        Store(*ended);
    const std::shared_ptr<WatchedCall> call = line.GetOrCreateCall(info.id);
    const auto askedAbout = std::pair(call->number.dialNumber, call->ext);
    call->Update(info, m_prefixes);
    // The inside party of an outside line shows from the event after the one that names it.
    CTelegram event = EventOf(type, *call);
    call->DetermineParties(m_prefixes, m_analysis);

    const bool isBeingAsked = call->lookUpsUnderWay > 0 && askedAbout == std::pair(call->number.dialNumber, call->ext);
    if (call->NeedsLookUp() && !isBeingAsked && m_lookUpsUnderWay < MaxLookUpsUnderWay)
        StartLookUp(call);
    Announce(std::move(event), *call);
    if (call->disconnected)
        Store(*call);
}

void CallMonitor::Announce(CTelegram event, WatchedCall& call)
{
    call.heldEvents.push_back(std::move(event));
    if (call.lookUpsUnderWay == 0 || m_databaseIsSlow)
        ReleaseEvents(call);
}

void CallMonitor::ReleaseEvents(WatchedCall& call)
{
    for (CTelegram& event : std::exchange(call.heldEvents, {}))
    {
        call.FillParty(event);
        emit CallEvent(event);
        if (m_settings.log)
            cti::LogTelegram(event);
    }
}

void CallMonitor::StartLookUp(const std::shared_ptr<WatchedCall>& call)
{
    ++call->lookUpsUnderWay;
    ++m_lookUpsUnderWay;
    m_lookUps.Run(
        [copy = CServCall(*call)]() mutable {
            try
            {
                copy.LookUp(DbGetConnection());
            }
            catch (const std::exception& error)
            {
                LogError(u"ServCall", error);
            }
            return copy;
        },
        [this, call](const CServCall& found) { FinishLookUp(*call, found); });

    QTimer::singleShot(LookUpPatience, this, [this, call] {
        m_databaseIsSlow |= call->lookUpsUnderWay > 0;
        ReleaseEvents(*call);
    });
}

void CallMonitor::FinishLookUp(WatchedCall& call, const CServCall& found)
{
    --call.lookUpsUnderWay;
    if (--m_lookUpsUnderWay == 0)
        m_databaseIsSlow = false;

    const bool hasNews = found.names && !call.names && found.number.dialNumber == call.number.dialNumber;
    if (hasNews)
        call.names = found.names;
    if (found.abonentId && found.ext == call.ext)
        call.abonentId = found.abonentId;

    if (hasNews && call.heldEvents.empty() && !call.disconnected)
        Announce(EventOf(CallEventType::InfoChanged, call), call);
    else if (call.lookUpsUnderWay == 0)
        ReleaseEvents(call);
}

void CallMonitor::Store(const CServCall& call)
{
    if (m_settings.saveToDb && call.IsWorthStoring())
        m_store.Save(call);
}

} // namespace velmora::hub
