#include "demo/office/OfficeBooks.h"

#include "common/db/DbTransaction.h"
#include "common/db/SqlText.h"
#include "demo/office/Office.h"
#include "setup/schema/Installation.h"
#include "tools/base/VLMUser.h"

#include <tuple>

namespace velmora::demo {
namespace {

// Rows that every new database has.
constexpr int EnterpriseId = 1;
constexpr int MainOperatorId = 1;
constexpr int DollarId = 3;
constexpr int PerSecondProfileId = 2;
constexpr int WorkPhoneTypeId = 1;
constexpr int MobilePhoneTypeId = 2;

constexpr DateTime LongAgo = std::chrono::local_days(std::chrono::year(2000) / 1 / 1);

/// NULL when the table has no such row.
DbValue IdOf(DbConnection& db, const QString& table, const QString& name)
{
    return db.Scalar(QString("SELECT [Id] FROM %1 WHERE [Name] = @Name").arg(SqlName(table)), {{"@Name", name}});
}

void AddDetails(DbConnection& db)
{
    db.Run(
        "UPDATE [settings] SET [InitialSetupIsDone] = 1, [DefaultCityCode] = '495,499', [DefaultAreaCode] = '496,498',"
        "    [CompanyName] = 'ООО «Северный ветер»', [CompanyAddress] = 'Москва, Складская улица, 12',"
        "    [CompanyPhone] = '+7 495 555-01-01', [CompanyFax] = '+7 495 555-01-04',"
        "    [CompanyEmail] = 'office@sevveter.example', [CompanyURL] = 'sevveter.example',"
        "    [Director] = 'Соколов Андрей', [Accountant] = 'Зайцева Татьяна'");
    db.Run("p_upd_enterprise", {{"@Id", EnterpriseId}, {"@Name", "Северный ветер"}});
}

void AddEmployee(DbConnection& db, const Employee& employee)
{
    DbValue departmentId = IdOf(db, "department", employee.department);
    if (departmentId.IsNull())
        departmentId = db.Run("p_ins_department", {{"@EnterpriseId", EnterpriseId}, {"@Name", employee.department}});
    const qint64 abonentId = db.Run("p_ins_abonent", {{"@DepartmentId", departmentId}, {"@Name", employee.name}});

    for (const auto& [procedure, parameter, number] :
         {std::tuple{"p_ins_ext", "@Ext", employee.ext}, {"p_ins_acct_code", "@AcctCode", employee.accountCode}})
    {
        if (number.isEmpty())
            continue;
        db.Run(procedure, {{parameter, number},
                           {"@DeviceId", OfficeDeviceId},
                           {"@AbonentId", abonentId},
                           {"@DateFrom", LongAgo},
                           {"@Process", true}});
    }
    if (!employee.mobileNumber.isEmpty())
    {
        db.Run("p_ins_mobile_no", {{"@AbonentId", abonentId},
                                   {"@MobileNumber", employee.mobileNumber},
                                   {"@SubscriptionFee", 450.0},
                                   {"@Limit", 1500.0},
                                   {"@Correction", 0.0}});
    }
}

/// The internet carrier bills by the second, in dollars.
qint64 AddVoipOperator(DbConnection& db)
{
    const qint64 operatorId =
        db.Run("p_ins_operator",
               {{"@Name", "Интернет-телефония"}, {"@Country_code", "7"}, {"@IsActive", true}, {"@Default", false}});
    db.Run("p_ins_vat", {{"@OperatorId", operatorId}, {"@DateFrom", LongAgo}, {"@Vat", 20.0}});

    const std::tuple<const char*, QString, double> zones[] = {
        {"Россия (пример)", "*** ### 7", 0.02},
        {"Ближнее зарубежье (пример)", "373 374 375 76 77 99", 0.12},
        {"Европа (пример)", "3 4", 0.08},
        {"Остальной мир (пример)", "1 2 5 6 8 9", 0.15},
        {"Бесплатные", "7800", 0.0},
    };
    for (const auto& [name, codes, dollars] : zones)
    {
        const qint64 zoneId = db.Run("p_ins_zone", {{"@OperatorId", operatorId}, {"@Name", name}});
        for (const QString& code : codes.split(' '))
            db.Run("p_ins_zone_code", {{"@ZoneId", zoneId}, {"@Full_code", code}});
        db.Run("p_ins_zone_tariff", {{"@ZoneId", zoneId},
                                     {"@CurrencyId", DollarId},
                                     {"@ProfileId", PerSecondProfileId},
                                     {"@DateFrom", LongAgo},
                                     {"@Tariff", dollars}});
    }
    return operatorId;
}

void AddTrunks(DbConnection& db)
{
    const qint64 voipOperatorId = AddVoipOperator(db);
    const qint64 cityGroupId =
        db.Run("p_ins_trunk_group", {{"@DeviceId", OfficeDeviceId}, {"@Name", "Городские линии"}});
    const qint64 voipGroupId = db.Run("p_ins_trunk_group", {{"@DeviceId", OfficeDeviceId}, {"@Name", "IP-линии"}});
    for (const Trunk& trunk : Trunks())
    {
        db.Run("p_ins_trunk", {{"@TrunkGroupId", trunk.isVoip ? voipGroupId : cityGroupId},
                               {"@OperatorId", trunk.isVoip ? voipOperatorId : MainOperatorId},
                               {"@Name", trunk.name},
                               {"@LinePhoneNumber", trunk.linePhoneNumber}});
    }
}

void AddHolidays(DbConnection& db)
{
    const std::tuple<int, int, const char*> holidays[] = {
        {1, 1, "Новый год"},
        {7, 1, "Рождество"},
        {23, 2, "День защитника Отечества"},
        {8, 3, "Восьмое марта"},
        {1, 5, "Праздник весны и труда"},
        {9, 5, "День Победы"},
        {12, 6, "День России"},
        {4, 11, "День народного единства"},
    };
    for (const auto& [day, month, name] : holidays)
        db.Run("p_ins_holiday", {{"@OperatorId", MainOperatorId}, {"@Name", name}, {"@Day", day}, {"@Month", month}});
}

void AddPhonebook(DbConnection& db)
{
    for (const Company& company : Companies())
    {
        db.Run("p_ins_company", {{"@Name", company.name},
                                 {"@Country", company.country},
                                 {"@City", company.city},
                                 {"@Email", QString("info@" + company.web)},
                                 {"@Web", company.web}});
    }
    const qint64 managersId = db.Run("p_ins_phonebook_list", {{"@Name", "Руководители"}});
    const qint64 foreignersId = db.Run("p_ins_phonebook_list", {{"@Name", "Зарубежные"}});

    for (const Contact& contact : Contacts())
    {
        DbValue categoryId = IdOf(db, "phonebook_category", contact.category);
        if (categoryId.IsNull())
            categoryId = db.Run("p_ins_phonebook_category", {{"@Name", contact.category}});
        const qint64 contactId = db.Run("p_ins_phonebook", {{"@Name", contact.name},
                                                            {"@JobTitle", contact.jobTitle},
                                                            {"@CompanyId", IdOf(db, "company", contact.company)},
                                                            {"@CategoryId", categoryId}});
        const PhoneNumber& number = contact.number;
        db.Run("p_ins_phonebook_phone",
               {{"@PhonebookId", contactId},
                {"@PhoneTypeId", number.city.startsWith('9') ? MobilePhoneTypeId : WorkPhoneTypeId},
                {"@Country_code", number.country},
                {"@City_code", number.city},
                {"@Region_code", ""},
                {"@Phone", number.subscriber}});

        const auto putOnList = [&](qint64 listId) {
            db.Run("p_ins_phonebook_list_rel", {{"@PhonebookId", contactId}, {"@ListId", listId}});
        };
        if (contact.jobTitle.contains("директор", Qt::CaseInsensitive) || contact.jobTitle.startsWith("Начальник"))
            putOnList(managersId);
        if (number.country != "7")
            putOnList(foreignersId);
    }
}

struct OfficeUser
{
    const char* login;
    const char* name;
    /// The line that the user controls.
    QString ext;
    /// The only department whose calls the user sees.
    QString department;
    std::vector<ProgramAccess> programs;
    bool readsReports;
};

} // namespace

void AddOffice(DbConnection& db)
{
    DbTransaction transaction(db);
    AddDetails(db);
    for (const Employee& employee : Employees())
        AddEmployee(db, employee);
    AddTrunks(db);
    AddHolidays(db);
    AddPhonebook(db);
    transaction.Commit();
}

void AddOfficeUsers(const DbAddress& address, const QString& password)
{
    using enum ProgramAccess;
    const OfficeUser users[] = {
        {"ivanova", "Иванова Мария", "101", "", {CtiClient}, false},
        {"petrova", "Петрова Ольга", "102", "", {CtiClient}, false},
        {"kuznetsov", "Кузнецов Дмитрий", "201", "Отдел продаж", {Desktop, CtiClient}, true},
        {"zaitseva", "Зайцева Татьяна", "", "", {Desktop}, true},
    };

    DbConnection db(address);
    for (const OfficeUser& user : users)
    {
        const int userId = setup::SetUpUser(address, user.login, password);
        db.Run("UPDATE [user] SET [Name] = @Name, [Ext] = @Ext, [EnterpriseId] = @EnterpriseId,"
               "    [DepartmentId] = @DepartmentId WHERE [Id] = @Id",
               {{"@Id", userId},
                {"@Name", user.name},
                {"@Ext", TextOrNull(user.ext)},
                {"@EnterpriseId", user.department.isEmpty() ? DbValue() : EnterpriseId},
                {"@DepartmentId", IdOf(db, "department", user.department)}});
        for (const ProgramAccess program : user.programs)
            db.Run("p_ins_user_function", {{"@UserId", userId}, {"@AccessFunctionId", program}});
        if (user.readsReports)
            db.Run("p_ins_user_report", {{"@UserId", userId}, {"@ReportId", VLMUser::AllReports}});
    }
}

} // namespace velmora::demo
