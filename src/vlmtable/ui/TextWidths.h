#pragma once

#include <QFont>
#include <QFontMetricsF>

#include <array>
#include <optional>

namespace velmora::grid {

/// The width of one line of text, told from the advances of its letters without laying it out, for the letters of the
/// Latin and Cyrillic alphabets in one font at a time. Kerning is left out, so it is exact only for digits and close
/// for words.
class TextWidths
{
public:
    /// Nothing for a text with a letter beyond those alphabets.
    std::optional<qreal> Width(const QFont& font, QStringView text);
    /// Of the font of the last `Width`.
    const QFontMetricsF& Metrics() const { return m_metrics; }

private:
    static constexpr char16_t TableEnd = 0x0500;
    static constexpr qreal NotMeasured = -1;

    std::optional<QFont> m_font;
    QFontMetricsF m_metrics{QFont()};
    std::array<qreal, TableEnd> m_advances{};
};

} // namespace velmora::grid
