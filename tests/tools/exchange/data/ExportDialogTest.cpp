#include "tools/exchange/data/ui/ExportDialog.h"

#include "common/CodePage.h"
#include "common/Files.h"
#include "support/DatabaseTest.h"
#include "support/DirectWorker.h"
#include "support/Support.h"
#include "support/ui/Dialogs.h"
#include "support/ui/Widgets.h"
#include "tools/exchange/data/DataImport.h"
#include "tools/exchange/data/ui/ExportParamsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace velmora::test {
namespace {

using testing::ElementsAre;

QStringList Names(const QListWidget& list)
{
    QStringList names;
    for (int row = 0; row < list.count(); ++row)
        names << list.item(row)->text();
    return names;
}

/// Presses "Экспорт", waits for the end of the job and gives the texts of the message boxes.
QStringList RunExport(ExportDialog& dialog, MessageBoxes& boxes)
{
    auto& start = Find<QPushButton>(dialog, "startButton");
    start.click();
    if (!WaitUntil([&] { return start.text() == "Экспорт"; }))
        throw std::runtime_error("the export did not end");
    return boxes.Take();
}

class ExportDialogTest : public DatabaseTest
{};
VLM_ON_BOTH_ENGINES(ExportDialogTest);

TEST_P(ExportDialogTest, WritesTheChosenCarrierAndAsksBeforeItReplacesAFile)
{
    MessageBoxes boxes;
    ExportDialog dialog;
    dialog.show();
    const QString path = Installation().TempPath("carrier.vlm");
    Find<QLineEdit>(dialog, "fileName").setText(path);
    for (const char* group : {"codes", "phonebook", "settings", "organisation", "security"})
        Find<QCheckBox>(dialog, group).setChecked(false);

    OnDialog<ExportParamsDialog>([](ExportParamsDialog& params) {
        auto& available = Find<QListWidget>(params, "available");
        auto& ok = *Find<QDialogButtonBox>(params, "buttons").button(QDialogButtonBox::Ok);
        Click(params, "returnAll");
        EXPECT_FALSE(ok.isEnabled());
        available.findItems("Укртелеком", Qt::MatchExactly).first()->setSelected(true);
        Click(params, "moveSelected");
        Find<QRadioButton>(params, "codesAndZones").setChecked(true);
        SaveScreenshot(params, "export-parameters");
        ASSERT_TRUE(ok.isEnabled());
        ok.click();
    });
    Click(dialog, "tariffParameters");
    OnDialog<ExportParamsDialog>([](ExportParamsDialog& params) {
        EXPECT_THAT(Names(Find<QListWidget>(params, "chosen")), ElementsAre("Укртелеком"));
        EXPECT_TRUE(Find<QRadioButton>(params, "codesAndZones").isChecked());
        params.reject();
    });
    Click(dialog, "tariffParameters");

    EXPECT_THAT(RunExport(dialog, boxes), ElementsAre("Экспорт завершен."));
    const QString text = FromAnsi(ReadWholeFile(path));
    EXPECT_TRUE(text.contains("<Укртелеком\t380\t-1\t"));
    EXPECT_FALSE(text.contains("Ростелеком"));
    EXPECT_FALSE(Find<QPushButton>(dialog, "startButton").isEnabled());
    SaveScreenshot(dialog, "export");

    ExportDialog again;
    Find<QLineEdit>(again, "fileName").setText(path);
    WriteFile(path, "old");
    boxes.Answer(QMessageBox::No);
    EXPECT_THAT(RunExport(again, boxes), ElementsAre("Файл уже существует, перезаписать?"));
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_TRUE(Find<QPushButton>(again, "startButton").isEnabled());
}

TEST_P(ExportDialogTest, AStoppedExportKeepsItsRowsSoFarAndTheyImport)
{
    const QString path = Installation().TempPath("stopped.vlm");
    DirectWorker worker;
    worker.stopAfter = 40;
    EXPECT_THROW(ExportData({.fileName = path, .groups = ExportGroup::Codes | ExportGroup::Tariffs}, worker),
                 WorkStopped);

    const QStringList lines = FromAnsi(ReadWholeFile(path)).split("\r\n", Qt::SkipEmptyParts);
    EXPECT_EQ(lines.count(u"<endtable>"), 2) << "user and operation";
    EXPECT_EQ(lines.count(u"<table>"), 3);
    // Forty rows: the user's, then codes up to the stop.
    ASSERT_EQ(lines.size() - 1 - lines.indexOf(u"tel_code"), 39);
    EXPECT_TRUE(lines.last().startsWith(u'<') && lines.last().endsWith(u'>'));

    DirectWorker importer;
    Db().Run("DELETE FROM [tel_code] WHERE [Full_code] LIKE '1%' OR [Full_code] LIKE '2%'");
    const qint64 before = Db().ScalarInt("SELECT COUNT(*) FROM [tel_code]");
    ImportData({.fileName = path, .userId = 1}, importer);
    EXPECT_GT(Db().ScalarInt("SELECT COUNT(*) FROM [tel_code]"), before);
    EXPECT_EQ(Db().ScalarInt("SELECT COUNT(*) FROM [operation]"), 1);
}

} // namespace
} // namespace velmora::test
