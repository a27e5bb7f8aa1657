#include "platform/telephony/asterisk/CatchUp.h"

#include "platform/telephony/asterisk/AmiActions.h"
#include "platform/telephony/asterisk/AmiEvents.h"
#include "platform/telephony/asterisk/CallTracker.h"

#include <algorithm>

namespace velmora {

using namespace ami;

CatchUp::CatchUp(ChannelTable& channels, CallTracker& tracker)
    : m_channels(channels)
    , m_tracker(tracker)
{}

void CatchUp::ExpectChannelList(const CallMoment& lastAlive)
{
    m_lastAlive = lastAlive;
    const QStringList known = m_channels.Ids();
    m_unconfirmed = {known.begin(), known.end()};
    m_listed.clear();
    m_endedMeanwhile.emplace();
}

void CatchUp::OnEvent(const AmiMessage& event)
{
    const QString name = event.Get(u"Event");
    if (name == u"CoreShowChannel")
        m_listed.push_back(event);
    else if (name == u"CoreShowChannelsComplete")
        OnListComplete();
    else if (name == u"Hangup" && m_endedMeanwhile)
        m_endedMeanwhile->insert(event.Get(u"Uniqueid"));
}

void CatchUp::OnListComplete()
{
    std::vector<AmiMessage> listed = std::exchange(m_listed, {});
    const QSet<QString> ended = std::exchange(m_endedMeanwhile, std::nullopt).value_or(QSet<QString>());
    // What began after the login is known better from its events than from the list.
    std::erase_if(listed, [&](const AmiMessage& listing) {
        const QString id = listing.Get(u"Uniqueid");
        return id.isEmpty() || ended.contains(id) || (!m_unconfirmed.remove(id) && m_channels.Find(id));
    });

    for (const AmiMessage& listing : listed)
    {
        Channel* known = m_tracker.ChannelOf(listing);
        m_channels.EnterBridge(known ? *known : m_tracker.AddChannel(listing), listing.Get(u"BridgeId"));
    }
    for (const QString& id : std::exchange(m_unconfirmed, {}))
    {
        if (Channel* gone = m_channels.Find(id))
            m_tracker.EndChannel(*gone, static_cast<int>(HangupCause::Normal), m_lastAlive);
    }
    for (const AmiMessage& listing : listed)
        TakeUp(*m_tracker.ChannelOf(listing), listing);

    const auto waitsAs = [](const AmiMessage& listing, const char* exten) {
        return listing.Get(u"BridgeId").isEmpty() && IsAt(listing, dialplan::HoldContext, exten);
    };
    for (const AmiMessage& party : listed)
    {
        m_tracker.OnBridgeChanged(m_tracker.ChannelOf(party)->bridge);
        if (!waitsAs(party, dialplan::HeldParty))
            continue;
        const auto own = std::ranges::find_if(listed, [&](const AmiMessage& listing) {
            return waitsAs(listing, dialplan::HoldingOperator) && listing.Get(u"Linkedid") == party.Get(u"Linkedid");
        });
        if (own != listed.end())
            m_tracker.MarkParked(*m_tracker.ChannelOf(party), *m_tracker.ChannelOf(*own));
    }
}

void CatchUp::TakeUp(Channel& channel, const AmiMessage& listing)
{
    const QString application = listing.Get(u"Application");
    const bool isDialing = application == u"Dial";
    if (channel.calls.empty())
    {
        Channel* first = m_channels.Find(listing.Get(u"Linkedid"));
        const bool wasRung = application == u"AppDial" || application == u"AppQueue";
        if (wasRung || (!isDialing && first != &channel))
        {
            if (first && first != &channel && channel.bridge.isEmpty())
                channel.dialer = first->id;
            if (channel.line.IsTrunk())
                channel.sentNumber = channel.callerId.number;
            m_tracker.BeginRingingCall(channel, ConnectedLine(listing));
        }
        else
        {
            channel.originated = application == u"AppDial2";
            if (channel.exten.isEmpty() && !channel.originated)
                channel.exten = ConnectedLine(listing).number;
            m_tracker.BeginDialingCall(channel);
        }
    }
    if (IsIn(listing, ChannelState::Up) && !isDialing && !channel.originated)
        m_tracker.SetConnected(channel);
}

} // namespace velmora
