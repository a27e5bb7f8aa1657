#pragma once

#include <QWidget>

namespace velmora::report {

class CReportObject;

/// The pages of a report one under another, each painted only while it is in sight.
class PageView : public QWidget
{
    Q_OBJECT

public:
    explicit PageView(QWidget* parent = nullptr);

    /// Null shows nothing. The report must outlive its showing.
    void SetReport(CReportObject* report);
    /// 1 is the paper's own size.
    void SetZoom(double zoom);
    double Zoom() const { return m_zoom; }
    /// The paper's width and height on screen at zoom 1, in pixels.
    QSizeF PaperPixels() const;

    int PageCount() const { return m_pageCount; }
    /// Where the page begins, in the view's pixels.
    int PageTop(int page) const;
    /// Where a height on the page, in the report's units from the paper's top, stands in the view's pixels.
    int PositionOf(int page, double y) const;
    /// The page at that height of the view.
    int PageAt(int y) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void UpdateSize();
    QSize PageSize() const;

    CReportObject* m_report = nullptr;
    int m_pageCount = 0;
    double m_zoom = 1;
};

} // namespace velmora::report
