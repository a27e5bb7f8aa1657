#include "tools/exchange/worker/ui/ConfirmStop.h"

#include "common/ui/Messages.h"
#include "tools/exchange/worker/WorkerThread.h"

namespace velmora {

bool ConfirmStop(QWidget* owner, WorkerThread& worker, const QString& question)
{
    if (worker.IsStopping())
        return true;

    worker.Pause();
    if (!AskYesNo(owner, question))
    {
        worker.Resume();
        return false;
    }
    worker.Stop();
    return true;
}

} // namespace velmora
