#pragma once

// The commands that the frame runs itself. CommandBar checks the user's right first, and shows what they throw.
namespace velmora::desk {

class CMainFrame;

void OnParameters(CMainFrame& frame);
void OnChangePassword(CMainFrame& frame);
void OnSetupWizard(CMainFrame& frame);
void OnCalls(CMainFrame& frame);
void OnLineLoadGraph(CMainFrame& frame);
void OnExport(CMainFrame& frame);
void OnImport(CMainFrame& frame);
void OnSmdrImport(CMainFrame& frame);
void OnOperatorBillImport(CMainFrame& frame);
void OnClearDatabase(CMainFrame& frame);
void OnSelectDatabase(CMainFrame& frame);
void OnCopyOperator(CMainFrame& frame);
void OnUpdateLinks(CMainFrame& frame);
void OnCloseBills(CMainFrame& frame);
void OnOperationsJournal(CMainFrame& frame);
void OnUserManual(CMainFrame& frame);

} // namespace velmora::desk
