#include "tools/pipeline/sources/VLMStreamDataSource.h"

#include <QScopeGuard>

#include <algorithm>

namespace velmora {

void CVLMStreamDataSource::ReadLoop()
{
    m_leftUnread = 0;
    LineAssembler assembler(Separators());
    // A hang-up does not end a line: an exchange may hang up in the middle of a record, and send it again later.
    const auto reportRest = qScopeGuard([&] { ReportCutLine(assembler.Pending()); });

    bool needsFlush = false;
    while (true)
    {
        if (IsDrainOver())
            return CountLeftUnread(assembler);
        const std::optional<QByteArray> block = ReadBlock(needsFlush ? 0ms : IdleWait);
        if (!block)
            return;
        // A block's lines go down the tree one after the other, with no commit between them: each reaches the day file
        // before anything waits for the database.
        const std::vector<QByteArray> lines = assembler.Feed(*block);
        for (const QByteArray& line : lines)
            Receive(Decode(line));
        // A quiet exchange must not keep calls from a database that has room again.
        if ((needsFlush && lines.empty()) || (block->isEmpty() && IsWaitingForDatabase()) || !HasRoomForMore())
            Flush(FlushReason::Idle);
        needsFlush = !lines.empty();

        if (!block->isEmpty())
            OnText(assembler.Pending(), !lines.empty());
    }
}

bool CVLMStreamDataSource::IsDrainOver() const
{
    return IsStopRequested() && Clock::Monotonic() - StopMoment() >= DrainLimit;
}

/// Of what has arrived by now: a link that goes on sending follows it with more, which nobody can count. The line that
/// the limit cut is one of them.
void CVLMStreamDataSource::CountLeftUnread(LineAssembler& assembler)
{
    qsizetype lines = 0;
    for (qsizetype left = ArrivedBytes(); left > 0;)
    {
        const std::optional<QByteArray> block = ReadBlock(0ms);
        if (!block || block->isEmpty())
            break;
        left -= block->size();
        lines += std::ssize(assembler.Feed(*block));
    }
    if (!assembler.Pending().isEmpty())
    {
        ++lines;
        assembler = LineAssembler(Separators());
    }
    CloseDevice();

    m_leftUnread = lines;
    if (lines > 0)
    {
        Report(LogMessageType::CriticalError,
               QString("Остановка не дождалась конца данных: не прочитано строк: %1. Они не сохранены и не записаны "
                       "в файл дня.")
                   .arg(lines));
    }
}

/// A part of a record would be priced wrongly, so it is only shown. A prompt, which has no digits, is not worth that.
void CVLMStreamDataSource::ReportCutLine(const QByteArray& line) const
{
    const QString text = Decode(line);
    if (std::ranges::any_of(text, [](QChar character) { return character.isDigit(); }))
        Report(LogMessageType::Warning, "Строка получена не полностью и не обработана.", text);
}

} // namespace velmora
