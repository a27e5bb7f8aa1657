#include "GridFixture.h"

#include "common/db/DbHelper.h"
#include "common/db/SqlDialect.h"
#include "support/Support.h"
#include "vlmtable/data/CellText.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QVBoxLayout>

namespace velmora::grid {
namespace {

constexpr const char* Tables = R"(
    CREATE TABLE [kind] ([Id] {ID}, [Name] TEXT);
    CREATE TABLE [office] ([Id] {ID}, [Name] TEXT NOT NULL UNIQUE, [KindId] INTEGER, [Cost] {MONEY},
        [Duration] INTEGER, [Opened] {DATE}, [Active] {FLAG}, [Secret] TEXT);
    CREATE TABLE [desk] ([Id] {ID}, [OfficeId] INTEGER NOT NULL, [Name] TEXT);
    CREATE TABLE [talk] ([Id] {ID}, [CallDate] {DATE}, [CallDateTime] {DATETIME}, [CountryName] TEXT,
        [Tries] INTEGER, [Cost] {MONEY}, [KindId] INTEGER))";

constexpr const char* Rows = R"(
    INSERT INTO [kind] ([Name]) VALUES ('Склад'), ('Магазин');
    INSERT INTO [office] ([Name], [KindId], [Cost], [Duration], [Opened], [Active], [Secret]) VALUES
        ('Тверь', 1, 120.5, 90, '2026-03-01', 1, 's'), ('азов', 2, 9, 0, NULL, 0, 's'), ('Москва', NULL, NULL, 0, NULL, 1, 's');
    INSERT INTO [desk] ([OfficeId], [Name]) VALUES (1, 'Касса'), (2, 'Охрана');
    INSERT INTO [talk] ([CallDate], [CallDateTime], [CountryName], [Tries], [Cost], [KindId]) VALUES
        ('2026-12-01', '2026-12-01 18:00:00', 'Чехия', 10, 150.25, 1),
        ('2026-12-01', '2026-12-01 09:00:00', 'австрия', 2, 40, 2),
        ('2026-11-30', '2026-11-30 12:00:00', 'Россия; "юг"', NULL, NULL, NULL),
        ('2026-12-02', '2026-12-02 07:00:00', NULL, 7, 300, 1);

    INSERT INTO [md_table] ([Name], [DisplayName], [DbTableName], [SelectQuery], [InsertQuery], [UpdateQuery],
                            [DeleteQuery], [RefreshQuery], [CanAppend], [CanDelete]) VALUES
        ('office', 'Офисы', 'office',
         'SELECT [Id], [Name], [KindId], [Cost], [Duration], [Opened], [Active] FROM [office] ORDER BY [Id]',
         'INSERT INTO [office] ([Name], [KindId], [Cost], [Duration], [Opened], [Active])
          VALUES (@Name, @KindId, @Cost, @Duration, @Opened, @Active) RETURNING [Id]',
         'UPDATE [office] SET [Name] = trim(@Name), [KindId] = @KindId, [Cost] = @Cost, [Duration] = @Duration,
          [Opened] = @Opened, [Active] = @Active WHERE [Id] = @Id',
         'DELETE FROM [office] WHERE [Id] = @Id', 'SELECT * FROM [office] WHERE [Id] =', 1, 1),
        ('desk', 'Столы', 'desk', 'SELECT * FROM [desk] WHERE [OfficeId] = ?<Id>? ORDER BY [Id]',
         'INSERT INTO [desk] ([OfficeId], [Name]) VALUES (@OfficeId, @Name) RETURNING [Id]',
         'UPDATE [desk] SET [Name] = @Name WHERE [Id] = @Id', NULL, 'SELECT * FROM [desk] WHERE [Id] =', 1, 0);
    INSERT INTO [md_table] ([Name], [SelectQuery], [ReadOnly], [Version]) VALUES ('talk', '?<Param1>?', 1, 2);
    INSERT INTO [md_field] ([TableName], [Name], [DisplayName], [Control], [Lookup], [Visible], [ReadOnly],
                            [DefaultWidth], [DefaultValue], [QueryDefault]) VALUES
        ('office', 'Id', NULL, NULL, NULL, 1, 1, 40, NULL, NULL),
        ('office', 'Name', 'Название', NULL, NULL, 1, 0, 160, NULL, NULL),
        ('office', 'KindId', 'Вид', NULL, 'SELECT [Id], [Name] FROM [kind] ORDER BY [Id]', 1, 0, 110, '<query>',
         'SELECT max([Id]) AS [Value] FROM [kind]'),
        ('office', 'Cost', 'Аренда', NULL, NULL, 1, 0, 90, '0.5', NULL),
        ('office', 'Duration', 'Перерыв', NULL, NULL, 1, 0, 90, '?<Param2>?', NULL),
        ('office', 'Opened', 'Открыт', 'CTRL_DATETIME', NULL, 1, 0, 120, NULL, NULL),
        ('office', 'Active', 'Работает', 'ctrl_checkbox', NULL, 1, 0, 80, '1', NULL),
        ('desk', 'Id', NULL, NULL, NULL, 1, 0, 0, NULL, NULL),
        ('desk', 'OfficeId', NULL, NULL, NULL, 0, 0, 0, '?<Id>?', NULL),
        ('talk', 'Id', NULL, NULL, NULL, 1, 0, 0, NULL, NULL),
        ('talk', 'CallDate', 'Дата', NULL, NULL, 1, 0, 100, NULL, NULL),
        ('talk', 'CountryName', 'Страна', NULL, NULL, 1, 0, 140, NULL, NULL),
        ('talk', 'Cost', 'Стоимость', NULL, NULL, 1, 0, 100, NULL, NULL),
        ('talk', 'KindId', 'Вид', NULL, 'SELECT [Id], [Name] FROM [kind] ORDER BY [Id]', 1, 0, 100, NULL, NULL))";

} // namespace

void Host::OnCellDblClick(int recordId, int row, int column)
{
    events << QString("double click %1 at %2,%3").arg(recordId).arg(row).arg(column);
}

void Host::OnRightClick(int recordId)
{
    events << QString("right click %1").arg(recordId);
}

void Host::OnCurrentRecordChanged(int recordId)
{
    currentId = recordId;
    GridSetMasterId(detail, recordId);
}

void Host::OnLeaveRecord(int)
{
    GridPostChanges(detail);
}

void Host::OnBeginDelete(const QString& dbTableName, const QString& deleteQuery)
{
    events << "begin " + dbTableName;
    m_deleteQuery = deleteQuery;
}

DeleteOutcome Host::OnDeleteRecord(int recordId)
{
    events << QString("delete %1").arg(recordId);
    if (refusals.contains(recordId))
        return refusals[recordId];
    DbGetConnection().Run(m_deleteQuery, {{"@Id", recordId}});
    return DeleteOutcome::Deleted;
}

GridFixture::GridFixture()
{
    QString tables = Tables;
    for (const QString type : {"ID", "MONEY", "DATE", "DATETIME", "FLAG"})
        tables.replace('{' + type + '}', Db().Dialect().ColumnType(type));
    Db().Run(tables);
    Db().Run(Rows);

    m_window.setLayout(new QVBoxLayout);
    m_window.resize(800, 400);
    m_window.show();
    Activate();
}

void GridFixture::Activate()
{
    m_window.activateWindow();
    EXPECT_TRUE(test::WaitUntil([this] { return m_window.isActiveWindow(); }));
}

COGGrid* GridFixture::Open(const QString& table, const GridParams& params, COGGrid* master)
{
    COGGrid* grid = GridCreate(&m_window);
    m_window.layout()->addWidget(GridWidget(grid));
    EXPECT_TRUE(GridSetup(grid, master, table, Installation().DataDir(), Installation().TempPath("user/"), Db(),
                          master ? nullptr : &m_host, params));
    if (master)
        m_host.detail = grid;
    grid->show();
    m_window.layout()->activate();
    grid->setFocus();
    return grid;
}

QString GridFixture::Shown(const COGGrid* grid, int column)
{
    QStringList texts;
    for (int row = 1; row <= GridGetRowCount(grid); ++row)
        texts << GridGetTextRowCol(grid, row, column + 1);
    return texts.join('|');
}

QString GridFixture::Stored(const QString& select) const
{
    QStringList texts;
    for (const DbRecordset& row : Db().OpenRecordset(select))
        texts << FormatValue(row.GetValue(0));
    return texts.join('|');
}

void GridFixture::Click(COGGrid* grid, int row, int column, Qt::KeyboardModifiers modifiers)
{
    const QPoint center = grid->visualRect(grid->model()->index(row, column)).center();
    Activate();
    grid->setFocus();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, center);
}

void GridFixture::DoubleClickTitle(COGGrid* grid, int column)
{
    const QHeaderView* header = grid->horizontalHeader();
    const QPoint inside(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, 5);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, inside);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, inside);
}

void GridFixture::Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    Activate();
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

void GridFixture::TypeText(const QString& text)
{
    Activate();
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, character, {});
}

} // namespace velmora::grid
