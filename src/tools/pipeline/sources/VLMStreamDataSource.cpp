#include "tools/pipeline/sources/VLMStreamDataSource.h"

#include <QScopeGuard>

#include <algorithm>

namespace velmora {

void CVLMStreamDataSource::ReadLoop()
{
    LineAssembler assembler(Separators());
    // A hang-up does not end a line: an exchange may hang up in the middle of a record, and send it again later.
    const auto reportRest = qScopeGuard([&] { ReportCutLine(assembler.Pending()); });

    bool needsFlush = false;
    while (const std::optional<QByteArray> block = ReadBlock(needsFlush ? 0ms : IdleWait))
    {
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

/// A part of a record would be priced wrongly, so it is only shown. A prompt, which has no digits, is not worth that.
void CVLMStreamDataSource::ReportCutLine(const QByteArray& line) const
{
    const QString text = Decode(line);
    if (std::ranges::any_of(text, [](QChar character) { return character.isDigit(); }))
        Report(LogMessageType::Warning, "Строка получена не полностью и не обработана.", text);
}

} // namespace velmora
