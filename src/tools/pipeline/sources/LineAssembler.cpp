#include "tools/pipeline/sources/LineAssembler.h"

#include <utility>

namespace velmora {

std::vector<QByteArray> LineAssembler::Feed(QByteArrayView block)
{
    std::vector<QByteArray> lines;
    for (const quint8 byte : block)
    {
        const bool endsLine = EndsLine(byte);
        if (!endsLine && byte >= ' ')
            m_pending += char(byte);
        if (endsLine ? !m_pending.isEmpty() : m_pending.size() == MaxLineBytes)
            lines.push_back(std::exchange(m_pending, {}));
    }
    return lines;
}

bool LineAssembler::EndsLine(quint8 byte) const
{
    return byte == '\r' || byte == '\n' || byte == 0 || byte == m_separators.first || byte == m_separators.second;
}

} // namespace velmora
