#include "DeskTest.h"
#include "common/Clock.h"
#include "common/Files.h"
#include "common/Format.h"
#include "common/ui/ConfirmBox.h"
#include "desk/filter/ui/FilterDialog.h"
#include "desk/filter/ui/FilterPane.h"
#include "desk/frame/ui/CommandBar.h"
#include "desk/frame/ui/DocumentArea.h"
#include "desk/phonebook/ui/ContactDialog.h"
#include "desk/phonebook/ui/PhoneNumberSheet.h"
#include "desk/properties/ui/PropertyWindow.h"
#include "support/Support.h"
#include "tools/exchange/calls/ui/BillImportDialog.h"
#include "tools/exchange/graph/ui/GraphDialog.h"
#include "tools/exchange/graph/ui/GraphView.h"
#include "tools/exchange/maintenance/ui/ClearCallsDialog.h"
#include "tools/exchange/maintenance/ui/CopyOperatorDialog.h"
#include "vlmtable/ui/OGGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

namespace velmora::desk {
namespace {

using namespace test;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

/// Takes the files that the program hands to the desktop's viewers.
class FileViewer : public QObject
{
    Q_OBJECT

public:
    FileViewer() { QDesktopServices::setUrlHandler("file", this, "Open"); }
    ~FileViewer() override { QDesktopServices::unsetUrlHandler("file"); }

    Q_SLOT void Open(const QUrl& url) { opened.append(url.toLocalFile()); }

    QStringList opened;
};

class DeskFrame : public DeskTest
{
protected:
    void SetUp() override
    {
        DeskTest::SetUp();
        AddLastMonthCalls();
    }

    /// Right-clicks the main grid and chooses an item.
    void ChooseInContextMenu(const QString& item) const
    {
        QContextMenuEvent key(QContextMenuEvent::Keyboard, {}, {});
        QApplication::sendEvent(MainGrid().Grid(), &key);
        auto& menu = dynamic_cast<QMenu&>(*QApplication::activePopupWidget());
        const auto actions = menu.actions();
        const auto action = std::ranges::find_if(actions, [&](QAction* a) { return a->text().startsWith(item); });
        ASSERT_NE(action, actions.end());
        menu.hide();
        (*action)->trigger();
    }
};
VLM_ON_BOTH_ENGINES(DeskFrame);

TEST_P(DeskFrame, ExportedGroupsOfAFilterAddUpToTheStatusBar)
{
    Start();
    EXPECT_EQ(Totals(), "Кол-во: 6; Время: 01:03:42; Сумма: 142,20");

    Pick("period", "Прошлый месяц");
    Pick("department", "Отдел продаж");
    Click(Filter(), "Применить");
    Click(Filter(), "Показать");
    auto& dialog = *Frame().findChild<CFilterDialog*>();
    for (QListWidgetItem* row : Find<QListWidget>(dialog, "directions").findItems("*", Qt::MatchWildcard))
        row->setCheckState(row->text() == "Исходящий" ? Qt::Checked : Qt::Unchecked);
    Click(dialog, "OK");
    GoTo(MainGrid(), "Абонент", "Смирнова Анна");
    Choose("Группировать");
    Choose("Обновить");

    const FileViewer viewer;
    const QString path = Installation().TempPath("groups.csv");
    OnDialog([&](QDialog& exporting) {
        ChooseFile(path);
        exporting.accept();
    });
    Choose("Экспорт в CSV");

    ASSERT_THAT(viewer.opened, ElementsAre(path));
    const QStringList lines = QString::fromUtf8(ReadWholeFile(path)).remove('"').split("\r\n", Qt::SkipEmptyParts);
    const auto exported = [&](const char* title) {
        const qsizetype column = lines[0].split(';').indexOf(title);
        return QStringList{lines.value(1).section(';', column, column), lines.value(2).section(';', column, column)};
    };
    EXPECT_THAT(lines, SizeIs(3));
    EXPECT_THAT(exported("Кол-во"), ElementsAre("2", "1"));
    EXPECT_THAT(exported("Длительность, всего"), ElementsAre("00:03:00", "01:00:00"));
    EXPECT_THAT(exported("С НДС, всего"), ElementsAre("15,00", "120,00"));
    EXPECT_EQ(Totals(), "Кол-во: 3; Время: 01:03:00; Сумма: 135,00");

    Choose("Снять группировку");
    EXPECT_THAT(Column(MainGrid(), "Внутр."), ElementsAre("202", "201", "201"));
}

TEST_P(DeskFrame, AnExportThatNoProgramOpensSaysWhereItsFileIs)
{
    Start();
    const QString path = Installation().TempPath("calls.csv");
    OnDialog([&](QDialog& exporting) {
        ChooseFile(path);
        exporting.accept();
    });
    Choose("Экспорт в CSV");

    EXPECT_THAT(m_boxes.Take(),
                ElementsAre("Файл '" + path + "' сохранен. В системе нет программы, которая его открывает."));
    EXPECT_THAT(m_boxes.TakeIcons(), ElementsAre(QMessageBox::Information));
    const qsizetype calls = Column(MainGrid(), "Внутр.").size();
    ASSERT_GT(calls, 0);
    EXPECT_EQ(QString::fromUtf8(ReadWholeFile(path)).split("\r\n", Qt::SkipEmptyParts).size(), 1 + calls);
}

TEST_P(DeskFrame, ShowsCallsOfTheSameSecondLatestStoredFirst)
{
    for (const char* ext : {"903", "901", "905", "902", "904"})
        Db().Run("INSERT INTO [pbx_call] ([Ext], [CallDate], [CallTime], [CallDateTime]) "
                 "VALUES (@Ext, '2030-01-01', '10:00:00', '2030-01-01 10:00:00')",
                 {{"@Ext", ext}});
    Start();
    EXPECT_THAT(Column(MainGrid(), "Внутр.").mid(0, 5), ElementsAre("904", "902", "905", "901", "903"));
}

TEST_P(DeskFrame, TheTotalsAddUpTheCallsWheneverTheyAreReadAgain)
{
    Start();
    const auto callComesIn = [this] {
        Db().Run("INSERT INTO [pbx_call] ([Ext], [CallDate]) VALUES ('601', '2020-01-01')");
    };
    const auto groupedCount = [this] {
        int count = 0;
        for (const QString& group : Column(MainGrid(), "Кол-во"))
            count += group.toInt();
        return count;
    };

    callComesIn();
    GoTo(MainGrid(), "Внутр.", "601");
    Choose("Группировать");
    EXPECT_EQ(groupedCount(), 7);
    EXPECT_TRUE(Totals().startsWith("Кол-во: 7;")) << Totals().toStdString();

    callComesIn();
    Choose("Снять группировку");
    EXPECT_THAT(Column(MainGrid(), "Внутр."), SizeIs(8));
    EXPECT_TRUE(Totals().startsWith("Кол-во: 8;")) << Totals().toStdString();

    callComesIn();
    GoTo(MainGrid(), "Внутр.", "601");
    Choose("Сортировать по возрастанию");
    EXPECT_THAT(Column(MainGrid(), "Внутр."), SizeIs(9));
    EXPECT_TRUE(Totals().startsWith("Кол-во: 9;")) << Totals().toStdString();
}

TEST_P(DeskFrame, CallsOfEqualValuesKeepTheirOrderWhenSortedAndRefreshed)
{
    Start();
    Db().Run("INSERT INTO [pbx_call] ([Ext], [CallDate], [CallTime], [CallDateTime], [Duration]) VALUES "
             "('699', '2020-01-01', '12:00:00', '2020-01-01 12:00:00', 4), "
             "('699', '2020-01-01', '10:00:00', '2020-01-01 10:00:00', 1), "
             "('699', '2020-01-01', '11:00:00', '2020-01-01 11:00:00', 3), "
             "('699', '2020-01-01', '11:00:00', '2020-01-01 11:00:00', 2)");
    Choose("Обновить");
    const auto durationsOf699 = [&] {
        const QStringList exts = Column(MainGrid(), "Внутр.");
        const QStringList durations = Column(MainGrid(), "Длительность");
        QStringList shown;
        for (qsizetype row = 0; row < exts.size(); ++row)
        {
            if (exts[row] == "699")
                shown << durations[row];
        }
        return shown.join(' ');
    };
    const QString newestFirst = "00:00:04 00:00:02 00:00:03 00:00:01";
    ASSERT_EQ(durationsOf699(), newestFirst);

    for (const char* column : {"Внутр.", "Дата"})
    {
        SCOPED_TRACE(column);
        GoTo(MainGrid(), column, column == std::string("Дата") ? "01.01.2020" : "699");
        Choose("Сортировать по возрастанию");
        const QString sorted = durationsOf699();
        Choose("Обновить");
        EXPECT_EQ(durationsOf699(), sorted);
    }
    EXPECT_EQ(durationsOf699(), "00:00:01 00:00:03 00:00:02 00:00:04") << "by the moment, then as stored";
    Choose("Сортировать по убыванию");
    EXPECT_EQ(durationsOf699(), newestFirst);

    GoTo(MainGrid(), "Внутр.", "699");
    Choose("Сортировать по возрастанию");
    Choose("Обновить");
    EXPECT_EQ(durationsOf699(), newestFirst);

    // Either way SQLite reads the calls in the order of its index on their moment, without a sort of its own.
    if (GetParam() == DbKind::Sqlite)
    {
        for (const char* direction : {"Сортировать по возрастанию", "Сортировать по убыванию"})
        {
            GoTo(MainGrid(), "Дата", "01.01.2020");
            Choose(direction);
            const QString sorted = grid::GridGetQuery(MainGrid().Grid());
            std::vector<std::string> plan;
            for (DbRecordset step = Db().OpenRecordset("EXPLAIN QUERY PLAN " + sorted); !step.IsEOF(); step.MoveNext())
                plan.push_back(step.GetString("detail").toStdString());
            EXPECT_THAT(plan, Each(Not(HasSubstr("ORDER BY")))) << direction << ": " << sorted.toStdString();
        }
    }
}

TEST_P(DeskFrame, AddsUpEachCallAsItsRowShowsItSoThatGroupingNeverChangesATotal)
{
    Start();
    // 701 shows 0,00 and 0,00, and 2,68 and 0,54; 702 two calls of 0,00, whose amounts would add up to 0,01; 703 half a
    // kopeck.
    Db().Run("INSERT INTO [pbx_call] ([Ext], [CallDate], [Cost], [VatAmount]) VALUES ('701', '2020-01-01', 0.004, "
             "0.001), ('701', '2020-01-01', 2.675, 0.535), ('702', '2020-01-01', 0.004, 0), ('702', '2020-01-01', "
             "0.004, 0), ('703', '2020-01-01', 0.005, 0)");
    setup::CountCallKopecks(Db());
    Choose("Обновить");
    const auto kopecks = [](const QString& shown) {
        return std::llround(QString(shown).remove(' ').replace(',', '.').toDouble() * 100);
    };
    // Each row's cost with VAT against its cost and VAT, and the status bar against the rows, in kopecks.
    const auto crossFoot = [&](const QString& suffix) {
        const QStringList cost = Column(MainGrid(), "Стоимость" + suffix);
        const QStringList vat = Column(MainGrid(), "НДС" + suffix);
        const QStringList withVat = Column(MainGrid(), "С НДС" + suffix);
        qint64 total = 0;
        for (qsizetype row = 0; row < withVat.size(); ++row)
        {
            EXPECT_EQ(kopecks(withVat[row]), kopecks(cost[row]) + kopecks(vat[row]))
                << withVat[row].toStdString() << " " << cost[row].toStdString() << " " << vat[row].toStdString();
            total += kopecks(withVat[row]);
        }
        return total;
    };

    const qint64 calls = crossFoot("");
    EXPECT_TRUE(Totals().endsWith("Сумма: " + FormatCost(static_cast<double>(calls) / 100))) << Totals().toStdString();
    GoTo(MainGrid(), "Внутр.", "701");
    Choose("Группировать");
    const qint64 groups = crossFoot(", всего");
    crossFoot(", сред.");
    EXPECT_TRUE(Totals().endsWith("Сумма: " + FormatCost(static_cast<double>(groups) / 100))) << Totals().toStdString();
    EXPECT_THAT(Column(MainGrid(), "С НДС, всего"), testing::IsSupersetOf({"3,22", "0,00", "0,01"}));
    EXPECT_EQ(groups, calls);

    Choose("Обновить");
    EXPECT_EQ(crossFoot(", всего"), groups);
    Choose("Снять группировку");
    EXPECT_TRUE(Totals().endsWith("Сумма: " + FormatCost(static_cast<double>(calls) / 100))) << Totals().toStdString();
}

TEST_P(DeskFrame, ShowsNoTotalsForAFilterThatTheDatabaseRefuses)
{
    Start();
    Db().Run("ALTER TABLE [pbx_call] RENAME COLUMN [Duration] TO [Length]");
    Click(Filter(), "Применить");
    EXPECT_FALSE(m_boxes.Take().isEmpty());
    EXPECT_THAT(Column(MainGrid(), "Внутр."), IsEmpty());
    EXPECT_EQ(Totals(), "; ; ");

    Db().Run("ALTER TABLE [pbx_call] RENAME COLUMN [Length] TO [Duration]");
    Click(Filter(), "Применить");
    EXPECT_EQ(Totals(), "Кол-во: 6; Время: 01:03:42; Сумма: 142,20");
}

TEST_P(DeskFrame, ARestrictedUserSeesOneDepartmentAndNothingForbidden)
{
    Start();
    Pick("period", "Прошлый месяц");
    Pick("department", "Склад");
    Click(Filter(), "Применить");
    OnDialog([](QDialog& saving) {
        Find<QComboBox>(saving, "name").setCurrentText("Склад за месяц");
        Find<QAbstractButton>(saving, "shared").setChecked(true);
        saving.accept();
    });
    Click(Filter(), "Сохранить");
    Start();
    EXPECT_THAT(Column(MainGrid(), "Внутр."), ElementsAre("601"));

    Db().Run("UPDATE [user] SET [DepartmentId] = (SELECT [Id] FROM [department] WHERE [Name] = 'Отдел продаж') WHERE "
             "[Id] = @Id;"
             "INSERT INTO [user_refbook] ([UserId], [AccessRefbookId]) SELECT @Id, [Id] FROM [access_refbook] WHERE "
             "[Name] = 'Контакты';"
             "UPDATE [settings] SET [InitialSetupIsDone] = 0",
             {{"@Id", Installation().AddUser("sales", TestInstallation::AdminPassword, {100})}});
    Start("sales");
    auto& saved = Find<QTreeWidget>(Filter(), "savedFilters");
    saved.topLevelItem(0)->setExpanded(true);
    saved.topLevelItem(1)->setExpanded(true);
    saved.setCurrentItem(saved.findItems("Склад за месяц", Qt::MatchRecursive).value(0));
    Click(Filter(), "Загрузить");

    EXPECT_THAT(Column(MainGrid(), "Отдел"), testing::AllOf(SizeIs(4), Each("Отдел продаж")));
    EXPECT_EQ(Totals(), "Кол-во: 4; Время: 01:03:30; Сумма: 135,00");
    for (const char* forbidden : {"Параметры...", "Мастер начальной настройки...", "Журнал операций", "Импорт SMDR",
                                  "Импорт мобильного трафика", "Очистить...", "Копировать оператора..."})
        EXPECT_THAT(MenuItems(), Not(Contains(forbidden)));
    Frame().Commands().Run(Command::Parameters);
    EXPECT_EQ(TreeItem("Телефонная книга").childCount(), 1);
    EXPECT_EQ(TreeItem("Тарификация").childCount(), 0);
    EXPECT_THROW(TreeItem("Пользователи"), std::runtime_error);
}

TEST_P(DeskFrame, ACallsNumberGoesToANewContactOnce)
{
    Start();
    GoTo(MainGrid(), "Внутр.", "202");
    const auto finish = [](QWizard& sheet) {
        sheet.next();
        sheet.button(QWizard::FinishButton)->click();
    };
    OnDialog<phonebook::CPhoneNumberSheet>([&](QWizard& sheet) {
        OnDialog<phonebook::CContactDialog>([](QDialog& contact) {
            Type(contact, "name", "Яшин Лев");
            OnDialog([](QDialog& company) {
                Type(company, "name", "Ворота");
                company.accept();
            });
            Click(contact, "newCompany");
            contact.accept();
        });
        Click(sheet, "newContact");
        finish(sheet);
    });
    ChooseInContextMenu("Добавить в справочник");
    EXPECT_THAT(Column(MainGrid(), "Контакт"), ElementsAre("", "", "Яшин Лев", "Яшин Лев", "", ""));
    EXPECT_THAT(Column(MainGrid(), "Компания"), Contains("Ворота").Times(2));

    OnDialog<phonebook::CPhoneNumberSheet>(finish);
    ChooseInContextMenu("Добавить в справочник");
    EXPECT_THAT(m_boxes.Take().filter("Яшин Лев"), SizeIs(1));
}

TEST_P(DeskFrame, PropertiesFollowTheCurrentCall)
{
    Start();
    GoTo(MainGrid(), "Внутр.", "601");
    Choose("Свойства");
    const QTextEdit& text = *Frame().findChild<CPropertyWindow*>()->findChild<QTextEdit*>();
    EXPECT_TRUE(text.toPlainText().contains("Федоров Николай"));

    Choose("Свойства");
    Choose("Перейти к последней");
    EXPECT_TRUE(text.toPlainText().contains("Кузнецов Дмитрий"));
    EXPECT_THAT(Frame().findChildren<CPropertyWindow*>(), SizeIs(1));
}

TEST_P(DeskFrame, RelinkingRefreshesTheCalls)
{
    Db().Run("UPDATE [pbx_call] SET [AbonentId] = NULL");
    Start();
    m_boxes.Answer(QMessageBox::Yes);
    Choose("Обновить связи...");

    EXPECT_THAT(m_boxes.Take(), ElementsAre(testing::_, "Связи обновлены."));
    EXPECT_THAT(Column(MainGrid(), "Абонент"), Not(Contains("")));
}

TEST_P(DeskFrame, TheJournalRollsAnImportBack)
{
    Db().Run("INSERT INTO [operation] ([Id], [UserId], [Name], [TimeStarted]) VALUES (7, 1, 'Импорт SMDR', '2026-03-02 "
             "10:15:00');"
             "UPDATE [pbx_call] SET [OperationId] = 7 WHERE [Ext] = '201'");
    Start();
    Choose("Журнал операций");
    SaveScreenshot(Frame(), "desk-journal");

    m_boxes.Answer(QMessageBox::Yes);
    OnDialog<CConfirmBox>([](CConfirmBox& box) { Click(box, "Да"); });
    ChooseInContextMenu("Откатить операцию");

    EXPECT_THAT(m_boxes.Take(), SizeIs(1));
    EXPECT_THAT(Column(MainGrid(), "Операция"), IsEmpty());
    EXPECT_EQ(Stored("SELECT COUNT(*), MIN([Ext]) FROM [pbx_call]"), "3|202");
}

TEST_P(DeskFrame, TheToolsWorkOnWhatTheFrameShows)
{
    Db().Run("UPDATE [pbx_call] SET [Trunk] = [Ext], [CallDate] = '2024-05-15'");
    Start();
    Frame().Query().SetExt("202");
    OnDialog<GraphDialog>([](QDialog& graph) {
        const auto charts = graph.findChild<GraphView*>()->Profiles();
        ASSERT_THAT(charts, SizeIs(4));
        EXPECT_EQ(charts[0].name, "Линия 202");
    });
    Choose("График загруженности линий");

    OnDialog<CopyOperatorDialog>([](QDialog&) {});
    Choose("Копировать оператора...");
    OnDialog<ClearCallsDialog>([](QDialog& dialog) { Click(dialog, "OK"); });
    Choose("Очистить...");
    EXPECT_THAT(Column(MainGrid(), "Внутр."), IsEmpty());
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM [pbx_call]"), "0");

    bool closed = false;
    OnDialog<BillImportDialog>([&](QDialog& dialog) { closed = dialog.close(); });
    Choose("Импорт мобильного трафика");
    EXPECT_TRUE(WaitUntil([&] { return closed; }));
}

TEST_P(DeskFrame, FindsAgainFromTheMenuAndWithF3)
{
    Start();
    const grid::COGGrid& calls = *MainGrid().Grid();
    const auto found = [&] {
        const QModelIndex cell = calls.currentIndex();
        return calls.model()->headerData(cell.column(), Qt::Horizontal).toString() + ' ' + cell.data().toString();
    };
    OnDialog([](QDialog& dialog) {
        Type(dialog, "text", "601");
        Click(dialog, "Найти");
    });
    Choose("Поиск...");
    EXPECT_EQ(found(), "Внутр. 601");

    Choose("Найти далее");
    EXPECT_EQ(found(), "Телефон 7770601");
    QTest::keyClick(MainGrid().Grid(), Qt::Key_F3);
    EXPECT_EQ(found(), "Внутр. 601");
}

TEST_P(DeskFrame, WarnsOnlyWhenCallsAreCutOff)
{
    Start();
    Frame().Environment().Profile().SetSection("Main");
    Frame().Environment().Profile().SetParam("MaxRowCount", 6);
    Start();
    EXPECT_THAT(m_boxes.Take(), IsEmpty());

    Db().Run("INSERT INTO [pbx_call] ([Ext], [CallDate]) VALUES ('601', '2020-01-01')");
    Choose("Обновить");
    EXPECT_THAT(m_boxes.Take().filter("только первые 6."), SizeIs(1));
    EXPECT_THAT(Column(MainGrid(), "Внутр."), SizeIs(6));
    EXPECT_TRUE(Totals().startsWith("Кол-во: 7;"));

    Choose("Группировать");
    Choose("Обновить");
    Choose("Снять группировку");
    Choose("Сортировать по убыванию");
    EXPECT_THAT(m_boxes.Take(), IsEmpty()) << "the same cut list, grouped or in another order";

    Start();
    EXPECT_THAT(m_boxes.Take().filter("только первые 6."), SizeIs(1));
}

TEST_P(DeskFrame, ClosingTheCallsEndsTheGroupingAndTheirCommands)
{
    m_config.showsCost = false;
    m_config.omittedCommands = {Command::OperationsJournal};
    Start();
    EXPECT_EQ(Totals(), "Кол-во: 6; Время: 01:03:42");
    Choose("Группировать");

    Frame().Documents().closeAllSubWindows();
    EXPECT_FALSE(Frame().Query().IsGrouped());
    for (const char* absent :
         {"Копировать", "Группировать", "Обновить связи...", "Журнал операций", "График загруженности линий"})
        EXPECT_THAT(MenuItems(), Not(Contains(absent)));
    EXPECT_THAT(MenuItems(), Contains("Сделать копию оператора..."));

    Choose("Звонки");
    EXPECT_THAT(Column(MainGrid(), "Внутр."), SizeIs(6));
}

TEST_P(DeskFrame, ReopensWhereAndAsItWasClosed)
{
    const QRect place(30, 40, 790, 590);
    Start();
    Frame().setGeometry(place);
    MainGrid().Grid()->setColumnWidth(1, 222);
    Frame().showMaximized();

    Start();
    EXPECT_TRUE(Frame().isMaximized());
    EXPECT_EQ(Frame().Environment().Placement().normal, place);
    EXPECT_EQ(MainGrid().Grid()->columnWidth(1), 222);
}

} // namespace
} // namespace velmora::desk

#include "MainFrameTest.moc"
