#pragma once

#include <QString>

// The two texts that the printer writer makes of an outgoing call.
namespace velmora {

struct VLMCall;

/// The holder of an extension. In a hotel the subscriber is a room.
struct RoomNames
{
    QString abonent;
    QString department;
};

/// Six lines, each ended by LF.
QString FormatRoomTicket(const VLMCall& call, int number, const RoomNames& room);
/// A line of the day file, without its end.
QString FormatCallLine(const VLMCall& call, const RoomNames& room, const QString& destination);

} // namespace velmora
