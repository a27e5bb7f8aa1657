#include "tools/exchange/data/ui/ImportDialog.h"

#include "../calls/ImportWindow.h"
#include "common/CodePage.h"
#include "common/Files.h"
#include "support/DatabaseTest.h"
#include "support/DirectWorker.h"
#include "tools/exchange/data/DataImport.h"

#include <QLineEdit>

namespace velmora::test {
namespace {

using testing::ElementsAre;

/// Zones of the carrier whose name the last row gives.
QByteArray ZoneFile(const QString& lastCarrier)
{
    QString text = "<Velmora::Ver 2.81>\r\n<table>\r\nenterprise\r\n<Склад\tNULL\tNULL>\r\n<endtable>\r\n"
                   "<table>\r\nzone\r\n";
    for (int zone = 1; zone <= 20; ++zone)
        text += QString("<Ростелеком\tЗона %1\tNULL>\r\n").arg(zone);
    text += "<" + lastCarrier + "\tПоследняя\tNULL>\r\n<endtable>\r\n";
    return ToAnsi(text);
}

class ImportDialogTest : public DatabaseTest
{
protected:
    qint64 Rows() const
    {
        return Db().ScalarInt("SELECT (SELECT COUNT(*) FROM [zone]) + (SELECT COUNT(*) FROM [enterprise]) + "
                              "(SELECT COUNT(*) FROM [operation])");
    }
};
VLM_ON_BOTH_ENGINES(ImportDialogTest);

TEST_P(ImportDialogTest, AnUnknownCarrierInTheLastRowChangesNothingAndTheCorrectedFileImports)
{
    const QString path = Installation().TempPath("zones.VLM");
    WriteFile(path, ZoneFile("Неизвестный"));
    const qint64 before = Rows();

    MessageBoxes boxes;
    ImportDialog dialog(1);
    Find<QLineEdit>(dialog, "fileName").setText(path);
    EXPECT_THAT(RunImport(dialog, boxes), ElementsAre("Не найден оператор 'Неизвестный'"));
    EXPECT_EQ(Rows(), before);
    EXPECT_TRUE(Find<QPushButton>(dialog, "startButton").isEnabled());

    WriteFile(path, ZoneFile("Ростелеком"));
    EXPECT_THAT(RunImport(dialog, boxes), ElementsAre("Импорт завершен."));
    EXPECT_EQ(Rows(), before + 21 + 1 + 1);
    EXPECT_FALSE(Find<QPushButton>(dialog, "startButton").isEnabled());
}

TEST_P(ImportDialogTest, AStopMidwayChangesNothing)
{
    const QString path = Installation().TempPath("zones.vlm");
    WriteFile(path, ZoneFile("Ростелеком"));
    const qint64 before = Rows();
    DirectWorker worker;
    worker.stopAfter = 15;
    EXPECT_THROW(ImportData({.fileName = path, .userId = 1}, worker), WorkStopped);
    EXPECT_EQ(Rows(), before);
}

TEST_P(ImportDialogTest, TellsTheLastLineWhenTheDatabaseFails)
{
    const QString path = Installation().TempPath("zones.vlm");
    WriteFile(path, ZoneFile("Ростелеком"));
    Db().Run("DELETE FROM [sys_proc] WHERE [Name] = 'p_ins_zone'");
    Db().ForgetProcedures();
    DirectWorker worker;
    const QString failure = ThrownText([&] { ImportData({.fileName = path, .userId = 1}, worker); });
    EXPECT_THAT(failure.toStdString(), testing::HasSubstr("Последняя строка:\nzone"));
}

TEST_P(ImportDialogTest, RefusesAMissingFileAndAForeignOneAsNoDataFile)
{
    const QString foreign = Installation().TempPath("notes.vlm");
    WriteFile(foreign, "<Velmora 2.81>\r\n");
    DirectWorker worker;
    for (const QString& path : {Installation().TempPath("missing.vlm"), foreign})
        EXPECT_THROW(ImportData({.fileName = path, .userId = 1}, worker), WrongFileType) << path.toStdString();
    EXPECT_EQ(Db().ScalarInt("SELECT COUNT(*) FROM [operation]"), 0);
}

TEST(ImportDialogChoice, TakesWorkbooksByTheirExtensionAlone)
{
    for (const auto& [path, isWorkbook] : {std::pair{"/data/xls/codes.vlm", false},
                                           {"/data/codes.XLS", true},
                                           {"/data/codes.xlsx", true},
                                           {"/data/codes.xls.vlm", false}})
        EXPECT_EQ(IsWorkbookFile(path), isWorkbook) << path;
}

} // namespace
} // namespace velmora::test
