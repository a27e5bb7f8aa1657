#include "Bench.h"
#include "common/Exception.h"
#include "common/db/DbHelper.h"
#include "common/db/DbTransaction.h"
#include "common/db/SqlDialect.h"
#include "common/db/SqlText.h"
#include "demo/office/OfficeBooks.h"
#include "desk/frame/DeskEnvironment.h"
#include "desk/frame/MdLinkDeleter.h"
#include "desk/frame/ui/DeskConfig.h"
#include "desk/frame/ui/DocumentArea.h"
#include "desk/frame/ui/DocumentFrame.h"
#include "desk/frame/ui/GridWindow.h"
#include "desk/frame/ui/MainFrame.h"
#include "support/Support.h"
#include "support/TestInstallation.h"
#include "vlmtable/ui/OGGrid.h"

#include <QApplication>
#include <QTimer>

namespace velmora::bench {

namespace {

using namespace desk;

constexpr int Days = 1000;
constexpr int CallsPerDay = 1000;
constexpr int ImportedDays = 100;

class DeleteAll : public IDeletionPrompts
{
    LinkAnswer Ask(const LinkQuestion&) override { return {LinkAction::DeleteLinked, true}; }
    bool ContinueAfter(const QString& error) override { throw VLMCommonException(error); }
};

/// The calls from 1 January 2024 on. The first days are an import's, and every tenth call is to a number of the phone
/// book, but not linked to it yet. Each call is stored with its kopecks, as the writer stores it: counting them
/// afterwards would leave PostgreSQL a second, dead copy of every call and of its index entries, which the window's
/// statements and the rollback would then read past.
void AddCalls(DbConnection& db)
{
    demo::AddOffice(db);
    db.Run("UPDATE [settings] SET [InitialSetupIsDone] = 1; INSERT INTO [operation] ([Id]) VALUES (1)");

    DbTransaction transaction(db);
    db.Run("CREATE TEMP TABLE [slot] ([Number] INTEGER, [Time] " + db.Dialect().ColumnType(u"TIME") + ")");
    for (int number = 0; number < CallsPerDay; ++number)
        db.Run("INSERT INTO [slot] VALUES (@Number, @Time)",
               {{"@Number", number}, {"@Time", TimeOfDay{8h + number * 30s}}});
    db.Run(R"(
        INSERT INTO [phonebook_phone] ([PhonebookId], [Country_code], [Phone])
        SELECT (SELECT MIN([Id]) FROM [phonebook]), [Full_code], '555' || (1000 + [Number])
        FROM [slot] JOIN [tel_code] ON [tel_code].[Id] = 1 + [Number] % 300
        WHERE [Number] % 10 = 0)");

    const QString callsOfDay = R"(
        INSERT INTO [pbx_call] ([CallDate], [OperationId], [CallTime], [DeviceId], [Ext], [AbonentId], [Trunk], [OperatorId],
                                [TelCodeId], [PhoneNumber], [Duration], [Cost], [CostKopecks], [CallDirectionId])
        SELECT %1, CAST(@Operation AS INTEGER), [Time], 1, [Ext], [AbonentId], '01', 1,
               1 + [Number] % 300, '555' || (1000 + [Number]), [Number], [Number] / 100.0, %2, 2
        FROM [slot] JOIN [ext] ON [ext].[Id] = 1 + [Number] % 24
        ORDER BY [Number])";
    const QString kopecks = db.Dialect().Kopecks("([Number] / 100.0)");
    for (int day = 0; day < Days; ++day)
        db.Run(callsOfDay.arg(SqlLiteral(*MakeDateTime(2024, 1, 1) + days(day)), kopecks),
               {{"@Operation", IdOrNull(day < ImportedDays ? 1 : 0)}});
    transaction.Commit();
    db.Run("ANALYZE");
}

void MeasureGrouping(CMainFrame& frame, const QString& engine)
{
    CCallQuery& query = frame.Query();
    query.Reset();
    query.SetGroupColumn("Abonent");
    const double bare = Seconds([&] { DbGetConnection().OpenRecordset(query.GetSelectSql()); });
    query.SetGroupColumn({});

    IDocumentFrame& calls = *frame.Documents().Find(CallsCaption);
    const auto column = query.Catalogue().Find("Abonent") - query.Catalogue().Columns().data();
    calls.findChild<CGridWindow*>()->Grid()->MoveTo(0, static_cast<int>(column));
    const double grouping = Seconds([&] { calls.DoCommand(Command::Group); });
    Print(engine + "_grouping_s", grouping);
    Print(engine + "_grouping_ratio", grouping / bare);
}

void Measure(DbKind kind, const QString& engine)
{
    const test::TestInstallation installation(kind);
    AddCalls(installation.Db());

    const DeskConfig config = PbxDeskConfig();
    CDeskEnvironment environment;
    std::optional<CMainFrame> frame;
    const auto start = [&] {
        environment.Init(config.files);
        environment.Logon(environment.DbProfile(), ProgramAccess::Desktop, nullptr);
        frame.emplace(config, environment).show();
        if (!test::WaitUntil([&] { return frame->Documents().Find(CallsCaption); }))
            throw VLMCommonException("the calls did not open");
    };
    Print(engine + "_start_s", Seconds(start));

    CCallQuery& query = frame->Query();
    query.SetYear(2025);
    query.SetMonth(3);
    query.SetDepartment({3, "Отдел продаж"});
    Print(engine + "_department_month_s", Seconds([&] { query.NotifyListeners(); }));

    MeasureGrouping(*frame, engine);

    DbConnection& db = DbGetConnection();
    Print(engine + "_relinking_s",
          Seconds([&] { phonebook::RelinkAllCalls(db, config.relinking, environment.Dialing()); }));
    Print(engine + "_relinked_calls", static_cast<double>(db.ScalarInt("SELECT COUNT([PhonebookId]) FROM [pbx_call]")));

    DeleteAll prompts;
    CMdLinkDeleter deleter(db, prompts);
    deleter.Begin("operation", "p_del_operation");
    Print(engine + "_rollback_of_a_tenth_s", Seconds([&] { deleter.DeleteRecord(1); }));
}

void RunDesk()
{
    // The start warns that not all calls are shown.
    QTimer reader;
    reader.callOnTimeout([] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    reader.start(1ms);

    Measure(DbKind::Sqlite, "sqlite");
    Measure(DbKind::Postgres, "postgres");
}

const Case deskCase("desk", "the desktop on a million calls", RunDesk);

} // namespace

} // namespace velmora::bench
