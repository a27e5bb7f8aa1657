#pragma once

#include "tools/exchange/graph/DayLoadProfile.h"

#include <QAbstractScrollArea>

#include <span>
#include <vector>

namespace velmora {

/// A column of charts at their size on paper.
class GraphView final : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit GraphView(QWidget* parent);

    /// Scrolls back to the top left corner.
    void SetData(std::vector<DayLoadProfile> profiles);
    std::span<const DayLoadProfile> Profiles() const { return m_profiles; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    /// Of one chart, in pixels.
    QSizeF ChartSize() const;
    void UpdateScrollBars();

    std::vector<DayLoadProfile> m_profiles;
};

} // namespace velmora
