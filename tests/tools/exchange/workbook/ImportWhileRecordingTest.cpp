#include "desk/frame/MdLinkDeleter.h"
#include "support/CallServerRig.h"
#include "support/DatabaseTest.h"
#include "support/DirectWorker.h"
#include "tools/exchange/calls/SmdrImport.h"
#include "tools/exchange/data/DataImport.h"
#include "tools/exchange/workbook/WorkbookImport.h"
#include "tools/pipeline/Recorders.h"

namespace velmora::test {
namespace {

class ImportWhileRecording : public DatabaseTest
{};

/// Answers every question of a deletion with "delete what refers to it, for all".
class DeleteEverythingLinked : public desk::IDeletionPrompts
{
public:
    desk::LinkAnswer Ask(const desk::LinkQuestion& /*question*/) override
    {
        return {.action = desk::LinkAction::DeleteLinked, .applyToAll = true};
    }
    bool ContinueAfter(const QString& error) override
    {
        ADD_FAILURE() << error.toStdString();
        return false;
    }
};
VLM_ON_BOTH_ENGINES(ImportWhileRecording);

TEST_P(ImportWhileRecording, BooksFromWorkbooksThenAnSmdrFolderWhileTheServerStoresCalls)
{
    // The workbooks name their exchange "АТС": here it is one that prints plain lines.
    Db().Run("UPDATE [device] SET [Name] = 'Старая АТС'");
    RemoveShippedConnection();
    const VLMDevice office = AddPlainExchange("АТС");
    for (const char* workbook : {"abonent.xls", "tel_code.xls", "tariff.xlsx"})
    {
        DirectWorker worker;
        ImportData({.fileName = SourcePath(QString("tests/support/workbooks/") + workbook),
                    .userId = 1,
                    .workbooks = std::make_shared<WorkbookImport>()},
                   worker);
    }
    // The carrier of the workbook's tariffs prices the calls; its tax rate is no part of a workbook.
    Db().Run("UPDATE [operator] SET [Default] = CASE WHEN [Name] = 'Межгород' THEN 1 ELSE 0 END");
    Db().Run("INSERT INTO [vat] ([OperatorId], [DateFrom], [Vat]) "
             "SELECT [Id], @From, 20 FROM [operator] WHERE [Name] = 'Межгород'",
             {{"@From", *MakeDateTime(2020, 1, 1)}});

    // The server stores its file a batch at a time, several batches of it.
    constexpr int Received = 3 * HeldLines::MaxCount, Imported = 3'000;
    const VLMDevice line = AddFolderConnection("Каталог");
    const auto count = [&](const VLMDevice& device) {
        return Db().ScalarInt("SELECT COUNT(*) FROM [pbx_call] WHERE [DeviceId] = @Id", {{"@Id", device.id}});
    };
    // Calls of ext 101, who is Иванов Иван in the workbook.
    WriteFile(Installation().TempPath("smdr/day1.txt"), PlainLines(0, Imported / 2));
    WriteFile(Installation().TempPath("smdr/more/day2.txt"), PlainLines(Imported / 2, Imported / 2));

    RunningService server;
    DropFile("calls.txt", PlainLines(0, Received));
    ASSERT_TRUE(WaitUntil([&] { return count(line) > 0; }));

    const qint64 receivedBefore = count(line);
    DirectWorker worker;
    RecordingLog log;
    CallRecorder last;
    // Once the import has stored its first calls, the server stores more before the import goes on.
    last.onCall = [&](const VLMCall&) {
        if (last.calls.size() == 1)
        {
            EXPECT_TRUE(WaitUntil([&] { return count(line) > receivedBefore; }));
        }
    };
    ImportSmdr(
        {.userId = 1, .deviceId = office.id, .mode = SmdrImportMode::Folder, .path = Installation().TempPath("smdr")},
        worker, log, last);
    const qint64 receivedAfter = count(line);
    EXPECT_LT(receivedBefore, receivedAfter) << "the server went on storing during the import";
    EXPECT_LT(receivedAfter, Received) << "the server was still storing when the import had ended";

    ASSERT_TRUE(WaitUntil([&] { return count(line) == Received; }, 5min));
    EXPECT_EQ(count(office), Imported);
    ASSERT_EQ(last.calls.size(), size_t(Imported));
    EXPECT_TRUE(std::ranges::all_of(last.calls, [](const VLMCall& call) { return call.errors.empty(); }));
    EXPECT_EQ(Db().ScalarInt("SELECT COUNT(*) FROM [pbx_call] c JOIN [abonent] a ON a.[Id] = c.[AbonentId] "
                             "WHERE c.[DeviceId] = @Id AND a.[Name] = 'Иванов Иван' AND c.[Cost] > 0",
                             {{"@Id", office.id}}),
              Imported);

    // Rolling the import back through the journal takes its calls, and no call that the server stored.
    const int operationId =
        int(Db().ScalarInt("SELECT MAX([OperationId]) FROM [pbx_call] WHERE [DeviceId] = @Id", {{"@Id", office.id}}));
    ASSERT_GT(operationId, 0);
    DeleteEverythingLinked prompts;
    desk::CMdLinkDeleter deleter(Db(), prompts);
    deleter.Begin("operation", "p_del_operation");
    EXPECT_EQ(deleter.DeleteRecord(operationId), grid::DeleteOutcome::Deleted);
    deleter.Clear();
    EXPECT_EQ(count(office), 0);
    EXPECT_EQ(count(line), Received);
}

} // namespace
} // namespace velmora::test
