#include "tools/exchange/worker/ui/WorkerDialog.h"

#include "common/Files.h"
#include "common/ui/Messages.h"
#include "common/work/ui/ConfirmStop.h"
#include "tools/base/VLMSettings.h"

#include <QCoreApplication>
#include <QPushButton>

namespace velmora {
namespace {

QString SettingsDir()
{
    return VLMSettings::UserDir() + "settings/";
}

} // namespace

WorkerDialog::WorkerDialog(const WorkerTexts& texts)
    : m_texts(texts)
{
    connect(&m_worker, &WorkerThread::Finished, this, &WorkerDialog::OnFinished);
    connect(&m_worker, &WorkerThread::Asked, this,
            [this](const QString& question) { m_worker.Answer(AskYesNo(this, question, {}, QMessageBox::No)); });
}

void WorkerDialog::ShowDlg()
{
    setAttribute(Qt::WA_DeleteOnClose);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QObject::deleteLater);
    show();
}

void WorkerDialog::done(int result)
{
    if (m_worker.IsRunning() && !ConfirmStop())
        return;
    // The job may have ended by itself during the question.
    if (m_worker.IsRunning())
    {
        m_pendingResult = result;
        return;
    }
    if (result == Accepted && m_settings)
        TryCommand(this, [this] { SaveSettings(); });
    QDialog::done(result);
}

void WorkerDialog::SetControls(QPushButton* start, QPushButton* close, QProgressBar* bar)
{
    m_start = start;
    m_startText = start->text();
    m_progress.SetProgressBar(bar);
    start->setDefault(true);
    connect(start, &QPushButton::clicked, this, &WorkerDialog::StartOrStop);
    connect(close, &QPushButton::clicked, this, &WorkerDialog::accept);
}

void WorkerDialog::ShowFailure(const std::exception& error)
{
    ShowError(this, error);
}

const VLMProfile& WorkerDialog::LoadSettings(const QString& name)
{
    m_settings.emplace().Init(SettingsDir() + name + ".ini");
    m_settings->SetSection(name);
    return *m_settings;
}

void WorkerDialog::SaveSettings()
{
    StoreSettings(*m_settings);
    CreateDirPath(SettingsDir());
    m_settings->Save();
}

void WorkerDialog::StartOrStop()
{
    if (m_worker.IsRunning())
        ConfirmStop();
    else if (TryCommand(this, [this] { m_worker.Start(MakeJob()); }))
        m_start->setText("Прервать");
}

bool WorkerDialog::ConfirmStop()
{
    if (!velmora::ConfirmStop(this, m_worker, m_texts.stopQuestion))
        return false;
    if (m_worker.IsRunning())
        setCursor(Qt::BusyCursor);
    return true;
}

void WorkerDialog::OnFinished(bool succeeded, const std::exception_ptr& failure)
{
    unsetCursor();
    m_progress.ShowEnd(succeeded);
    m_start->setText(m_startText);
    m_start->setEnabled(!succeeded);

    try
    {
        if (failure)
            std::rethrow_exception(failure);
        if (succeeded)
            ShowMessage(this, m_texts.completed);
    }
    catch (const std::exception& error)
    {
        ShowFailure(error);
    }

    if (m_pendingResult)
        done(*std::exchange(m_pendingResult, std::nullopt));
}

} // namespace velmora
