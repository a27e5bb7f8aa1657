#include "DeskTest.h"

#include "common/Clock.h"
#include "common/db/DbHelper.h"
#include "common/db/SqlText.h"
#include "demo/office/OfficeBooks.h"
#include "desk/filter/ui/FilterPane.h"
#include "desk/frame/ui/DocumentArea.h"
#include "desk/frame/ui/DocumentFrame.h"
#include "support/Support.h"
#include "vlmtable/ui/OGGrid.h"

#include <QAbstractEventDispatcher>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QTreeWidget>

namespace velmora::desk {

namespace {

class LogonAs : public ILogonDialogs
{
public:
    explicit LogonAs(QString login)
        : m_login(std::move(login))
    {}

    bool SelectDb(VLMConnectionManager&) override { return false; }
    bool EnterPassword(VLMConnectionManager& manager) override
    {
        return manager.TryLogon(m_login, test::TestInstallation::AdminPassword, false);
    }

private:
    QString m_login;
};

void CollectActions(const QWidget& menu, std::vector<QAction*>& found)
{
    for (QAction* action : menu.actions())
    {
        if (action->isVisible() && action->menu())
            CollectActions(*action->menu(), found);
        else if (action->isVisible() && !action->isSeparator())
            found.push_back(action);
    }
}

int FindColumn(const CGridWindow& window, const QString& title)
{
    for (int column = 1; column <= grid::GridGetColCount(window.Grid()); ++column)
    {
        if (grid::GridGetTextRowCol(window.Grid(), 0, column) == title)
            return column;
    }
    throw std::runtime_error("no column " + title.toStdString());
}

} // namespace

void DeskTest::SetUp()
{
    demo::AddOffice(Db());
    Db().Run("UPDATE [settings] SET [InitialSetupIsDone] = 1");
}

void DeskTest::TearDown()
{
    Quit();
    EXPECT_THAT(m_boxes.Take(), testing::IsEmpty());
}

void DeskTest::AddLastMonthCalls()
{
    const DateTime thisMonth = MonthStart(Clock::Now());
    const DateTime lastMonth = AddMonths(thisMonth, -1);
    AddCall(lastMonth + 9h, "201", Outgoing, 60s, 10);
    AddCall(lastMonth + 10h, "201", Outgoing, 120s, 2.5);
    AddCall(lastMonth + 11h, "202", Outgoing, 3600s, 100);
    AddCall(lastMonth + 12h, "202", Incoming, 30s, 0);
    AddCall(lastMonth + 13h, "601", Outgoing, 5s, 1);
    AddCall(thisMonth, "201", Outgoing, 7s, 5);
}

void DeskTest::AddCall(DateTime start, const char* ext, Direction direction, seconds duration, double cost)
{
    Db().Run("INSERT INTO [pbx_call] ([CallDate], [CallTime], [CallDateTime], [DeviceId], [Ext], [AbonentId], "
             "[CallDirectionId], [Duration], [Cost], [VatAmount], [PhoneNumber], [TelCodeId]) "
             "VALUES (@Date, @Time, @Start, 1, @Ext, (SELECT [AbonentId] FROM [ext] WHERE [Ext] = @Ext), "
             "@Direction, @Duration, @Cost, @Vat, @Phone, (SELECT [Id] FROM [tel_code] WHERE [Full_code] = '7812'))",
             {{"@Date", TruncateToDay(start)},
              {"@Time", TimeOfDayOf(start)},
              {"@Start", start},
              {"@Ext", ext},
              {"@Direction", direction},
              {"@Duration", duration},
              {"@Cost", cost},
              {"@Vat", cost / 5},
              {"@Phone", QString("7770") + ext}});
    setup::CountCallKopecks(Db());
}

void DeskTest::Start(const QString& login)
{
    Quit();
    m_environment = std::make_unique<CDeskEnvironment>();
    m_environment->Init(m_config.files);
    m_environment->DbProfile().SetSection("connection");
    m_environment->DbProfile().SetParam("Autologon", false);
    LogonAs logon(login);
    if (m_environment->Logon(m_environment->DbProfile(), ProgramAccess::Desktop, &logon) !=
        VLMConnectionManager::Result::Connected)
        throw std::runtime_error(m_environment->ConnectionManager().ErrorMessage().toStdString());

    m_frame = std::make_unique<CMainFrame>(m_config, *m_environment);
    m_frame->show();
    EXPECT_TRUE(test::WaitUntil([this] { return m_frame->Documents().Find(CallsCaption); }));
}

void DeskTest::Quit()
{
    if (m_frame)
        m_frame->close();
    m_frame.reset();
    m_environment.reset();
    DbHelperInit(Installation().Address());
}

std::vector<QAction*> DeskTest::MenuActions() const
{
    emit QAbstractEventDispatcher::instance()->aboutToBlock();
    std::vector<QAction*> actions;
    CollectActions(*m_frame->menuBar(), actions);
    return actions;
}

QStringList DeskTest::MenuItems() const
{
    QStringList items;
    for (const QAction* action : MenuActions())
        items.append(action->text().remove('&'));
    return items;
}

void DeskTest::Choose(const QString& item) const
{
    const qsizetype index = MenuItems().indexOf(item);
    if (index < 0 || !MenuActions()[index]->isEnabled())
        throw std::runtime_error("can't choose " + item.toStdString());
    MenuActions()[index]->trigger();
}

QString DeskTest::Totals() const
{
    QStringList texts;
    for (const char* pane : {"totalCount", "totalDuration", "totalCost"})
    {
        if (const auto& label = test::Find<QLabel>(*m_frame, pane); !label.isHidden())
            texts.append(label.text());
    }
    return texts.join("; ");
}

QTreeWidgetItem& DeskTest::TreeItem(const QString& name) const
{
    const auto items = test::Find<QTreeWidget>(*m_frame, m_config.refbookTree).findItems(name, Qt::MatchRecursive);
    if (items.isEmpty())
        throw std::runtime_error("no tree item " + name.toStdString());
    return *items.first();
}

CFilterPane& DeskTest::Filter() const
{
    return *m_frame->findChild<CFilterPane*>();
}

void DeskTest::Pick(const char* list, const QString& text) const
{
    auto& choices = test::Find<QComboBox>(Filter(), list);
    choices.setCurrentIndex(choices.findText(text));
    emit choices.activated(choices.currentIndex());
}

CGridWindow& DeskTest::MainGrid() const
{
    const IDocumentFrame* document = m_frame->Documents().ActiveDocument();
    auto* master = document->findChild<CGridWindow*>("master");
    return master ? *master : *document->findChild<CGridWindow*>();
}

QStringList DeskTest::Column(const CGridWindow& window, const QString& title)
{
    QStringList texts;
    const int newRows = window.QueryCommandStatus(Command::AddRecord) ? 1 : 0;
    for (int row = 1; row <= grid::GridGetRowCount(window.Grid()) - newRows; ++row)
        texts.append(grid::GridGetTextRowCol(window.Grid(), row, FindColumn(window, title)));
    return texts;
}

void DeskTest::GoTo(CGridWindow& window, const QString& title, const QString& text)
{
    window.setFocus();
    if (!window.Grid()->MoveTo(Column(window, title).indexOf(text), FindColumn(window, title) - 1))
        throw std::runtime_error("can't go to " + text.toStdString());
}

QString DeskTest::Stored(const QString& select) const
{
    const DbRecordset row = Db().OpenRecordset(select);
    QStringList values;
    for (int i = 0; i < row.GetFieldCount() && !row.IsEOF(); ++i)
    {
        const DbValue value = row.GetValue(i);
        values.append(value.As<QString>()  ? *value.As<QString>()
                      : value.As<double>() ? QString::number(*value.As<double>())
                                           : SqlLiteral(value));
    }
    return values.join('|');
}

} // namespace velmora::desk
