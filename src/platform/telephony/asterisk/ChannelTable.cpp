#include "platform/telephony/asterisk/ChannelTable.h"

namespace velmora {
namespace {

/// A dial plan can tie local channels into a ring.
constexpr int MaxLocalHops = 8;

/// The halves of a local channel are named "…;1" and "…;2".
QString OtherHalf(const QString& name)
{
    return name.chopped(1) + (name.endsWith(u'1') ? u'2' : u'1');
}

} // namespace

Channel& ChannelTable::Add(const QString& id, const QString& name, const LinePlan& lines)
{
    Channel& channel = m_channels[id];
    channel.id = id;
    channel.name = name;
    channel.line = lines.LineOf(name.left(name.lastIndexOf(u'-')));
    m_idsByName.insert(name, id);
    return channel;
}

void ChannelTable::Remove(Channel& channel)
{
    LeaveBridge(channel);
    m_idsByName.remove(channel.name);
    m_channels.erase(QString(channel.id));
}

Channel* ChannelTable::Find(const QString& id)
{
    const auto found = m_channels.find(id);
    return found == m_channels.end() ? nullptr : &found->second;
}

QStringList ChannelTable::Ids() const
{
    QStringList ids;
    for (const auto& [id, channel] : m_channels)
        ids << id;
    return ids;
}

void ChannelTable::EnterBridge(Channel& channel, const QString& bridge)
{
    if (channel.bridge == bridge)
        return;
    LeaveBridge(channel);
    channel.bridge = bridge;
    if (!bridge.isEmpty())
        m_bridges[bridge] << channel.id;
}

void ChannelTable::LeaveBridge(Channel& channel)
{
    const auto bridge = m_bridges.find(std::exchange(channel.bridge, {}));
    if (bridge == m_bridges.end())
        return;
    bridge->removeOne(channel.id);
    if (bridge->isEmpty())
        m_bridges.erase(bridge);
    channel.dialer.clear();
    channel.dialed.clear();
}

std::optional<std::pair<Channel*, Channel*>> ChannelTable::PairIn(const QString& bridge)
{
    const QStringList ids = m_bridges.value(bridge);
    if (ids.size() != 2)
        return std::nullopt;
    return std::pair{Find(ids[0]), Find(ids[1])};
}

Channel* ChannelTable::Peer(const Channel& channel)
{
    if (const auto pair = PairIn(channel.bridge))
        return pair->first == &channel ? pair->second : pair->first;
    return Find(channel.dialer.isEmpty() ? channel.dialed : channel.dialer);
}

Channel* ChannelTable::FarEnd(const Channel& channel)
{
    Channel* far = Peer(channel);
    for (int hop = 0; far && far->name.startsWith(u"Local/"); ++hop)
    {
        const Channel* half = Find(m_idsByName.value(OtherHalf(far->name)));
        far = half && hop < MaxLocalHops ? Peer(*half) : nullptr;
    }
    return far;
}

} // namespace velmora
