#include "tools/pipeline/sources/VLMCommonDataSource.h"

#include "common/Exception.h"
#include "common/FileLogger.h"
#include "tools/pipeline/core/VLMDevice.h"

#include <QThread>

namespace velmora {

using enum WorkThreadStatus;

CVLMCommonDataSource::CVLMCommonDataSource(ConnectionType connectionType, const Texts& texts,
                                           const DataSourceContext& context)
    : m_connectionType(connectionType)
    , m_texts(texts)
    , m_context(context)
{}

CVLMCommonDataSource::~CVLMCommonDataSource() = default;

bool CVLMCommonDataSource::Start(bool silent)
{
    WaitForThread();
    m_stopRequested = false;
    m_mayHoldCalls = true;

    std::promise<bool> opened;
    std::future<bool> outcome = opened.get_future();
    m_thread.reset(
        QThread::create([this, silent, opened = std::move(opened)]() mutable { ThreadRoutine(silent, opened); }));
    m_thread->start();
    if (!m_thread->isRunning() && !m_thread->isFinished())
    {
        OnOpened(false);
        return false;
    }

    const bool success = outcome.get();
    if (!success)
        WaitForThread();
    return success;
}

void CVLMCommonDataSource::Stop()
{
    {
        const std::lock_guard lock(m_statusMutex);
        m_status = m_threadRuns ? Stopped : Finished;
    }
    RequestStop();
}

void CVLMCommonDataSource::StopAndWait()
{
    Stop();
    WaitForThread();
    // Calls wait for room across a reconnection, but not beyond the end. Only once: a source that is destroyed calls
    // this again, when the tree may be gone.
    if (std::exchange(m_mayHoldCalls, false))
        StopWaitingForDatabase(HeldCalls::PassOnUnsaved);
}

void CVLMCommonDataSource::CloseConnection()
{
    {
        const std::lock_guard lock(m_statusMutex);
        if (m_status != Running)
            return;
        if (!m_panasonicMode)
            ReportConnection(LogMessageType::Warning, "закрыто из-за отсутствия данных");
        m_status = NoDataTimeout;
    }
    RequestStop();
}

void CVLMCommonDataSource::Receive(const QString& line)
{
    m_timeOfLastData = Clock::Monotonic();
    try
    {
        if (m_context.listener)
            m_context.listener->OnDataReady(line);
    }
    catch (const std::exception& error)
    {
        ReportCallFailure(error, line);
    }

    try
    {
        VLMCall call;
        call.rawString = m_hook.Apply(line);
        ProcessCall(call);
    }
    catch (const std::exception& error)
    {
        ReportCallFailure(error, line);
    }
}

void CVLMCommonDataSource::ProcessCall(VLMCall& call)
{
    call.device = &m_context.device;
    call.connectionType = m_connectionType;
    if (m_operationId != 0)
        call.operationId = m_operationId;
    ProcessChildren(call);
}

void CVLMCommonDataSource::Flush(FlushReason reason)
{
    try
    {
        CVLMCallProcessor::Flush(reason);
    }
    catch (const std::exception& error)
    {
        ReportCallFailure(error, ErrorText(error));
    }
}

void CVLMCommonDataSource::Report(LogMessageType type, const QString& message, const QString& param) const
{
    m_context.log.ReportMessage(type, m_texts.source, message, param);
}

void CVLMCommonDataSource::ThreadRoutine(bool silent, std::promise<bool>& opened)
{
    m_threadRuns = true;
    const bool isOpen = RunStep(&CVLMCommonDataSource::OpenConnection, m_texts.openFailure, silent);
    OnOpened(isOpen);
    opened.set_value(isOpen);

    if (isOpen)
    {
        const bool success = RunStep(&CVLMCommonDataSource::ReadLoop, m_texts.readFailure, false);
        Flush(FlushReason::EndOfInput);
        OnReadingEnded(success);
    }
    CloseDevice();

    const std::lock_guard lock(m_statusMutex);
    m_threadRuns = false;
    if (m_status == Stopped)
        m_status = Finished;
}

bool CVLMCommonDataSource::RunStep(void (CVLMCommonDataSource::*step)(), const char* failureText, bool silent)
{
    try
    {
        (this->*step)();
        return true;
    }
    catch (const std::exception& error)
    {
        if (silent)
            return false;
        const auto* ours = dynamic_cast<const VLMCommonException*>(&error);
        Report(LogMessageType::CriticalError, ours ? ours->GetMessage() : failureText);
        LogError(QString(m_texts.source), error);
        return false;
    }
}

void CVLMCommonDataSource::OnOpened(bool success)
{
    const std::lock_guard lock(m_statusMutex);
    if (!success)
    {
        if (m_status == NotStarted || m_status == NoDataTimeout)
            m_status = FailedStart;
        return;
    }
    if (m_status == Stopped)
        return;

    if (m_status == Broken || m_status == Closed)
        ReportConnection(LogMessageType::Success, "восстановлено");
    else if (m_status == NoDataTimeout && !m_panasonicMode)
        ReportConnection(LogMessageType::Success, "повторно открыто");
    m_timeOfLastData = Clock::Monotonic();
    m_status = Running;
}

void CVLMCommonDataSource::OnReadingEnded(bool success)
{
    const std::lock_guard lock(m_statusMutex);
    if (m_status != Running)
        return;
    ReportConnection(LogMessageType::Error, success ? "закрыто по инициативе устройства" : "разорвано");
    m_status = success ? Closed : Broken;
}

void CVLMCommonDataSource::RequestStop()
{
    // Before the flag, which the work thread may see at once. Two threads that ask together both mean now.
    if (!m_stopRequested)
        m_stopMoment = Clock::Monotonic();
    m_stopRequested = true;
    OnThreadStop();
}

void CVLMCommonDataSource::WaitForThread()
{
    if (!m_thread)
        return;
    m_thread->wait();
    // The work thread's last step releases this lock, so taking it orders all that the thread did before what follows
    // here in plain C++ terms, which the thread sanitizer can see where it cannot see inside Qt.
    const std::lock_guard lock(m_statusMutex);
}

void CVLMCommonDataSource::ReportConnection(LogMessageType type, const char* event) const
{
    Report(type, QString("Соединение с устройством \"%1\" %2.").arg(m_context.device.name, event));
}

void CVLMCommonDataSource::ReportCallFailure(const std::exception& error, const QString& param) const
{
    Report(LogMessageType::Error, "Ошибка при обработке звонка", param);
    LogError(QString(m_texts.source), error);
}

} // namespace velmora
