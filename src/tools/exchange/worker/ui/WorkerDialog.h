#pragma once

#include "common/work/WorkerThread.h"
#include "common/work/ui/ProgressSink.h"
#include "tools/base/VLMProfile.h"

#include <QDialog>

#include <optional>

class QPushButton;

namespace velmora {

struct WorkerTexts
{
    const char* stopQuestion;
    const char* completed;
};

inline constexpr WorkerTexts ImportTexts{"Прервать импорт?", "Импорт завершен."};
inline constexpr WorkerTexts ExportTexts{"Прервать экспорт?", "Экспорт завершен."};

/// A modeless window that starts a job, shows its progress and lets the user stop it. After a stop or a failure the job
/// can be started again; after a success it can't. Closing stops the job first, if the user agrees.
class WorkerDialog : public QDialog
{
    Q_OBJECT

public:
    /// Shows a dialog made with `new`. It deletes itself when it is closed or the program ends.
    void ShowDlg();

    void done(int result) override;

protected:
    explicit WorkerDialog(const WorkerTexts& texts);

    /// `start` reads "Прервать" while the job runs. `close` saves the settings, which Escape does not.
    void SetControls(QPushButton* start, QPushButton* close, QProgressBar* bar);
    ProgressSink& Progress() { return m_progress; }

    /// The job for what the controls now say. It holds copies, or children of the dialog, which outlive it. May throw.
    virtual WorkerJob MakeJob() = 0;
    /// Called once the job has ended, and so has rolled back.
    virtual void ShowFailure(const std::exception& error);

    /// Reads the user's "settings/NAME.ini" and gives its section NAME.
    const VLMProfile& LoadSettings(const QString& name);
    /// Puts the controls into that section.
    virtual void StoreSettings(VLMProfile& /*settings*/) const {}

private:
    void StartOrStop();
    bool ConfirmStop();
    void OnFinished(bool succeeded, const std::exception_ptr& failure);
    void SaveSettings();

    WorkerTexts m_texts;
    QPushButton* m_start = nullptr;
    QString m_startText;
    std::optional<VLMProfile> m_settings;
    /// How to close once the job has stopped.
    std::optional<int> m_pendingResult;
    ProgressSink m_progress;
    WorkerThread m_worker{m_progress};
};

} // namespace velmora
