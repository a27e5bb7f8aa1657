#include "vlmtable/ui/ColorButton.h"

#include <QColorDialog>
#include <QPainter>

namespace velmora::grid {

constexpr QSize SwatchSize(56, 14);

ColorButton::ColorButton(QWidget* parent)
    : QPushButton(parent)
{
    setAutoDefault(false);
    setIconSize(SwatchSize);
    connect(this, &QPushButton::clicked, this, [this] {
        if (const QColor picked = QColorDialog::getColor(m_color, this); picked.isValid())
            SetColor(picked);
    });
}

void ColorButton::SetColor(const QColor& color)
{
    m_color = color;
    QPixmap swatch(SwatchSize);
    swatch.fill(color);
    QPainter(&swatch).drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    setIcon(swatch);
    emit ColorChanged();
}

} // namespace velmora::grid
