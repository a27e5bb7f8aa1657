#include "vlmtable/ui/OGGrid.h"

#include "common/Exception.h"
#include "common/Files.h"
#include "common/ui/Messages.h"
#include "tools/base/TemplateCatalog.h"
#include "vlmtable/data/CellText.h"
#include "vlmtable/ui/GridHeader.h"
#include "vlmtable/ui/GridModel.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QStandardItemModel>

namespace velmora::grid {
namespace {

constexpr const char* LayoutExtension = "grd";
constexpr const char* RulesExtension = "gpr";

/// For hosts that have no shortcuts of their own.
constexpr std::pair<QKeySequence::StandardKey, GridCommand> Shortcuts[] = {
    {QKeySequence::Cut, GridCommand::Cut},     {QKeySequence::Copy, GridCommand::Copy},
    {QKeySequence::Paste, GridCommand::Paste}, {QKeySequence::Undo, GridCommand::Undo},
    {QKeySequence::Find, GridCommand::Find},   {QKeySequence::FindNext, GridCommand::FindNext},
};

} // namespace

COGGrid::COGGrid(QWidget* parent)
    : RecordView(parent)
{
    setModel(new QStandardItemModel(this));

    connect(this, &QTableView::doubleClicked, this,
            [this](const QModelIndex& cell) { ReportDoubleClick(cell.row(), cell.column()); });
    connect(verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int row) { ReportDoubleClick(row, -1); });
    connect(&Header(), &QHeaderView::sectionDoubleClicked, this, [this](int column) {
        ReportDoubleClick(-1, column);
        Sort(column, Header().NextOrder(column));
    });
    verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(verticalHeader(), &QWidget::customContextMenuRequested, this, &COGGrid::ReportRightClick);
}

bool COGGrid::Setup(const QString& tableName, const QString& dataDir, const QString& userDir, DbConnection& db,
                    IGridHost* host, COGGrid* master, const GridParams& params)
{
    if (!PostChanges())
        CancelChanges();
    m_host = host;
    m_userDir = userDir;

    try
    {
        const bool isShown = Records() && Records()->Definition().name == tableName;
        if (!isShown && !LoadTable(tableName, dataDir, db))
            return true;
    }
    catch (const std::exception& error)
    {
        m_errors.Show(QString("Ошибка инициализации таблицы '%1'\n%2").arg(tableName, ErrorText(error)));
        return false;
    }

    Records()->Source().SetParams(params);
    // A whole statement from the host is never scanned: its literals may look like markers.
    if (Records()->Definition().selectQuery == "?<Param1>?")
        Records()->Source().SetQuery(FormatValue(params[0]));
    SetMasterLink(master);
    return Reload("Setup", Cursor::ToFirstRow, true);
}

/// False when the metadata has no rows to show under that name.
bool COGGrid::LoadTable(const QString& tableName, const QString& dataDir, DbConnection& db)
{
    auto definition = CGridTableDef::Load(db, tableName);
    if (!definition || definition->selectQuery.isEmpty())
        return false;

    auto* records = new GridModel(db, *std::move(definition), this);
    ShowRecords(records, TemplateCatalog(AsFolder(dataDir) + "config"));
    records->Rules() = PaintRules::Load(UserFile(RulesExtension));
    Header().Follow(*records, LoadLayout(UserFile(LayoutExtension)));
    return true;
}

bool COGGrid::SaveGridParam()
{
    if (!PostChanges())
        return false;
    if (!Records())
        return true;

    QString path = UserFile(LayoutExtension);
    try
    {
        CreateDirPath(QFileInfo(path).path());
        SaveLayout(Header().Layout(), path);
        path = UserFile(RulesExtension);
        Records()->Rules().Save(path);
    }
    catch (const VLMCommonException&)
    {
        ShowMessage(this, QString("Failed to open file \"%1\"").arg(path), QMessageBox::Warning);
    }
    return true;
}

bool COGGrid::SetMasterId()
{
    if (!Records() || !m_master)
        return true;
    // The master has moved on already, so changes that can't be saved have no record to stay with.
    if (!PostChanges())
        CancelChanges();
    return Reload("SetMasterId", Cursor::ToFirstRow, false);
}

void COGGrid::SetMasterLink(COGGrid* master)
{
    m_master = master;
    if (Records())
    {
        Records()->Source().SetMaster(master && master->Records() ? master->Records()->SourceForDetails()
                                                                  : std::weak_ptr<const CGridDataSource>());
    }
}

bool COGGrid::Requery(const std::optional<QString>& select)
{
    if (!Records() || !PostChanges())
        return false;
    if (select)
        Records()->Source().SetQuery(*select);
    return Reload("Requery", select ? Cursor::ToFirstRow : Cursor::OnSameRecord, true);
}

bool COGGrid::Reload(const char* operation, Cursor cursor, bool lookupsToo)
{
    CGridDataSource& source = Records()->Source();
    if (!Rebuild(operation, cursor, [&] { source.Open(); }))
        return false;
    for (int column = 0; column < source.GetFieldCount(); ++column)
        m_errors.Attempt("AttachLookupField", [&] { source.LoadChoices(column, lookupsToo); });
    viewport()->update();
    return true;
}

bool COGGrid::IsReadOnly() const
{
    return Records() && Records()->Definition().readOnly;
}

DbValue COGGrid::GetFieldValue(const QString& fieldName)
{
    DbValue value;
    if (Records())
        m_errors.Attempt("GetFieldValue", [&] { value = Records()->Source().GetValueByName(fieldName); });
    return value;
}

bool COGGrid::SetFieldValue(const QString& title, const QString& text)
{
    const auto column = Records() ? Records()->Source().FindTitle(title) : std::nullopt;
    if (!column || IsReadOnly() || !currentIndex().isValid() || !PostChanges())
        return false;

    // A host gives what the cell stores: the key of a lookup, the seconds of a duration.
    const auto store = [&] {
        const CGridField& field = Records()->Source().GetField(*column);
        const auto value = ParseValue(field.type, text);
        Records()->SetValue(*column, value ? *value : ParseCell(field, text));
    };
    return m_errors.Attempt("SetFieldValue", store) && PostChanges();
}

void COGGrid::SetCellText(int row, int column, const QString& text)
{
    if (!Records())
        model()->setData(model()->index(row, column), text);
    else if (MoveTo(row, column) && Records()->IsEditable(column))
        SetTexts({{column, text}});
}

void COGGrid::keyPressEvent(QKeyEvent* event)
{
    if (!PostMasterChanges())
        return;

    const auto shortcut =
        std::ranges::find_if(Shortcuts, [&](const auto& entry) { return event->matches(entry.first); });
    if (shortcut != std::end(Shortcuts))
        DoCommand(shortcut->second);
    else if (!event->matches(QKeySequence::Delete) || !Records() || !currentIndex().isValid())
        RecordView::keyPressEvent(event);
    else if (selectionModel()->isRowSelected(currentIndex().row()))
        DoCommand(GridCommand::DeleteRecords);
    else if (Records()->IsEditable(currentIndex().column()) && !currentIndex().data().toString().isEmpty())
        SetTexts({{currentIndex().column(), {}}});
}

void COGGrid::mousePressEvent(QMouseEvent* event)
{
    if (PostMasterChanges())
        RecordView::mousePressEvent(event);
}

void COGGrid::contextMenuEvent(QContextMenuEvent*)
{
    ReportRightClick();
}

QString COGGrid::UserFile(const QString& extension) const
{
    return Records()->Definition().UserFile(m_userDir, extension);
}

/// A detail needs its master's record stored, and above all its id.
bool COGGrid::PostMasterChanges()
{
    return !m_master || m_master->PostChanges();
}

void COGGrid::ReportDoubleClick(int row, int column)
{
    if (m_host && CurrentRecordId() != 0)
        m_host->OnCellDblClick(CurrentRecordId(), row + 1, column + 1);
}

void COGGrid::ReportRightClick()
{
    if (m_host && CurrentRecordId() != 0)
        m_host->OnRightClick(CurrentRecordId());
}

} // namespace velmora::grid
