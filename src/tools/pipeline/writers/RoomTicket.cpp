#include "tools/pipeline/writers/RoomTicket.h"

#include "common/Format.h"
#include "tools/pipeline/core/VLMCall.h"

#include <QDate>

namespace velmora {
namespace {

constexpr qsizetype TicketWidth = 50;

QString Spread(const QString& left, const QString& right)
{
    return left.leftJustified(TicketWidth - right.size()) + right;
}

QString FitText(const QString& text, qsizetype width)
{
    return text.leftJustified(width, u' ', true);
}

QString TrimmedRight(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

} // namespace

QString FormatRoomTicket(const VLMCall& call, int number, const RoomNames& room)
{
    const QStringList lines{
        Spread(QString("+++   %1  KALDRIS").arg(number), "Room :        ") + TrimmedRight(room.abonent),
        Spread("      Date : " + ToQDate(call.start).toString("yyyy MM dd"), "Time :     " + FormatTime(call.Time())),
        Spread("      A-No :", room.department),
        Spread("      B-No :", call.dialNumber),
        Spread("      Duration (min:sec) :", FormatDuration(call.duration) + " SINGLE"),
        Spread("      Charge : UAH ", FormatCost(CostWithVatAsShown(call.cost, call.vatAmount)).replace(u',', u'.'))};
    return lines.join(u'\n') + u'\n';
}

QString FormatCallLine(const VLMCall& call, const RoomNames& room, const QString& destination)
{
    const QStringList fields{FormatDate(call.start),
                             ToQTime(call.Time()).toString("HH:mm"),
                             "1",
                             call.ext,
                             FitText(room.abonent, 35),
                             call.trunk,
                             FormatMinSec(call.ring),
                             FitText(FormatDuration(call.duration, ShowHours::Always), 8),
                             FitText(FormatCost(CostWithVatAsShown(call.cost, call.vatAmount)), 8),
                             FitText(call.dialNumber, 20),
                             destination};
    return fields.join(u' ');
}

} // namespace velmora
