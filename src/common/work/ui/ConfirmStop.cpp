#include "common/work/ui/ConfirmStop.h"

#include "common/ui/Messages.h"
#include "common/work/WorkerThread.h"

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
