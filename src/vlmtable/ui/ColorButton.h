#pragma once

#include <QPushButton>

namespace velmora::grid {

/// Shows a colour and lets the user pick another.
class ColorButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ColorButton(QWidget* parent = nullptr);

    QColor Color() const { return m_color; }
    void SetColor(const QColor& color);

signals:
    void ColorChanged();

private:
    QColor m_color;
};

} // namespace velmora::grid
