#pragma once

#include "common/db/DbConnection.h"
#include "setup/schema/CallKopecks.h"

#include <QList>

namespace velmora::test {

/// Two firms, two exchanges that both have a trunk "CO1", two contacts, and the calls 1 to 5 of 2023 and 2024.
inline void AddSampleCalls(DbConnection& db)
{
    db.Run(R"(
        INSERT INTO [enterprise] ([Id], [Name]) VALUES (100, 'Завод'), (101, 'Филиал');
        INSERT INTO [department] ([Id], [EnterpriseId], [Name]) VALUES
            (110, 100, 'Продажи'), (111, 100, 'Склад'), (112, 101, 'Дирекция');
        INSERT INTO [abonent] ([Id], [DepartmentId], [Name]) VALUES
            (120, 110, 'Борисов'), (121, 111, 'антонова'), (122, 112, 'Власов');
        INSERT INTO [device] ([Id], [Name]) VALUES (100, 'АТС филиала');
        INSERT INTO [trunk_group] ([Id], [DeviceId], [Name]) VALUES (130, 1, 'Городские'), (131, 100, 'Линии филиала');
        INSERT INTO [trunk] ([TrunkGroupId], [OperatorId], [Name], [LinePhoneNumber]) VALUES
            (130, 1, 'CO1', '2345600'), (130, 1, 'CO1', NULL), (131, 1, 'CO1', NULL), (130, NULL, 'CO2', NULL);
        INSERT INTO [tel_code] ([Id], [Country_code], [City_code], [Region_code], [Full_code], [CountryName], [CityName],
                                [RegionName]) VALUES
            (9000, '7', '3952', '', '73952', 'Россия', 'Иркутск', NULL),
            (9001, '49', '30', '5', '49305', 'Германия', 'Берлин', 'Центр');
        INSERT INTO [company] ([Id], [Name], [City]) VALUES (140, 'ООО Ромашка', 'Иркутск');
        INSERT INTO [phonebook_category] ([Id], [Name]) VALUES (150, 'Покупатели');
        INSERT INTO [phonebook_list] ([Id], [Name]) VALUES (160, 'Рассылка'), (161, 'Важные');
        INSERT INTO [phonebook] ([Id], [CompanyId], [CategoryId], [Name], [JobTitle]) VALUES
            (170, 140, 150, 'Петров Илья', 'Директор'), (171, NULL, NULL, 'Петрова Анна', NULL);
        INSERT INTO [phonebook_list_rel] ([PhonebookId], [ListId]) VALUES (170, 160), (170, 161), (171, 161), (171, 161);

        INSERT INTO [pbx_call] ([Id], [CallDate], [CallTime], [CallDateTime], [DeviceId], [Ext], [AbonentId], [Trunk],
                                [OperatorId], [TelCodeId], [PhoneNumber], [PhonebookId], [Duration], [Ring], [Cost],
                                [VatAmount], [CallDirectionId], [CallCategoryId], [CallStatusId], [Note]) VALUES
            (1, '2023-03-10', '09:00:00', '2023-03-10 09:00:00', 1, '101', 120, 'CO1', 1, 9000, '111111', 170,
             60, 5, 10, 2, 2, 3, 1, 'Скидка 5%'),
            (2, '2024-02-01', '00:00:00', '2024-02-01', 1, '101', 120, 'CO2', 1, NULL, '111111', NULL,
             3601, NULL, 1.5, 0.25, 2, 1, 1, 'д''Арк enterprise.'),
            (3, '2024-02-29', '23:59:59', '2024-02-29 23:59:59', 1, '102', 121, 'CO1', 1, 9001, '111111', 171,
             30, 20, 20, 4, 2, 4, 2, 'Скидка 50'),
            (4, '2024-03-01', '12:00:00', '2024-03-01 12:00:00', 100, '201', 122, 'CO1', 1, 9000, '222222', NULL,
             10, 1, 0, 0, 1, 3, 1, NULL),
            (5, '2024-03-03', '18:00:00', '2024-03-03 18:00:00', 1, '103', NULL, NULL, NULL, NULL, NULL, NULL,
             5, 1, 0, 0, 3, NULL, 1, NULL);
        UPDATE [pbx_call] SET [AcctCode] = '77', [LinePhoneNumber] = '2345600', [CallTypeId] = 1, [TenantId] = 5,
                              [ProcessingId] = 1 WHERE [Id] = 3;
    )");
    setup::CountCallKopecks(db);
}

/// The first column of every row; -1 for NULL.
inline QList<int> Integers(DbConnection& db, const QString& sql)
{
    QList<int> values;
    for (const DbRecordset& row : db.OpenRecordset(sql))
        values << row.GetInt(0);
    return values;
}

} // namespace velmora::test
