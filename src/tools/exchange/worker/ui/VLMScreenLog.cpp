#include "tools/exchange/worker/ui/VLMScreenLog.h"

#include "common/Clock.h"

#include <QTimer>

#include <algorithm>
#include <utility>

namespace velmora {
namespace {

constexpr std::size_t PiecesPerPortion = 3000;
constexpr QColor Grey(128, 128, 128);

ScreenLogWindow::Piece Heading(LogMessageType type)
{
    const auto heading = [](const char* title, QColor colour) {
        return ScreenLogWindow::Piece{QString("[%1]\n%2: ").arg(FormatDateTime(Clock::Now()), title), QFont::Bold,
                                      colour};
    };
    switch (type)
    {
    case LogMessageType::CriticalError:
        return heading("Критическая ошибка", {255, 0, 0});
    case LogMessageType::Warning:
        return heading("Предупреждение", {});
    case LogMessageType::Success:
        return heading("Выполнено", {0, 255, 0});
    case LogMessageType::Error:
        break;
    }
    return heading("Ошибка", {128, 0, 0});
}

} // namespace

VLMScreenLog::VLMScreenLog(QWidget* owner)
    : QObject(owner)
    , m_window(new ScreenLogWindow(owner))
{}

void VLMScreenLog::ReportMessage(LogMessageType type, const QString& source, const QString& message,
                                 const QString& param)
{
    std::vector<Piece> entry{Heading(type), {message + '\n'}, {"Источник: ", QFont::Bold}, {source + '\n'}};
    if (!param.isEmpty())
        entry.insert(entry.end(), {{"Параметры: ", QFont::Bold}, {param + '\n', QFont::Normal, Grey}});
    entry.back().text += '\n';

    const std::lock_guard lock(m_mutex);
    m_hasNewMessage = true;
    Enqueue(entry);
}

void VLMScreenLog::WriteString(const QString& text)
{
    const Piece line{text + '\n', QFont::Normal, Grey};
    const std::lock_guard lock(m_mutex);
    Enqueue({&line, 1});
}

void VLMScreenLog::ProcessCall(VLMCall& call)
{
    if (call.IsData())
    {
        for (const VLMError& error : call.errors)
            ReportMessage(LogMessageType::Error, error.source, error.message, call.rawString);
    }
    ProcessChildren(call);
}

void VLMScreenLog::Enqueue(std::span<const Piece> pieces)
{
    if (m_waiting.empty())
        QMetaObject::invokeMethod(this, &VLMScreenLog::ShowPortion, Qt::QueuedConnection);
    m_waiting.insert(m_waiting.end(), pieces.begin(), pieces.end());
}

void VLMScreenLog::ShowPortion()
{
    std::unique_lock lock(m_mutex);
    const auto end = m_waiting.begin() + std::ptrdiff_t(std::min(m_waiting.size(), PiecesPerPortion));
    const std::vector<Piece> portion(m_waiting.begin(), end);
    m_waiting.erase(m_waiting.begin(), end);
    const bool hasNewMessage = std::exchange(m_hasNewMessage, false);
    // A timer, unlike a queued call, lets input and painting in first.
    if (!m_waiting.empty())
        QTimer::singleShot(1ms, this, &VLMScreenLog::ShowPortion);
    lock.unlock();

    if (hasNewMessage)
        m_window->show();
    m_window->Append(portion);
}

} // namespace velmora
