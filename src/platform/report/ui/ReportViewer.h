#pragma once

#include "platform/report/ReportPrintout.h"

#include <QWidget>

#include <exception>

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

/// A print or an export as the viewer hands it over: it paints the pages, telling `progress` of each.
using ReportJob = std::function<void(const PageProgress& progress)>;

/// Runs a viewer's prints and exports beside its window.
class IReportJobRunner
{
public:
    virtual ~IReportJobRunner() = default;

    /// Starts the job, shows its progress under `title` with a way to stop it that asks `stopQuestion`, and returns.
    /// `finished` follows on the window's thread once the job has ended: with null when it was done or stopped, else
    /// with what it threw. A runner that goes away first stops its job and calls nothing.
    virtual void RunReportJob(const QString& title, const QString& stopQuestion, ReportJob job,
                              std::function<void(std::exception_ptr failure)> finished) = 0;
};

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

    /// Prints and exports run through `runner` when there is one, else at once on this thread. The runner must
    /// outlive the viewer.
    void SetJobRunner(IReportJobRunner* runner) { m_runner = runner; }

    /// Asks for a printer, then prints.
    void Print();
    /// Asks for a file name, then writes the PDF.
    void ExportPdf();
    /// Writes the PDF to the file.
    void ExportPdf(const QString& path);
    /// Whether a print or an export is under way.
    bool IsBusy() const { return m_isBusy; }

signals:
    /// A print or export has begun. It prints the report as it was then, whatever the viewer is shown afterwards.
    void BusyStarted();
    void BusyFinished();

private:
    void CreateToolbar();
    void FillGroupTree();
    /// Scrolls the group's header to the top of the view.
    void ShowGroup(const QTreeWidgetItem& item);
    void UpdatePageControls();
    void OnZoomChosen(int index);
    /// Whether there are pages to print or export, and no print or export is under way.
    bool CanRunJob() const;
    /// Runs a print or an export of the report as it now stands between the two signals, and shows what it throws.
    void RunJob(const QString& title, const QString& stopQuestion, ReportJob job);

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
    IReportJobRunner* m_runner = nullptr;
    bool m_isBusy = false;
};

} // namespace velmora::report
