#pragma once

#include "common/work/WorkerContext.h"

#include <QStringList>

#include <optional>

namespace velmora::test {

/// Lets a job run on the calling thread, without a window.
class DirectWorker final : public IWorkerContext
{
public:
    /// The user stops the job once it has passed this many check points.
    std::optional<int> stopAfter;
    bool answer = true;
    QStringList questions;

    void SetFileName(const QString&) override {}
    void SetRange(qint64, qint64) override {}
    void SetCurrent(qint64) override {}

    void CheckPoint() override
    {
        if (stopAfter && (*stopAfter)-- <= 0)
            Stop();
        if (m_stop.stop_requested())
            throw WorkStopped();
    }
    std::stop_token StopToken() const override { return m_stop.get_token(); }
    bool Ask(const QString& question) override
    {
        questions << question;
        return answer;
    }
    void RunAllOrNothing(const std::function<void()>& attempt) override { attempt(); }

    void Stop() { m_stop.request_stop(); }

private:
    std::stop_source m_stop;
};

} // namespace velmora::test
