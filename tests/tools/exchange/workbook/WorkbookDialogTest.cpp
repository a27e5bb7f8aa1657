#include "../calls/ImportWindow.h"
#include "support/TestInstallation.h"
#include "tools/exchange/data/ui/ImportDialog.h"
#include "tools/exchange/workbook/WorkbookImport.h"

#include <QLineEdit>

#include <gmock/gmock.h>

namespace velmora::test {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

TEST(WorkbookDialog, ImportsAWorkbookAfterRefusingADamagedOne)
{
    const TestInstallation installation;
    QFile source(SourcePath("tests/support/workbooks/abonent.xls"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray workbook = source.readAll();
    // The extension decides, in any case.
    const QString path = installation.TempPath("Абоненты.XLS");
    WriteFile(path, workbook.left(workbook.size() / 2));

    MessageBoxes boxes;
    ImportDialog dialog(1, std::make_shared<WorkbookImport>());
    Find<QLineEdit>(dialog, "fileName").setText(path);
    const QStringList failure = RunImport(dialog, boxes);
    ASSERT_EQ(failure.size(), 1);
    EXPECT_THAT(failure[0].toStdString(), StartsWith(QString("Ошибка открытия файла '%1'").arg(path).toStdString()));
    EXPECT_EQ(installation.Db().ScalarInt("SELECT COUNT(*) FROM [ext]"), 0);

    WriteFile(path, workbook);
    EXPECT_THAT(RunImport(dialog, boxes), ElementsAre("Импорт завершен."));
    EXPECT_EQ(installation.Db().ScalarInt("SELECT COUNT(*) FROM [ext]"), 4);
}

} // namespace
} // namespace velmora::test
