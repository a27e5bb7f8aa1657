#pragma once

#include <QByteArray>

#include <vector>

namespace velmora {

/// No record is this long. A longer line comes out in pieces, so that a stream without line ends can't fill the memory.
inline constexpr qsizetype MaxLineBytes = 16 * 1024;

/// Two further bytes that end a line of a stream. A value outside 0 to 255 matches nothing.
struct LineSeparators
{
    int first = -1;
    int second = -1;
};

/// Cuts a byte stream into lines at CR, LF, zero and the separators. Other control bytes and empty lines are dropped.
class LineAssembler
{
public:
    explicit LineAssembler(LineSeparators separators)
        : m_separators(separators)
    {}

    /// The lines that the block completes.
    std::vector<QByteArray> Feed(QByteArrayView block);
    /// What has come since the last cut.
    const QByteArray& Pending() const { return m_pending; }

private:
    bool EndsLine(quint8 byte) const;

    LineSeparators m_separators;
    QByteArray m_pending;
};

} // namespace velmora
