#include "desk/phonebook/PhonebookPhone.h"

#include "common/Exception.h"
#include "common/db/DbTransaction.h"
#include "desk/phonebook/SaveRecord.h"
#include "tools/base/DialSettings.h"

namespace velmora::phonebook {

CPhonebookPhone CPhonebookPhone::Load(DbConnection& db, int id)
{
    const DbRecordset row = db.OpenRecordset("SELECT * FROM [phonebook_phone] WHERE [Id] = @Id", {{"@Id", id}});
    if (row.IsEOF())
        return {};
    return {.id = id,
            .contactId = row.GetIntOrZero("PhonebookId"),
            .typeId = row.GetIntOrZero("PhoneTypeId"),
            .phone = row.GetString("Phone"),
            .countryCode = row.GetString("Country_code"),
            .cityCode = row.GetString("City_code"),
            .regionCode = row.GetString("Region_code"),
            .note = row.GetString("Note")};
}

void CPhonebookPhone::Delete(DbConnection& db, int id)
{
    db.Run("p_del_phonebook_phone", {{"@Id", id}});
}

void CPhonebookPhone::ApplyDefaultCodes(const DialSettings& dialing)
{
    if (countryCode.isEmpty())
        countryCode = dialing.GetDefaultCountryCode();
    if (cityCode.isEmpty())
        cityCode = dialing.GetDefaultCityCode();
    if (regionCode.isEmpty())
        regionCode = dialing.GetDefaultRegionCode();
}

QString CPhonebookPhone::BareNumber() const
{
    return QString(phone).remove('-').remove(' ');
}

void CPhonebookPhone::Save(DbConnection& db)
{
    if (BareNumber().isEmpty())
        throw VLMCommonException("Введите номер телефона");

    DbTransaction transaction(db);
    CheckDuplicate(db);
    const int storedId = Store(db);
    RelinkCalls(db);
    transaction.Commit();
    id = storedId;
}

void CPhonebookPhone::CheckDuplicate(DbConnection& db) const
{
    const DbRecordset owner = db.OpenRecordset(
        "SELECT phonebook.[Name] FROM [phonebook_phone] number "
        "JOIN [phonebook] ON number.[PhonebookId] = phonebook.[Id] "
        "WHERE replace(replace(number.[Phone], '-', ''), ' ', '') = @Phone "
        "AND COALESCE(number.[Country_code], '') = @Country AND COALESCE(number.[City_code], '') = @City "
        "AND number.[Id] <> @Id",
        {{"@Phone", BareNumber()}, {"@Country", countryCode}, {"@City", cityCode}, {"@Id", id}});
    if (!owner.IsEOF())
        throw VLMCommonException(
            QString("Такой номер телефона уже принадлежит контакту '%1'").arg(owner.GetString("Name")));
}

int CPhonebookPhone::Store(DbConnection& db) const
{
    return SaveRecord(db, "phonebook_phone", id,
                      {{"@Phone", phone},
                       {"@Country_code", countryCode},
                       {"@City_code", cityCode},
                       {"@Region_code", regionCode},
                       {"@Note", note},
                       {"@PhonebookId", IdOrNull(contactId)},
                       {"@PhoneTypeId", IdOrNull(typeId)}});
}

void CPhonebookPhone::RelinkCalls(DbConnection& db) const
{
    const DbParam number{"@PhoneNumber", BareNumber()};
    const DbParam contact{"@PhonebookId", contactId};
    for (const char* procedure :
         {"p_update_calls_by_phonebook", "p_update_mobile_calls_by_phonebook", "p_update_cti_calls_by_phonebook"})
        db.Run(procedure, {{"@CountryCode", countryCode}, {"@CityCode", cityCode}, number, contact});
    for (const char* procedure :
         {"p_update_calls_by_phonebook2", "p_update_mobile_calls_by_phonebook2", "p_update_cti_calls_by_phonebook2"})
        db.Run(procedure, {number, contact});
}

} // namespace velmora::phonebook
