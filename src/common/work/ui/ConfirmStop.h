#pragma once

#include <QString>

class QWidget;

namespace velmora {

class WorkerThread;

/// Holds the job where it stands while the user is asked `question`, then stops it on "Да" or lets it go on. True
/// when the job is stopping, or was already.
bool ConfirmStop(QWidget* owner, WorkerThread& worker, const QString& question);

} // namespace velmora
