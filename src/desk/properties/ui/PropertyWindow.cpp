#include "desk/properties/ui/PropertyWindow.h"

#include "common/db/DbHelper.h"
#include "common/ui/Appearance.h"
#include "common/ui/Messages.h"
#include "tools/base/VLMProfile.h"
#include "ui_PropertyWindow.h"

#include <QApplication>
#include <QPrinter>
#include <QPrinterInfo>

namespace velmora::desk {

namespace {

constexpr const char* ProfileSection = "PropertyWindow";

QTextCharFormat Format(const QColor& colour, QFont::Weight weight = QFont::Normal)
{
    QTextCharFormat format;
    format.setForeground(colour);
    format.setFontWeight(weight);
    return format;
}

QTextCharFormat FormatOf(PropertyText::Style style)
{
    using enum PropertyText::Style;
    switch (style)
    {
    case Label:
        return Format({125, 0, 0});
    case Value:
        return Format({75, 75, 75});
    case Heading:
        return Format(Qt::black, QFont::Bold);
    case ErrorHeading:
        return Format({128, 0, 0}, QFont::Bold);
    case CriticalHeading:
        return Format({255, 0, 0}, QFont::Bold);
    case Detail:
        return Format({128, 128, 128});
    case Plain:
        break;
    }
    return Format(Qt::black);
}

} // namespace

CPropertyWindow::CPropertyWindow(QWidget* owner, VLMProfile& profile, std::vector<PropertyTab> tabs)
    : QDialog(owner)
    , m_ui(std::make_unique<Ui::PropertyWindow>())
    , m_profile(profile)
    , m_tabs(std::move(tabs))
{
    m_ui->setupUi(this);
    setWindowIcon(Icon("document-properties"));
    m_ui->pin->setIcon(Icon("window-pin"));
    m_ui->copy->setIcon(Icon("edit-copy"));
    m_ui->print->setIcon(Icon("document-print"));
    m_ui->tabs->setExpanding(false);
    m_ui->tabs->setDrawBase(false);
    m_ui->tabs->setUsesScrollButtons(false);
    for (const PropertyTab& tab : m_tabs)
        m_ui->tabs->addTab(tab.title);

    m_profile.SetSection(ProfileSection);
    move(m_profile.GetLongParam("x", 100), m_profile.GetLongParam("y", 100));
    resize(m_profile.GetLongParam("cx", 400), m_profile.GetLongParam("cy", 300));

    connect(m_ui->tabs, &QTabBar::currentChanged, this, &CPropertyWindow::RefreshPage);
    connect(m_ui->pin, &QToolButton::toggled, this,
            [this](bool pinned) { m_ui->pin->setIcon(Icon(pinned ? "window-unpin" : "window-pin")); });
    connect(m_ui->copy, &QToolButton::clicked, m_ui->page, &QTextEdit::copy);
    connect(m_ui->print, &QToolButton::clicked, this, &CPropertyWindow::PrintOnDefaultPrinter);
}

CPropertyWindow::~CPropertyWindow()
{
    if (isVisible())
        SavePlacement();
}

void CPropertyWindow::OnRecordChanged(int callId)
{
    m_callId = callId;
    if (isVisible())
        RefreshPage();
}

void CPropertyWindow::RefreshPage()
{
    PropertyText text;
    TryCommand(this, [&] { m_tabs.at(m_ui->tabs->currentIndex()).render(DbGetConnection(), m_callId, text); });

    m_ui->page->clear();
    QTextCursor cursor(m_ui->page->document());
    for (const auto& [run, style] : text.Runs())
        cursor.insertText(run, FormatOf(style));
    m_ui->page->moveCursor(QTextCursor::Start);
}

void CPropertyWindow::Print(QPrinter& printer) const
{
    printer.setDocName("Simple WTL Doc");
    m_ui->page->print(&printer);
}

void CPropertyWindow::PrintOnDefaultPrinter()
{
    const QPrinterInfo device = QPrinterInfo::defaultPrinter();
    if (device.isNull())
    {
        ShowMessage(this, "Принтер по умолчанию не задан.");
        return;
    }
    QPrinter printer(device);
    Print(printer);
}

void CPropertyWindow::SavePlacement()
{
    if (isMinimized())
        return;
    m_profile.SetSection(ProfileSection);
    m_profile.SetParam("x", x());
    m_profile.SetParam("y", y());
    m_profile.SetParam("cx", width());
    m_profile.SetParam("cy", height());
}

void CPropertyWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    RefreshPage();
}

void CPropertyWindow::hideEvent(QHideEvent* event)
{
    SavePlacement();
    QDialog::hideEvent(event);
}

void CPropertyWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || isActiveWindow() || isMinimized() || m_ui->pin->isChecked())
        return;
    // Its own message box does not send it away.
    const QWidget* active = QApplication::activeWindow();
    if (!active || active->parentWidget() != this)
        hide();
}

} // namespace velmora::desk
