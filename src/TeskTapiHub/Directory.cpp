#include "TeskTapiHub/Directory.h"

#include "TeskTapiHub/NumberAnalysis.h"
#include "common/db/DbConnection.h"

namespace velmora::hub {

PartyNames FindInPhonebook(DbConnection& db, const PartyNumber& number)
{
    PartyNames names;
    if (number.isdn.isEmpty())
        return names;

    const DbRecordset contact =
        db.OpenRecordset("SELECT * FROM [tapi_phonebook_vw] WHERE [FullPhoneNumber] = @Number ORDER BY [Id]",
                         {{"@Number", number.isdn}});
    if (!contact.IsEOF())
    {
        names.phonebookId = contact.GetInt("Id");
        names.contact = contact.GetString("Name");
        names.company = contact.GetString("CompanyName");
        names.categoryId = contact.GetInt("PhonebookCategoryId");
        names.category = contact.GetString("PhonebookCategoryName");
    }
    for (const DbRecordset& code :
         db.OpenRecordset("SELECT [CountryName], [CityName], [RegionName] FROM [tel_code] WHERE [Id] = @Id",
                          {{"@Id", number.telCodeId}}))
    {
        names.country = code.GetString("CountryName");
        names.city = code.GetString("CityName");
        names.region = code.GetString("RegionName");
    }
    return names;
}

int FindAbonent(DbConnection& db, const QString& ext)
{
    return db.ScalarInt("SELECT [AbonentId] FROM [ext] WHERE [Ext] = @Ext ORDER BY [DateFrom] DESC NULLS LAST LIMIT 1",
                        {{"@Ext", ext}}, -1);
}

} // namespace velmora::hub
