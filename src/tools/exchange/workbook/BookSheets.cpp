// The phone book and the subscribers with their extensions.

#include "common/Exception.h"
#include "common/Text.h"
#include "common/db/DbCommand.h"
#include "tools/exchange/workbook/WorkbookRun.h"

#include <QRegularExpression>

namespace velmora {
namespace {

/// The company of a contact, with its details from the same row, which overwrite those that an earlier row gave.
int SaveCompany(WorkbookRun& run)
{
    ExcelReader& reader = run.Reader();
    const QString name = reader.GetText(u"Company", 30);
    if (name.isEmpty())
        return 0;
    const QString country = reader.GetText(u"CompanyCountry", 20), city = reader.GetText(u"CompanyCity", 20),
                  address = reader.GetText(u"CompanyAddress", 100), email = reader.GetText(u"CompanyEmail", 50),
                  web = reader.GetText(u"CompanyWeb", 50), note = reader.GetText(u"CompanyNote", 150);

    return run.UpdateOrInsert(ImportMap::Company, name, "company", [&](DbCommand& command) {
        command.SetParams({{"@Name", name},
                           {"@Country", country},
                           {"@City", city},
                           {"@Address", address},
                           {"@Email", email},
                           {"@Web", web},
                           {"@Note", note}});
    });
}

void StoreContact(WorkbookRun& run)
{
    ExcelReader& reader = run.Reader();
    const QString name = reader.GetText(u"Name", 40), department = reader.GetText(u"Department", 50),
                  jobTitle = reader.GetText(u"JobTitle", 50), phone = reader.GetText(u"Phone", 10),
                  countryCode = reader.GetText(u"Country_code", 10), cityCode = reader.GetText(u"City_code", 10),
                  regionCode = reader.GetText(u"Region_code", 10), email = reader.GetText(u"Email", 50),
                  address = reader.GetText(u"Address", 100), ext = reader.GetText(u"Ext", 5),
                  roomNo = reader.GetText(u"RoomNo", 6), note = reader.GetText(u"Note", 150);
    // The list is made when it is missing; the contact does not join it.
    run.GetOrAddPhonebookList(reader.GetText(u"List", 15));
    const int categoryId = run.GetOrAddPhonebookCategory(reader.GetText(u"Category", 15));
    const int companyId = SaveCompany(run);
    const QString companyName = reader.GetText(u"Company", 30);

    const int contactId =
        run.UpdateOrInsert(ImportMap::Phonebook, name + companyName, "phonebook", [&](DbCommand& command) {
            command.SetParams({{"@Name", name},
                               {"@Department", department},
                               {"@JobTitle", jobTitle},
                               {"@Email", email},
                               {"@Address", address},
                               {"@Ext", ext},
                               {"@RoomNo", roomNo},
                               {"@Note", note},
                               {"@CompanyId", IdOrNull(companyId)},
                               {"@CategoryId", IdOrNull(categoryId)},
                               {"@UserId", DbValue()}});
        });

    // A row without a number names the contact only.
    if (phone.trimmed().isEmpty())
        return;
    // A number that is known already moves to this contact.
    run.UpdateOrInsert(ImportMap::PhonebookPhone, countryCode + cityCode + regionCode + phone, "phonebook_phone",
                       [&](DbCommand& command) {
                           command.SetParams({{"@PhonebookId", contactId},
                                              {"@PhoneTypeId", 1},
                                              {"@Phone", phone},
                                              {"@Country_code", countryCode},
                                              {"@City_code", cityCode},
                                              {"@Region_code", regionCode},
                                              {"@Note", QString()}});
                       });
}

/// The first item of a list separated by "," or ";", trimmed and cut, and the items after it.
class ListItems
{
public:
    ListItems(const QString& list, int maxLength)
        : m_items(list.split(QRegularExpression("[,;]")))
        , m_maxLength(maxLength)
    {}

    /// Empty once the list is used up.
    QString Next()
    {
        if (m_next >= m_items.size())
            return {};
        return m_items[m_next++].trimmed().left(m_maxLength);
    }

private:
    QStringList m_items;
    int m_maxLength;
    qsizetype m_next = 0;
};

void StoreAbonent(WorkbookRun& run)
{
    ExcelReader& reader = run.Reader();
    const QString devices = reader.GetText(u"Device"), exts = reader.GetText(u"Ext"),
                  name = reader.GetText(u"Name", 30), department = reader.GetText(u"Department", 50),
                  enterprise = reader.GetText(u"Enterprise", 30), note = reader.GetText(u"Note", 150);
    const bool process = reader.GetBool(u"Process");
    const DateTime dateFrom = reader.GetDate(u"DateFrom");

    // The subscriber is made even when the row lists no extension.
    const int enterpriseId = run.GetOrAddEnterprise(enterprise);
    const int departmentId = run.GetOrAddDepartment(enterpriseId, department);
    const int abonentId = run.GetOrAddAbonent(departmentId, name);

    // The n-th extension is on the n-th exchange; those past the last exchange are on the last one.
    ListItems extItems(exts, 9), deviceItems(devices, 15);
    QString device = deviceItems.Next();
    for (QString ext = extItems.Next(); !ext.isEmpty(); ext = extItems.Next())
    {
        const int deviceId = run.Map(ImportMap::Device).Find(device);
        if (!deviceId)
            throw VLMCommonException(QString("Не найдено устройство '%1'").arg(devices));
        // An extension that exists stays as it is.
        run.GetOrAdd(ImportMap::Ext, QString("%1_%2_%3").arg(deviceId).arg(KeyDate(dateFrom), ext), [&] {
            return run.Db().Run("p_ins_ext", {{"@Ext", ext},
                                              {"@DateFrom", dateFrom},
                                              {"@Process", process},
                                              {"@Note", note},
                                              {"@DeviceId", deviceId},
                                              {"@AbonentId", abonentId},
                                              {"@OperationId", run.Session().OperationId()}});
        });
        if (const QString nextDevice = deviceItems.Next(); !nextDevice.isEmpty())
            device = nextDevice;
    }
}

} // namespace

void ImportPhonebookSheet(WorkbookRun& run)
{
    run.ForEachRow([&] { StoreContact(run); });
}

void ImportAbonentSheet(WorkbookRun& run)
{
    run.ForEachRow([&] { StoreAbonent(run); });
}

} // namespace velmora
