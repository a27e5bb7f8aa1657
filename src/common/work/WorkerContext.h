#pragma once

#include "common/VLMProgress.h"

#include <functional>
#include <stop_token>

namespace velmora {

/// Ends a job that the user has stopped or declined; nothing is shown. No handler of failures catches it.
struct WorkStopped
{};

/// All that a job knows of whoever runs it. While the user is asked whether to stop, `SetCurrent` and `CheckPoint`
/// wait.
class IWorkerContext : public IVLMProgress
{
public:
    /// Throws WorkStopped once the user has stopped the job. Cheap enough for every row.
    virtual void CheckPoint() = 0;
    /// For work that has no check points: a std::stop_callback on it runs on the thread that stops the job.
    virtual std::stop_token StopToken() const = 0;
    /// Waits for the user's answer; true for "Да".
    virtual bool Ask(const QString& question) = 0;
    /// Runs work that holds a write transaction, which must not stay open while the user thinks. Instead of waiting, a
    /// check point unwinds `attempt`, and it starts over when the user chooses to go on.
    virtual void RunAllOrNothing(const std::function<void()>& attempt) = 0;
};

/// A job that returns has succeeded; it fails or stops by throwing. Its connection is its thread's `DbGetConnection`.
using WorkerJob = std::function<void(IWorkerContext&)>;

} // namespace velmora
