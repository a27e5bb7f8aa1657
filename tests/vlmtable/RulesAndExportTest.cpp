#include "GridFixture.h"
#include "common/Files.h"
#include "support/Support.h"
#include "support/ui/Widgets.h"
#include "vlmtable/ui/ColorButton.h"
#include "vlmtable/ui/ExportCsvDlg.h"
#include "vlmtable/ui/GridHeader.h"
#include "vlmtable/ui/GridRuleDlg.h"
#include "vlmtable/ui/GridRulesDlg.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QUrl>

namespace velmora::grid {
namespace {

using test::Find;
using test::OnDialog;
using testing::ElementsAre;

/// Stands in for the desktop's spreadsheet.
class OpenedFiles : public QObject
{
    Q_OBJECT

public:
    OpenedFiles() { QDesktopServices::setUrlHandler("file", this, "Open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler("file"); }

    Q_INVOKABLE void Open(const QUrl& url) { paths << url.toLocalFile(); }

    QStringList paths;
};

class RulesAndExport : public GridFixture
{
protected:
    enum Column
    {
        CallDate = 1,
        CountryName,
        Count,
        TalkCost,
        Kind,
    };

    static void AddRule(QDialog& rules, const QString& field, const QString& condition, const QString& value,
                        QColor back)
    {
        OnDialog<CGridRuleDlg>([=](CGridRuleDlg& dialog) {
            Find<QComboBox>(dialog, "field").setCurrentText(field);
            Find<QComboBox>(dialog, "condition").setCurrentText(condition);
            if (auto& list = Find<QComboBox>(dialog, "valueList"); list.isVisible())
                list.setCurrentText(value);
            else
                test::Type(dialog, "valueText", value);
            test::Click(dialog, "useBackColor");
            Find<ColorButton>(dialog, "backColor").SetColor(back);
            test::SaveScreenshot(dialog, "grid-rule");
            test::Click(dialog, "OK");
        });
        test::Click(rules, "Добавить");
    }

    /// The colour of each row's date, the cursor's own cell being the one that shows it in the current row.
    static QStringList Backgrounds(COGGrid* grid)
    {
        grid->MoveTo(0, CallDate);
        QStringList colors;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
        {
            const QVariant color = grid->model()->index(row, CallDate).data(Qt::BackgroundRole);
            colors << (color.isValid() ? color.value<QColor>().name() : "");
        }
        return colors;
    }

    OpenedFiles m_opened;
};
VLM_ON_BOTH_ENGINES(RulesAndExport);

TEST_P(RulesAndExport, RulesLayoutAndExportChoicesComeBack)
{
    COGGrid* grid = Open("talk", {AllTalks});
    grid->MoveTo(0, TalkCost);
    GridDoCommand(grid, GridCommand::SortDescending);
    OnDialog<CGridRulesDlg>([](CGridRulesDlg& dialog) {
        AddRule(dialog, "Стоимость", ">", "100", "#ffc0a0");
        test::Click(dialog, "OK");
    });
    EXPECT_TRUE(GridDoCommand(grid, GridCommand::ColorRules));
    grid->Header().resizeSection(CountryName, 222);
    grid->Header().moveSection(Kind, 1);
    grid->Header().hideSection(CallDate);

    const QString csv = Installation().TempPath(QString(120, u'я') + ".csv");
    OnDialog<CExportCsvDlg>([&](CExportCsvDlg& dialog) {
        Find<QListWidget>(dialog, "fields").findItems("Count", Qt::MatchExactly).first()->setCheckState(Qt::Unchecked);
        test::SaveScreenshot(dialog, "grid-export");
        test::ChooseFile(csv);
        test::Click(dialog, "OK");
    });
    GridDoCommand(grid, GridCommand::ExportCsv);
    EXPECT_EQ(ReadWholeFile(csv), "\uFEFF\"Вид\";\"Страна\";\"Стоимость\"\r\n"
                                  "\"Склад\";\"\";\"300,00\"\r\n"
                                  "\"Склад\";\"Чехия\";\"150,25\"\r\n"
                                  "\"Магазин\";\"австрия\";\"40,00\"\r\n"
                                  "\"\";\"Россия; \"\"юг\"\"\";\"\"\r\n");
    EXPECT_TRUE(GridSaveParam(grid));

    COGGrid* reopened = Open("talk", {AllTalks});
    test::SaveScreenshot(m_window, "grid-read-only");
    EXPECT_THAT(reopened->Header().ShownColumns(), ElementsAre(Kind, CountryName, Count, TalkCost));
    EXPECT_EQ(reopened->columnWidth(CountryName), 222);
    EXPECT_THAT(Backgrounds(reopened), ElementsAre("#ffc0a0", "", "", "#ffc0a0"));

    // Neither a cancelled nor a failed export opens the earlier file.
    OnDialog<CExportCsvDlg>([&](CExportCsvDlg& dialog) {
        EXPECT_EQ(Find<QListWidget>(dialog, "fields").item(2)->checkState(), Qt::Unchecked);
        OnDialog<QFileDialog>([&](QFileDialog& save) { EXPECT_THAT(save.selectedFiles(), ElementsAre(csv)); });
        test::Click(dialog, "OK");
    });
    GridDoCommand(reopened, GridCommand::ExportCsv);
    OnDialog<CExportCsvDlg>([](CExportCsvDlg& dialog) {
        test::ChooseFile("/proc/calls.csv");
        test::Click(dialog, "OK");
    });
    GridDoCommand(reopened, GridCommand::ExportCsv);
    EXPECT_THAT(m_boxes.Take(), ElementsAre("Ошибка при создании файла."));
    EXPECT_THAT(m_opened.paths, ElementsAre(csv));
}

TEST_P(RulesAndExport, RulesKeepTheirOrderAndTheirValuesThroughEditing)
{
    COGGrid* grid = Open("talk", {AllTalks});
    OnDialog<CGridRulesDlg>([](CGridRulesDlg& dialog) {
        AddRule(dialog, "Вид", "=", "Склад", "#a0c0ff");
        AddRule(dialog, "Дата", "=", "01.12.2026", "#ffff80");
        AddRule(dialog, "Дата", "=", "01.12.2026", "#000000");
        EXPECT_EQ(Find<QListWidget>(dialog, "rules").count(), 2);
        test::Click(dialog, "Вверх");
        for (const int rule : {0, 1})
        {
            Find<QListWidget>(dialog, "rules").setCurrentRow(rule);
            OnDialog<CGridRuleDlg>([](CGridRuleDlg& editor) { test::Click(editor, "OK"); });
            test::Click(dialog, "Редактировать");
        }
        OnDialog<CGridRuleDlg>([](CGridRuleDlg& editor) { test::Click(editor, "useBackColor"); });
        test::Click(dialog, "Редактировать");
        test::SaveScreenshot(dialog, "grid-rules");
        test::Click(dialog, "OK");
    });
    GridDoCommand(grid, GridCommand::ColorRules);
    OnDialog<CGridRulesDlg>([](CGridRulesDlg& dialog) { test::Click(dialog, "Удалить"); });
    EXPECT_FALSE(GridDoCommand(grid, GridCommand::ColorRules));
    EXPECT_THAT(Backgrounds(grid), ElementsAre("#a0c0ff", "#ffff80", "", "#a0c0ff"));

    GridRequery(grid, "SELECT [Id], [CallDate] FROM [talk] ORDER BY [Id]");
    EXPECT_THAT(Backgrounds(grid), ElementsAre("#ffff80", "#ffff80", "", "")) << "a rule's column is gone";
}

TEST_P(RulesAndExport, DamagedFilesFallBackToTheMetadata)
{
    for (const char* name : {"talk2.grd", "talk2.gpr"})
        test::WriteFile(UserFile(name), "\xFF\xFF\xFF\x7F[{");
    COGGrid* grid = Open("talk", {AllTalks});
    EXPECT_EQ(grid->columnWidth(CountryName), 140);
    EXPECT_THAT(grid->Header().ShownColumns(), ElementsAre(CallDate, CountryName, Count, TalkCost, Kind));

    EXPECT_TRUE(GridSaveParam(grid));
    EXPECT_EQ(ReadWholeFile(UserFile("talk2.gpr")), QByteArray(4, 0));
}

} // namespace
} // namespace velmora::grid

#include "RulesAndExportTest.moc"
