#include "vlmtable/ui/ErrorDisplay.h"

#include "common/Exception.h"
#include "common/ui/Messages.h"

namespace velmora::grid {

constexpr seconds QuietTime = 10s;

bool ErrorDisplay::Attempt(const char* operation, const std::function<void()>& work, QMessageBox::Icon icon)
{
    try
    {
        work();
        return true;
    }
    catch (const VLMCommonException& error)
    {
        Show(error.GetMessage(), icon);
    }
    catch (const std::exception& error)
    {
        Show(QString("Ошибка в COGGrid::%1\n%2").arg(operation, ErrorText(error)), icon);
    }
    return false;
}

void ErrorDisplay::Show(const QString& text, QMessageBox::Icon icon)
{
    const Clock::Tick now = Clock::Monotonic();
    if (text == m_lastMessage && std::chrono::round<seconds>(now - m_lastMessageTime) <= QuietTime)
        return;
    m_lastMessage = text;
    m_lastMessageTime = now;
    ShowMessage(&m_owner, text, icon);
}

} // namespace velmora::grid
