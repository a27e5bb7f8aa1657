#include "desk/frame/ui/FrameCommands.h"

#include "common/Clock.h"
#include "common/db/DbHelper.h"
#include "common/ui/Appearance.h"
#include "common/ui/Messages.h"
#include "common/ui/WaitCursor.h"
#include "desk/frame/Bills.h"
#include "desk/frame/DeskEnvironment.h"
#include "desk/frame/ui/CommandBar.h"
#include "desk/frame/ui/DeskConfig.h"
#include "desk/frame/ui/DocumentArea.h"
#include "desk/frame/ui/MainFrame.h"
#include "desk/setup/ui/ParametersDialog.h"
#include "desk/setup/ui/SetupWizard.h"
#include "platform/report/ValueFormat.h"
#include "tools/base/ui/LogonDialogs.h"
#include "tools/exchange/calls/ui/BillImportDialog.h"
#include "tools/exchange/calls/ui/SmdrImportDialog.h"
#include "tools/exchange/data/ui/ExportDialog.h"
#include "tools/exchange/data/ui/ImportDialog.h"
#include "tools/exchange/graph/ui/GraphDialog.h"
#include "tools/exchange/maintenance/ui/ClearCallsDialog.h"
#include "tools/exchange/maintenance/ui/CopyOperatorDialog.h"
#include "tools/exchange/workbook/WorkbookImport.h"

namespace velmora::desk {

namespace {

void SaveConnectionProfile(CDeskEnvironment& environment)
{
    if (environment.DbProfile().IsModified())
        environment.DbProfile().Save();
}

} // namespace

void OnParameters(CMainFrame& frame)
{
    CDeskEnvironment& environment = frame.Environment();
    VLMConnectionManager& manager = environment.ConnectionManager();
    CParametersDialog dialog(&frame, manager.Autologon());
    if (dialog.exec() != QDialog::Accepted)
        return;

    environment.LoadDbSettings();
    if (!manager.SetAutologon(dialog.Autologon()))
        ShowMessage(&frame, PasswordNotSavedText);
    SaveConnectionProfile(environment);
}

void OnChangePassword(CMainFrame& frame)
{
    if (!LogonDialogs().ChangePassword(frame.Environment().ConnectionManager()))
        return;
    ShowMessage(&frame, "Пароль изменен.");
    SaveConnectionProfile(frame.Environment());
}

void OnSetupWizard(CMainFrame& frame)
{
    CSetupWizard wizard(&frame, frame.Environment().ConfigDir());
    if (wizard.exec() != QDialog::Accepted)
        return;

    frame.Environment().LoadDbSettings();
    if (wizard.WantsCompanyDetails())
        frame.Commands().Run(Command::Parameters);
}

void OnCalls(CMainFrame& frame)
{
    if (!frame.Documents().Find(CallsCaption))
        frame.OpenDocument(CallsCaption, {});
}

void OnLineLoadGraph(CMainFrame& frame)
{
    GraphDialog(&frame, frame.Query().GetGraphSql()).exec();
}

void OnExport(CMainFrame& /*frame*/)
{
    (new ExportDialog())->ShowDlg();
}

void OnImport(CMainFrame& frame)
{
    (new ImportDialog(frame.Environment().GetUserId(), std::make_shared<WorkbookImport>()))->ShowDlg();
}

void OnSmdrImport(CMainFrame& frame)
{
    (new SmdrImportDialog(frame.Environment().GetUserId()))->ShowDlg();
}

void OnOperatorBillImport(CMainFrame& frame)
{
    (new BillImportDialog(frame.Environment().GetUserId()))->ShowDlg();
}

void OnClearDatabase(CMainFrame& frame)
{
    ClearCallsDialog(&frame, frame.Config().callTable).exec();
    frame.Query().NotifyListeners();
}

void OnSelectDatabase(CMainFrame& frame)
{
    if (!LogonDialogs().SelectDb(frame.Environment().ConnectionManager()))
        return;
    SaveConnectionProfile(frame.Environment());
    ShowMessage(&frame, "Для применения новых параметров перезапустите программу.");
}

void OnCopyOperator(CMainFrame& frame)
{
    CopyOperatorDialog(&frame).exec();
}

void OnUpdateLinks(CMainFrame& frame)
{
    if (!AskYesNo(&frame, "Будут обновлены связи звонков с телефонным справочником и абонентами. Эта операция может "
                          "занять много времени. Выполнить?"))
        return;

    {
        const WaitCursor wait;
        phonebook::RelinkAllCalls(DbGetConnection(), frame.Config().relinking, frame.Environment().Dialing());
    }
    frame.Query().NotifyListeners();
    ShowMessage(&frame, "Связи обновлены.");
}

void OnCloseBills(CMainFrame& frame)
{
    qint64 count = 0;
    {
        const WaitCursor wait;
        count = CloseLastMonthBills(DbGetConnection(), Clock::Now());
    }
    // The verb agrees with the count as the noun does: "Закрыт 21 счет", "Закрыто 24 счета".
    const double closed = static_cast<double>(count);
    const QString verb = report::AgreeingNoun(closed, report::Format::Integer, {"Закрыт", "Закрыто", "Закрыто"});
    ShowMessage(&frame, verb + ' ' + report::FormatCount(closed, report::Format::Integer, {"счет", "счета", "счетов"}));
}

void OnOperationsJournal(CMainFrame& frame)
{
    frame.OpenDocument(JournalCaption, {});
}

void OnUserManual(CMainFrame& frame)
{
    OpenDocument(&frame, frame.Environment().ProgramDir() + frame.Config().manual);
}

} // namespace velmora::desk
