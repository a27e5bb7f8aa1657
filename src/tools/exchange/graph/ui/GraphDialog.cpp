#include "tools/exchange/graph/ui/GraphDialog.h"

#include "common/Files.h"
#include "common/db/DbHelper.h"
#include "common/ui/Appearance.h"
#include "common/ui/Messages.h"
#include "common/ui/WaitCursor.h"
#include "tools/base/VLMSettings.h"
#include "tools/exchange/graph/LineLoad.h"
#include "tools/exchange/graph/ui/GraphParametersDialog.h"
#include "tools/exchange/graph/ui/GraphPrinting.h"
#include "tools/exchange/graph/ui/GraphView.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolBar>

namespace velmora {
namespace {

constexpr const char* PlacementSection = "Graph";
constexpr int MinimumSide = 300;

} // namespace

GraphDialog::GraphDialog(QWidget* owner, QString query)
    : QDialog(owner)
    , m_query(std::move(query))
    , m_view(new GraphView(this))
{
    setWindowTitle("График загруженности");
    setWindowFlag(Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);
    setMinimumSize(MinimumSide, MinimumSide);

    auto* toolbar = new QToolBar(this);
    toolbar->setIconSize({22, 22});
    toolbar->addAction(Icon("document-print"), "Печать", this, &GraphDialog::OnPrint);
    toolbar->addAction(Icon("configure"), "Параметры", this, &GraphDialog::OnParameters);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setMenuBar(toolbar);
    layout->addWidget(m_view);
    m_view->setFocus();

    LoadSettings();
    LoadData();
}

GraphDialog::~GraphDialog() = default;

void GraphDialog::done(int result)
{
    TryCommand(this, [this] { SaveSettings(); });
    QDialog::done(result);
}

void GraphDialog::LoadData()
{
    m_view->SetData({});
    TryCommand(isVisible() ? this : parentWidget(), [this] {
        const WaitCursor wait;
        m_view->SetData(ReadLineLoad(DbGetConnection(), m_query, m_parameters));
    });
}

void GraphDialog::OnParameters()
{
    GraphParametersDialog dialog(this, m_parameters);
    if (dialog.exec() != Accepted)
        return;
    m_parameters = dialog.Parameters();
    m_parameters.Save(m_settings);
    LoadData();
}

void GraphDialog::OnPrint()
{
    if (m_view->Profiles().empty())
        return;
    if (!m_printer)
    {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setDocName("Вельмора-График загруженности");
    }

    const int pageCount = GetPageCount(*m_printer, m_view->Profiles());
    QPrintDialog dialog(m_printer.get(), this);
    dialog.setMinMax(1, pageCount);
    dialog.setFromTo(1, pageCount);
    if (dialog.exec() != Accepted)
        return;

    TryCommand(this, [this] {
        const WaitCursor wait;
        PrintCharts(*m_printer, m_view->Profiles());
    });
}

void GraphDialog::LoadSettings()
{
    m_settings.Init(VLMSettings::UserDir() + "settings/graph.ini");
    m_parameters.Load(m_settings);
    m_settings.SetSection(PlacementSection);
    move(m_settings.GetLongParam("x"), m_settings.GetLongParam("y"));
    resize(m_settings.GetLongParam("cx", MinimumSide), m_settings.GetLongParam("cy", MinimumSide));
}

void GraphDialog::SaveSettings()
{
    if (!isMinimized())
    {
        m_settings.SetSection(PlacementSection);
        m_settings.SetParam("x", x());
        m_settings.SetParam("y", y());
        m_settings.SetParam("cx", width());
        m_settings.SetParam("cy", height());
    }
    CreateDirPath(QFileInfo(m_settings.FileName()).path());
    m_settings.Save();
}

} // namespace velmora
