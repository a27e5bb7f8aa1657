#include "ParserRig.h"
#include "tools/pipeline/books/VLMRefbookManager.h"
#include "tools/pipeline/parsers/VLMOperatorBillParser.h"

namespace velmora::test {
namespace {

using testing::ElementsAre;

class BillParser : public testing::Test
{
protected:
    BillParser()
    {
        installation.Db().Run("INSERT INTO [mobile_no] ([Id], [AbonentId], [MobileNumber]) "
                              "VALUES (1, 11, '380501111111'), (2, 22, '380502222222'), (3, NULL, '380503333333')");
    }

    void UseTemplate(const QString& name)
    {
        objects.CreateProfile(installation.DataDir() + "ini/operator/" + name + ".ini");
    }

    QStringList Parse(const QStringList& lines)
    {
        VLMOperatorBillParser parser(objects);
        parser.AddChildProcessor(out);
        QStringList summaries;
        for (const QString& line : lines)
        {
            VLMCall call{.rawString = line};
            parser.ProcessCall(call);
            summaries.append(Summary(call));
            if (call.isMobile)
                summaries.last() += QString("|%1|%2/%3").arg(call.cost).arg(call.abonentId).arg(call.mobileNoId);
        }
        return summaries;
    }

    TestInstallation installation;
    RecordingLog log;
    CallRecorder out;
    VLMDevice device;
    VLMRefbookManager books;
    VLMObjectManager objects{log, device, &books};
};

TEST_F(BillParser, ChargesEachSectionToItsSubscriberOrToNobody)
{
    UseTemplate("Счет по разделам");
    const QString call = "26.12.2026 09:41:07 Исходящий     +380441234567    Киев                 00:02:25 1 003,75";
    const QString sms = "26.12.2026 09:50:00 Входящее SMS  +380671234567    Роуминг              00:00:01     0,50";

    EXPECT_THAT(Parse({call, "Абонент: +380501111111 (Иванов)", "Дата       Время", call, "Абонент:", call,
                       "Абонент: 380502222222", sms, "Абонент: 380509999999", call}),
                ElementsAre("error", "comment", "comment",
                            "26.12.2026 09:41:07|out|0|||+380441234567|0|145|1003.75|11/1", "comment", "error",
                            "comment", "26.12.2026 09:50:00|in|4|||+380671234567|0|0|0.5|22/2", "comment", "error"));
    EXPECT_EQ(out.Calls()[3].operatorsDestination, "Киев");
    EXPECT_THAT(log.Lines(), ElementsAre("Парсер: Ошибка определения номера абонента.",
                                         "Парсер: Мобильный номер '380509999999' не найден в базе данных"));
}

TEST_F(BillParser, ReadsTheSubscriberFromEachLine)
{
    UseTemplate("Счет с номером в строке");
    const QString rest = ";26.12.2026;09:41:07;Исх;Роуминг;+380441234567;Киев;145;3,75;3,13";

    EXPECT_THAT(
        Parse({"380501111111" + rest, "Итого;3,75", "1" + rest, "1" + rest, "380502222222" + rest.chopped(5)}),
        ElementsAre("26.12.2026 09:41:07|out|7|||+380441234567|0|145|3.75|11/1", "comment", "error", "error", "error"));
    EXPECT_EQ(out.Calls()[0].cost2, 3.13);
    EXPECT_THAT(log.Lines(), ElementsAre("Парсер: Мобильный номер '1' не найден в базе данных",
                                         "Парсер: Ошибка получения поля 'Стоимость2'"));
}

TEST_F(BillParser, KeepsTheCallsOfANumberThatNobodyHolds)
{
    UseTemplate("Счет с номером в строке");
    EXPECT_THAT(Parse({"380503333333;26.12.2026;09:41:07;Исх;Звонок;+380441234567;Киев;145;3,75;3,13"}),
                ElementsAre("26.12.2026 09:41:07|out|0|||+380441234567|0|145|3.75|0/3"));
}

TEST_F(BillParser, RefusesABillByTrunks)
{
    objects.profile.SetSection("Main");
    objects.profile.SetParam("Type", "trunk");
    EXPECT_EQ(ThrownText([&] { Parse({}); }), "Тип счета 'TRUNK' не поддерживается.");
}

} // namespace
} // namespace velmora::test
