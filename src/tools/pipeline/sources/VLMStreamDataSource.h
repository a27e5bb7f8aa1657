#pragma once

#include "tools/pipeline/sources/VLMCommonDataSource.h"

namespace velmora {

/// What the serial and the TCP source share: a stream of bytes that is cut into lines. It reads a block of `BlockSize`
/// bytes at most, so that little of what has arrived sits in memory at a time, and flushes before it reads the next
/// block where its tree has no room, never between the lines of one.
///
/// A stop reads on, each line processed as before, until the link holds nothing more, for `DrainLimit` at most. The
/// lines that it still holds then are counted, reported, and lost.
class CVLMStreamDataSource : public CVLMCommonDataSource
{
public:
    /// Within the time that the call server gives its connections to end, with room for their last commit.
    static constexpr seconds DrainLimit = 30s;

    qsizetype LinesLeftUnread() const override { return m_leftUnread; }

protected:
    static constexpr qsizetype BlockSize = 1024;
    /// A link that has been empty this long during a stop holds nothing more. An empty link may still have more on
    /// its way, as an exchange that waits for the room which our reading has just made, or one that prints a line.
    static constexpr milliseconds QuietTime = 200ms;

    using CVLMCommonDataSource::CVLMCommonDataSource;

    /// The next bytes, `BlockSize` at most, which are none when nothing came within `timeout`. Nothing at all when the
    /// stream has ended, as it does soon after a stop.
    virtual std::optional<QByteArray> ReadBlock(milliseconds timeout) = 0;
    /// The bytes that have arrived and are not read yet.
    virtual qsizetype ArrivedBytes() const = 0;
    virtual QString Decode(QByteArrayView line) const = 0;
    /// After each block that held text. `pending` is the line that has no end yet.
    virtual void OnText(const QByteArray& /*pending*/, bool /*isNewLine*/) {}

private:
    /// How often a reader that waits in vain looks whether it should stop. A server with many quiet links wakes
    /// seldom for them; a stop takes this long more at most.
    static constexpr milliseconds IdleWait = 500ms;

    void ReadLoop() final;
    bool IsDrainOver() const;
    void CountLeftUnread(LineAssembler& assembler);
    void ReportCutLine(const QByteArray& line) const;

    std::atomic<qsizetype> m_leftUnread = 0;
};

} // namespace velmora
