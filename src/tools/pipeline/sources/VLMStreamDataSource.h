#pragma once

#include "tools/pipeline/sources/VLMCommonDataSource.h"

namespace velmora {

/// What the serial and the TCP source share: a stream of bytes that is cut into lines. It reads a block of `BlockSize`
/// bytes at most, so that little of what has arrived sits in memory at a time, and flushes before it reads the next
/// block where its tree has no room, never between the lines of one.
class CVLMStreamDataSource : public CVLMCommonDataSource
{
protected:
    static constexpr qsizetype BlockSize = 1024;

    using CVLMCommonDataSource::CVLMCommonDataSource;

    /// The next bytes, `BlockSize` at most, which are none when nothing came within `timeout`. Nothing at all when the
    /// stream has ended, as it does soon after a stop.
    virtual std::optional<QByteArray> ReadBlock(milliseconds timeout) = 0;
    virtual QString Decode(QByteArrayView line) const = 0;
    /// After each block that held text. `pending` is the line that has no end yet.
    virtual void OnText(const QByteArray& /*pending*/, bool /*isNewLine*/) {}

private:
    /// How often a reader that waits in vain looks whether it should stop. A server with many quiet links wakes
    /// seldom for them; a stop takes this long more at most.
    static constexpr milliseconds IdleWait = 500ms;

    void ReadLoop() final;
    void ReportCutLine(const QByteArray& line) const;
};

} // namespace velmora
