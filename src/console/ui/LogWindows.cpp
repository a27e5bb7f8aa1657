#include "console/ui/LogWindows.h"

#include "common/CodePage.h"
#include "common/ui/WaitCursor.h"
#include "console/ServerLink.h"
#include "console/ui/Fields.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace velmora::console {
namespace {

constexpr QSize WindowSize(820, 380);
constexpr QColor RawLineColour(128, 128, 128);

QString ReadErrorLog(DeviceLink& link)
{
    const WaitCursor wait;
    Await(link.connection.PrepareErrorLog());
    QByteArray log;
    for (QByteArray part; !(part = Await(link.connection.GetErrorLogBuf())).isEmpty();)
        log += part;
    return FromAnsi(log);
}

} // namespace

TextWindow::TextWindow(QWidget* owner, const QString& title, const QString& deviceName)
    : QDialog(owner)
    , m_text(new QPlainTextEdit(this))
{
    setWindowTitle(title);
    AddDeviceToTitle(*this, deviceName);
    resize(WindowSize);

    m_text->setObjectName("text");
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_text);
}

TerminalWindow::TerminalWindow(QWidget* owner, std::unique_ptr<DeviceLink> link)
    : TextWindow(owner, "SMDR Протокол", link->state.deviceName)
    , m_link(std::move(link))
{
    m_text->setMaximumBlockCount(MaxLines);
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::Text, RawLineColour);
    m_text->setPalette(palette);

    connect(&m_link->connection, &org::velmora::VLMDevConnection::OnDataReady, this, &TerminalWindow::OnDataReady);
    m_link->connection.AdviceEvents().waitForFinished();
}

TerminalWindow::~TerminalWindow() = default;

void TerminalWindow::done(int result)
{
    m_link->connection.UnadviceEvents();
    TextWindow::done(result);
}

void TerminalWindow::OnDataReady(const QStringList& lines)
{
    m_text->appendPlainText(lines.join(u'\n'));
    m_link->connection.AcknowledgeData();
}

ErrorLogWindow::ErrorLogWindow(QWidget* owner, DeviceLink& link)
    : TextWindow(owner, "Протокол ошибок", link.state.deviceName)
{
    setModal(true);
    m_text->setPlainText(ReadErrorLog(link));
}

} // namespace velmora::console
