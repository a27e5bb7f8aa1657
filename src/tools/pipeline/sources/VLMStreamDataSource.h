#pragma once

#include "tools/pipeline/sources/VLMCommonDataSource.h"

namespace velmora {

/// What the serial and the TCP source share: a stream of bytes that is cut into lines.
class CVLMStreamDataSource : public CVLMCommonDataSource
{
protected:
    using CVLMCommonDataSource::CVLMCommonDataSource;

    /// The next bytes, which are none when nothing came within `timeout`. Nothing at all when the stream has ended,
    /// as it does soon after a stop.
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
