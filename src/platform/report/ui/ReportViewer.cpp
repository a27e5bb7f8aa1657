#include "platform/report/ui/ReportViewer.h"

#include "common/ui/Appearance.h"
#include "common/ui/Messages.h"
#include "platform/report/ReportObject.h"
#include "platform/report/ui/PageView.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>

namespace velmora::report {

namespace {

constexpr int PageRole = Qt::UserRole;
constexpr int TopRole = Qt::UserRole + 1;
/// What the view shows above the top of a page, or of a group's header, that it goes to.
constexpr int Margin = 6;
constexpr double Zooms[] = {0.5, 0.75, 1, 1.25, 1.5, 2};
constexpr int FitWidthIndex = std::size(Zooms);
constexpr int WholePageIndex = FitWidthIndex + 1;

} // namespace

CReportViewer::CReportViewer(QWidget* parent)
    : QWidget(parent)
    , m_toolbar(new QToolBar(this))
    , m_pageBox(new QSpinBox(this))
    , m_pageCountLabel(new QLabel(this))
    , m_zoomBox(new QComboBox(this))
    , m_splitter(new QSplitter(this))
    , m_groups(new QTreeWidget(m_splitter))
    , m_scroll(new QScrollArea(m_splitter))
    , m_pages(new PageView)
{
    m_groups->setObjectName("groupTree");
    m_groups->setHeaderHidden(true);
    m_scroll->setObjectName("pageArea");
    m_scroll->setWidget(m_pages);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({200, 800});

    CreateToolbar();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_splitter, 1);

    connect(m_groups, &QTreeWidget::itemClicked, this, [this](const QTreeWidgetItem* item) { ShowGroup(*item); });
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &CReportViewer::UpdatePageControls);
    UpdatePageControls();
}

CReportViewer::~CReportViewer() = default;

void CReportViewer::CreateToolbar()
{
    m_toolbar->setObjectName("reportToolbar");
    m_toolbar->setIconSize({16, 16});
    m_toolbar->addAction(Icon("document-print"), "Печать", this, qOverload<>(&CReportViewer::Print))
        ->setObjectName("print");
    m_toolbar->addAction(Icon("document-export"), "Экспорт в PDF", this, qOverload<>(&CReportViewer::ExportPdf))
        ->setObjectName("exportPdf");
    m_toolbar->addSeparator();
    QAction* tree = m_toolbar->addAction(Icon("view-list-tree"), "Дерево групп");
    tree->setObjectName("toggleGroupTree");
    tree->setCheckable(true);
    connect(tree, &QAction::toggled, this, [this](bool on) { m_groups->setVisible(on); });
    m_toolbar->addSeparator();
    m_toolbar->addAction(Icon("go-first"), "Первая страница", this, [this] { ShowPage(0); });
    m_toolbar->addAction(Icon("go-previous"), "Предыдущая страница", this, [this] { ShowPage(CurrentPage() - 1); });
    m_pageBox->setObjectName("pageNumber");
    m_pageBox->setKeyboardTracking(false);
    m_toolbar->addWidget(m_pageBox);
    m_toolbar->addWidget(m_pageCountLabel);
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int page) {
        if (page - 1 != CurrentPage())
            ShowPage(page - 1);
    });
    m_toolbar->addAction(Icon("go-next"), "Следующая страница", this, [this] { ShowPage(CurrentPage() + 1); });
    m_toolbar->addAction(Icon("go-last"), "Последняя страница", this, [this] { ShowPage(PageCount() - 1); });
    m_toolbar->addSeparator();
    m_toolbar->addAction(Icon("zoom-out"), "Уменьшить", this, [this] { SetZoom(Zoom() / 1.25); });
    m_zoomBox->setObjectName("zoom");
    for (const double zoom : Zooms)
        m_zoomBox->addItem(QString("%1%").arg(qRound(zoom * 100)));
    m_zoomBox->addItem("По ширине страницы");
    m_zoomBox->addItem("Страница целиком");
    m_zoomBox->setCurrentIndex(2);
    connect(m_zoomBox, &QComboBox::activated, this, &CReportViewer::OnZoomChosen);
    m_toolbar->addWidget(m_zoomBox);
    m_toolbar->addAction(Icon("zoom-in"), "Увеличить", this, [this] { SetZoom(Zoom() * 1.25); });
    tree->setChecked(true);
}

void CReportViewer::SetReportSource(CReportObject* report)
{
    m_report = report;
    m_pages->SetReport(nullptr);
    m_groups->clear();
    UpdatePageControls();
}

void CReportViewer::ViewReport()
{
    m_pages->SetReport(m_report);
    FillGroupTree();
    m_scroll->verticalScrollBar()->setValue(0);
    UpdatePageControls();
}

void CReportViewer::FillGroupTree()
{
    m_groups->clear();
    if (!m_report)
        return;
    std::vector<QTreeWidgetItem*> parents;
    for (const GroupMark& mark : m_report->Groups())
    {
        parents.resize(static_cast<std::size_t>(mark.level));
        auto* item = parents.empty() || !parents.back() ? new QTreeWidgetItem(m_groups, {mark.text})
                                                        : new QTreeWidgetItem(parents.back(), {mark.text});
        item->setData(0, PageRole, mark.page);
        item->setData(0, TopRole, mark.top);
        parents.push_back(item);
    }
    m_groups->setVisible(m_showsGroupTree && m_groups->topLevelItemCount() > 0);
}

void CReportViewer::SetDisplayGroupTree(bool display)
{
    m_showsGroupTree = display;
    m_toolbar->findChild<QAction*>("toggleGroupTree")->setChecked(display);
    m_groups->setVisible(display && m_groups->topLevelItemCount() > 0);
}

void CReportViewer::SetDisplayToolbar(bool display)
{
    m_toolbar->setVisible(display);
}

void CReportViewer::SetDisplayBorder(bool display)
{
    m_scroll->setFrameShape(display ? QFrame::StyledPanel : QFrame::NoFrame);
}

int CReportViewer::PageCount() const
{
    return m_pages->PageCount();
}

int CReportViewer::CurrentPage() const
{
    return m_pages->PageAt(m_scroll->verticalScrollBar()->value());
}

void CReportViewer::ShowPage(int page)
{
    if (PageCount() == 0)
        return;
    page = std::clamp(page, 0, PageCount() - 1);
    m_scroll->verticalScrollBar()->setValue(m_pages->PageTop(page) - Margin);
    UpdatePageControls();
}

void CReportViewer::ShowGroup(const QTreeWidgetItem& item)
{
    const int page = item.data(0, PageRole).toInt();
    if (page >= PageCount())
        return;
    m_scroll->verticalScrollBar()->setValue(m_pages->PositionOf(page, item.data(0, TopRole).toDouble()) - Margin);
    UpdatePageControls();
}

double CReportViewer::Zoom() const
{
    return m_pages->Zoom();
}

void CReportViewer::SetZoom(double zoom)
{
    const int page = CurrentPage();
    m_pages->SetZoom(zoom);
    m_zoomBox->setEditText({});
    const auto* fixed = std::ranges::find_if(Zooms, [&](double z) { return std::abs(z - m_pages->Zoom()) < 0.001; });
    m_zoomBox->setCurrentIndex(fixed == std::end(Zooms) ? -1 : static_cast<int>(fixed - std::begin(Zooms)));
    ShowPage(page);
}

void CReportViewer::FitWidth()
{
    const QSizeF paper = m_pages->PaperPixels();
    if (paper.width() > 0)
        SetZoom((m_scroll->viewport()->width() - 30) / paper.width());
}

void CReportViewer::OnZoomChosen(int index)
{
    const QSizeF paper = m_pages->PaperPixels();
    if (index == FitWidthIndex)
        FitWidth();
    else if (index == WholePageIndex && paper.height() > 0)
        SetZoom((m_scroll->viewport()->height() - 30) / paper.height());
    else if (index >= 0 && index < FitWidthIndex)
        SetZoom(Zooms[index]);
    if (index >= FitWidthIndex)
        m_zoomBox->setCurrentIndex(index);
}

void CReportViewer::UpdatePageControls()
{
    const QSignalBlocker quiet(m_pageBox);
    m_pageBox->setRange(PageCount() > 0 ? 1 : 0, PageCount());
    m_pageBox->setValue(PageCount() > 0 ? CurrentPage() + 1 : 0);
    m_pageCountLabel->setText(QString(" из %1 ").arg(PageCount()));
}

bool CReportViewer::CanRunJob() const
{
    return m_report && PageCount() > 0 && !m_isBusy;
}

void CReportViewer::RunJob(const QString& title, const QString& stopQuestion, ReportJob job)
{
    m_isBusy = true;
    for (const char* name : {"print", "exportPdf"})
        m_toolbar->findChild<QAction*>(name)->setEnabled(false);
    emit BusyStarted();

    const auto finished = [this](const std::exception_ptr& failure) {
        m_isBusy = false;
        for (const char* name : {"print", "exportPdf"})
            m_toolbar->findChild<QAction*>(name)->setEnabled(true);
        try
        {
            if (failure)
                std::rethrow_exception(failure);
        }
        catch (const std::exception& error)
        {
            ShowError(this, error);
        }
        emit BusyFinished();
    };
    try
    {
        if (m_runner)
            m_runner->RunReportJob(title, stopQuestion, std::move(job), finished);
        else
        {
            job({});
            finished({});
        }
    }
    catch (const std::exception&)
    {
        finished(std::current_exception());
    }
}

void CReportViewer::Print()
{
    if (!CanRunJob())
        return;
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setFullPage(true);
    printer->setPageLayout(m_report->PageLayout());
    printer->setDocName(m_report->Layout().name);
    printer->setFromTo(1, PageCount());
    QPrintDialog dialog(printer.get(), this);
    dialog.setMinMax(1, PageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;

    const bool isRange = printer->printRange() == QPrinter::PageRange;
    const int first = isRange ? printer->fromPage() : 1;
    const int last = isRange ? printer->toPage() : PageCount();
    auto printout = std::make_shared<ReportPrintout>(m_report->Printout());
    if (const QString file = printer->outputFileName();
        printer->outputFormat() == QPrinter::PdfFormat && !file.isEmpty())
    {
        // Printed to a file, the pages are written aside like an export, so that a stop leaves no part of them.
        RunJob("Печать в файл: " + file, "Прервать печать?",
               [printout, file, first, last](const PageProgress& progress) {
                   printout->WritePdf(file, first, last, progress);
               });
        return;
    }
    // Qt lets a printer be painted on from any one thread at a time; it is this job's alone from now on.
    RunJob("Печать: " + printer->printerName(), "Прервать печать?",
           [printout, printer, first, last](const PageProgress& progress) {
               printout->Print(*printer, first, last, progress);
           });
}

void CReportViewer::ExportPdf()
{
    if (!CanRunJob())
        return;
    const QString path =
        QFileDialog::getSaveFileName(this, "Экспорт в PDF", m_report->Layout().name + ".pdf", "Документы PDF (*.pdf)");
    if (!path.isEmpty())
        ExportPdf(path);
}

void CReportViewer::ExportPdf(const QString& path)
{
    if (!CanRunJob())
        return;
    auto printout = std::make_shared<ReportPrintout>(m_report->Printout());
    RunJob("Экспорт в PDF: " + path, "Прервать экспорт?", [printout, path](const PageProgress& progress) {
        printout->WritePdf(path, 1, std::numeric_limits<int>::max(), progress);
    });
}

} // namespace velmora::report
