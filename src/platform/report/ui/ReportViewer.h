#pragma once

#include <QWidget>

class QComboBox;
class QScrollArea;
class QSpinBox;
class QLabel;
class QSplitter;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmora::report {

class CReportObject;
class PageView;

/// Shows a report's pages, with its groups as a tree beside them, and prints them or writes them as PDF.
class CReportViewer : public QWidget
{
    Q_OBJECT

public:
    explicit CReportViewer(QWidget* parent = nullptr);
    ~CReportViewer() override;

    /// Null shows nothing. The report must outlive its showing, or be replaced first.
    void SetReportSource(CReportObject* report);
    /// Lays the report out and shows its first page.
    void ViewReport();

    void SetDisplayGroupTree(bool display);
    void SetDisplayToolbar(bool display);
    void SetDisplayBorder(bool display);

    int PageCount() const;
    /// 0-based: the page at the top of the view.
    int CurrentPage() const;
    void ShowPage(int page);
    double Zoom() const;
    void SetZoom(double zoom);
    void FitWidth();

    /// Asks for a printer, then prints.
    void Print();
    /// Asks for a file name, then writes the PDF.
    void ExportPdf();
    /// Writes the PDF to the file.
    void ExportPdf(const QString& path);

signals:
    /// A print or export has begun; the report must stay as it is until it ends.
    void BusyStarted();
    void BusyFinished();

private:
    void CreateToolbar();
    void FillGroupTree();
    /// Scrolls the group's header to the top of the view.
    void ShowGroup(const QTreeWidgetItem& item);
    void UpdatePageControls();
    void OnZoomChosen(int index);
    /// Runs a long job between the two signals, and shows what it throws.
    void RunBusy(const std::function<void()>& job);

    CReportObject* m_report = nullptr;
    QToolBar* m_toolbar;
    QSpinBox* m_pageBox;
    QLabel* m_pageCountLabel;
    QComboBox* m_zoomBox;
    QSplitter* m_splitter;
    QTreeWidget* m_groups;
    QScrollArea* m_scroll;
    PageView* m_pages;
    bool m_showsGroupTree = true;
};

} // namespace velmora::report
