#include "tools/exchange/calls/BillImport.h"

#include "ImportWindow.h"
#include "common/TextFile.h"
#include "support/DatabaseTest.h"
#include "support/DirectWorker.h"
#include "tools/exchange/calls/ui/BillImportDialog.h"
#include "tools/pipeline/Recorders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

namespace velmora::test {
namespace {

using testing::ElementsAre;

class BillImport : public DatabaseTest
{
protected:
    void SetUp() override
    {
        Db().Run(
            "INSERT INTO [mobile_no] ([AbonentId], [MobileNumber]) VALUES (11, '79161111111'), (22, '79162222222')");
        CTextFile(m_request.fileName, CTextFile::Mode::Rewrite)
            .Write(u"Абонент;Дата;Время;Тип;Услуга;Номер;Направление;Секунд;Сумма;Сумма без НДС\r\n"
                   "79161111111;14.05.2024;09:00:00;Исх;Звонок;+78121234567;Петербург;145;3,75;3,13\r\n"
                   "79161111111;14.05.2024;09:10:00;Исх;SMS;+79031234567;Россия;0;1,50;1,25\r\n"
                   "79169999999;14.05.2024;09:20:00;Исх;Звонок;+78121234567;Петербург;60;9,00;7,50\r\n"
                   "79169999999;14.05.2024;09:30:00;Исх;Звонок;+78121234567;Петербург;60;9,00;7,50\r\n"
                   "79162222222;14.05.2024;09:40:00;Вх;Звонок;+74951234567;Москва;30;0,00;0,00\r\n");
    }

    /// "subscriber:number=cost"
    QStringList Calls() const
    {
        QStringList calls;
        for (const DbRecordset& row : Db().OpenRecordset("SELECT * FROM [mobile_call] ORDER BY [CallTime]"))
            calls << QString("%1:%2=%3")
                         .arg(row.GetInt("AbonentId"))
                         .arg(row.GetString("PhoneNumber"))
                         .arg(row.GetDouble("Cost"));
        return calls;
    }

    BillImportRequest m_request{1, Installation().TempPath("bill.csv"), "Счет с номером в строке"};
};
VLM_ON_BOTH_ENGINES(BillImport);

TEST_P(BillImport, ChargesTheKnownNumbersAndReportsTheUnknownOneOnce)
{
    MessageBoxes boxes;
    BillImportDialog dialog(1);
    dialog.show();
    Type(dialog, "fileName", m_request.fileName);
    Choose(dialog, "format", m_request.format);
    Click(dialog, "Сохранять SMS");

    EXPECT_THAT(RunImport(dialog, boxes), ElementsAre("Импорт завершен."));
    EXPECT_THAT(Calls(), ElementsAre("11:1234567=3.75", "22:1234567=0"));
    EXPECT_EQ(Db().Scalar("SELECT MIN([Name]) FROM [operation] o JOIN [mobile_call] c ON c.[OperationId] = o.[Id] "
                          "WHERE [TimeFinished] IS NOT NULL"),
              DbValue("Импорт мобильного трафика: " + m_request.fileName));
    const auto& protocol = *dialog.findChild<QPlainTextEdit*>();
    EXPECT_TRUE(WaitUntil([&] { return !protocol.toPlainText().isEmpty(); }));
    EXPECT_EQ(protocol.toPlainText().count("Мобильный номер '79169999999' не найден"), 1);
    SaveScreenshot(dialog, "bill-import");

    Click(dialog, "Закрыть");
    const BillImportDialog again(1);
    EXPECT_FALSE(Find<QCheckBox>(again, "saveSms").isChecked());
    EXPECT_TRUE(Find<QCheckBox>(again, "saveMms").isChecked());
    EXPECT_EQ(Find<QComboBox>(again, "format").currentText(), m_request.format);
}

TEST_P(BillImport, AnImportThatDoesNotEndLeavesNothingToBeDoubled)
{
    RecordingLog log;
    DirectWorker worker;
    const auto failure = [&](const QString& format) {
        return ThrownText([&] { ImportBill({1, m_request.fileName, format}, worker, log); });
    };

    EXPECT_EQ(failure("Нет такого"), "Ошибка инициализации профайла.");
    WriteFile(BillTemplateDir() + "По транкам.ini", "[Main]\nType = TRUNK\n");
    EXPECT_TRUE(failure("По транкам").startsWith("Ошибка инициализации парсера."));

    Db().Run("CREATE UNIQUE INDEX [one_call_each] ON [mobile_call] ([AbonentId])");
    EXPECT_TRUE(failure(m_request.format).startsWith("Не все звонки удалось сохранить"));
    Db().Run("DROP INDEX [one_call_each]");

    worker.stopAfter = 1;
    EXPECT_THROW(ImportBill(m_request, worker, log), WorkStopped);

    worker = {};
    ImportBill(m_request, worker, log);
    EXPECT_THAT(Calls(), testing::SizeIs(3));
    EXPECT_EQ(Db().ScalarInt("SELECT COUNT(*) FROM [operation]"), 1);
}

} // namespace
} // namespace velmora::test
