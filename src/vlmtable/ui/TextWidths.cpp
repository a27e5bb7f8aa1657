#include "vlmtable/ui/TextWidths.h"

namespace velmora::grid {

std::optional<qreal> TextWidths::Width(const QFont& font, QStringView text)
{
    if (font != m_font)
    {
        m_font = font;
        m_metrics = QFontMetricsF(font);
        m_advances.fill(NotMeasured);
    }

    qreal width = 0;
    for (const QChar letter : text)
    {
        if (letter.unicode() >= TableEnd)
            return std::nullopt;
        qreal& advance = m_advances[letter.unicode()];
        if (advance == NotMeasured)
            advance = m_metrics.horizontalAdvance(letter);
        width += advance;
    }
    return width;
}

} // namespace velmora::grid
