#include "common/Text.h"
#include "common/ui/Appearance.h"
#include "common/ui/Messages.h"
#include "vlmtable/data/CellText.h"
#include "vlmtable/ui/CellClipboard.h"
#include "vlmtable/ui/ExportCsvDlg.h"
#include "vlmtable/ui/FindDlg.h"
#include "vlmtable/ui/GridHeader.h"
#include "vlmtable/ui/GridModel.h"
#include "vlmtable/ui/GridRulesDlg.h"
#include "vlmtable/ui/OGGrid.h"

#include <QLineEdit>

#include <set>

namespace velmora::grid {

bool COGGrid::QueryCommandStatus(GridCommand command) const
{
    switch (command)
    {
    case GridCommand::Copy:
    case GridCommand::Find:
    case GridCommand::FindNext:
    case GridCommand::Refresh:
    case GridCommand::SortAscending:
    case GridCommand::SortDescending:
    case GridCommand::ColorRules:
        return true;
    case GridCommand::Cut:
    case GridCommand::Paste:
    case GridCommand::EditRecord:
        return !IsReadOnly();
    case GridCommand::AddRecord:
        return Records() && Records()->CanAppend();
    case GridCommand::DeleteRecords:
        return Records() && Records()->Definition().canDelete && !IsReadOnly();
    case GridCommand::Undo:
    case GridCommand::SaveRecord:
        return HasChanges();
    case GridCommand::FirstRecord:
    case GridCommand::PreviousRecord:
        return currentIndex().row() > 0;
    case GridCommand::NextRecord:
    case GridCommand::LastRecord:
        return currentIndex().row() + 1 < model()->rowCount();
    case GridCommand::ExportCsv:
        break;
    }
    return false;
}

bool COGGrid::DoCommand(GridCommand command)
{
    bool result = false;
    if (Records() && PostMasterChanges())
        m_errors.Attempt("DoCommand", [&] { result = RunInEditor(command) || RunCommand(command); });
    return result;
}

bool COGGrid::RunCommand(GridCommand command)
{
    const int row = currentIndex().row();
    const int column = currentIndex().column();
    switch (command)
    {
    case GridCommand::Cut:
        return !IsReadOnly() && CutCells(*this);
    case GridCommand::Copy:
        return CopyCells(*this);
    case GridCommand::Paste:
        return !IsReadOnly() && PasteCells(*this);
    case GridCommand::DeleteRecords:
        return DeleteSelection();
    case GridCommand::Refresh:
        return Requery(std::nullopt);
    case GridCommand::Undo:
        return CancelChanges();
    case GridCommand::SaveRecord:
        return PostChanges();
    case GridCommand::ColorRules:
        return EditColorRules();
    case GridCommand::ExportCsv:
        return ExportToCsv();
    case GridCommand::AddRecord:
        AddRecord();
        break;
    case GridCommand::EditRecord:
        edit(currentIndex(), AllEditTriggers, nullptr);
        break;
    case GridCommand::Find:
        Find();
        break;
    case GridCommand::FindNext:
        FindNext();
        break;
    case GridCommand::SortAscending:
        Sort(column, Qt::AscendingOrder);
        break;
    case GridCommand::SortDescending:
        Sort(column, Qt::DescendingOrder);
        break;
    case GridCommand::FirstRecord:
        MoveTo(0, column);
        break;
    case GridCommand::NextRecord:
        MoveTo(row + 1, column);
        break;
    case GridCommand::PreviousRecord:
        MoveTo(row - 1, column);
        break;
    case GridCommand::LastRecord:
        MoveTo(model()->rowCount() - 1, column);
        break;
    }
    return true;
}

/// While a text is being typed the clipboard commands are its own. False for every other case.
bool COGGrid::RunInEditor(GridCommand command)
{
    auto* editor = qobject_cast<QLineEdit*>(Editor());
    if (editor && command == GridCommand::Cut)
        editor->cut();
    else if (editor && command == GridCommand::Copy)
        editor->copy();
    else if (editor && command == GridCommand::Paste)
        editor->paste();
    else
        return false;
    return true;
}

void COGGrid::AddRecord()
{
    const std::vector<int> shown = Header().ShownColumns();
    if (!Records()->CanAppend() || shown.empty() || !PostChanges())
        return;
    const auto editable = std::ranges::find_if(shown, [this](int column) { return Records()->IsEditable(column); });
    MoveTo(model()->rowCount() - 1, editable == shown.end() ? shown.front() : *editable);
    scrollTo(currentIndex());
    setFocus();
}

bool COGGrid::DeleteSelection()
{
    const std::vector<int> rows = SelectedRows();
    if (!QueryCommandStatus(GridCommand::DeleteRecords) || rows.empty())
        return false;
    if (AreColumnsSelected() || rows.back() >= Records()->Source().GetRecordCount())
    {
        ShowMessage(this, "Выбран неправильный диапазон ячеек.", QMessageBox::Warning);
        return false;
    }

    if (!AskYesNo(this, "Удалить выделенные строки?", "Удаление") || !m_host)
        return true;
    if (std::ranges::binary_search(rows, currentIndex().row()))
        CancelChanges();
    if (!PostChanges())
        return true;
    // A detail that is still being typed must be stored before its master goes, or it would be left an orphan.
    m_host->OnLeaveRecord(CurrentRecordId());
    DeleteRows(rows);
    return true;
}

void COGGrid::DeleteRows(const std::vector<int>& rows)
{
    // The host's dialogs run the event loop, in which the rows may be read again: only their ids are to be trusted.
    CGridDataSource& source = Records()->Source();
    std::vector<int> ids;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        ids.push_back(ParseInt(FormatValue(source.GetValue(*row, 0))));

    std::set<qint64> deleted;
    m_host->OnBeginDelete(source.Definition().dbTableName, source.Definition().deleteQuery);
    m_errors.Attempt("DeleteRows", [&] {
        for (const int id : ids)
        {
            const DeleteOutcome outcome = m_host->OnDeleteRecord(id);
            if (outcome == DeleteOutcome::Stop)
                break;
            if (outcome == DeleteOutcome::Deleted)
                deleted.insert(id);
        }
    });
    m_host->OnEndDelete();
    Rebuild("DeleteRows", Cursor::OnSameRecord, [&] { Records()->ForgetRecords(deleted); });
}

void COGGrid::Sort(int column, Qt::SortOrder order)
{
    if (!Records() || column < 0 || !PostChanges())
        return;
    if (Rebuild("Sort", Cursor::OnSameRecord, [&] { Records()->Source().Sort(column, order); }))
        Header().RememberSort(column, order);
}

void COGGrid::Find()
{
    CFindDlg dialog(m_search, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_search = dialog.Search();
    FindNext();
}

void COGGrid::FindNext()
{
    if (m_search.text.isEmpty())
        return Find();

    const CellPosition from{currentIndex().row(), currentIndex().column()};
    if (const auto found = m_search.Next(Records()->Source(), Header().ShownColumns(), from))
        MoveTo(found->row, found->column);
    else
        ShowMessage(this, "Строка не найдена.");
}

bool COGGrid::EditColorRules()
{
    CGridRulesDlg dialog(Records()->Source(), Records()->Rules(), this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Records()->Rules() = dialog.Rules();
    viewport()->update();
    return true;
}

bool COGGrid::ExportToCsv()
{
    if (!PostChanges())
        return false;
    CExportCsvDlg dialog(Records()->Source(), Header().Layout(), UserFile("exp"), this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Without a program to show it the file is there all the same, and the export has done what it was asked.
    if (const QString written = dialog.WrittenFile(); !written.isEmpty() && !OpenWithDesktop(written))
        ShowMessage(this, QString("Файл '%1' сохранен. В системе нет программы, которая его открывает.").arg(written));
    return true;
}

} // namespace velmora::grid
