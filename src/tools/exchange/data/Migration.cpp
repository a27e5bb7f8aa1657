#include "tools/exchange/data/Migration.h"

#include "common/Text.h"
#include "common/db/DbConnection.h"
#include "tools/exchange/data/ImportFileReader.h"
#include "tools/exchange/data/ImportSession.h"

#include <QRegularExpression>

namespace velmora {
namespace {

using enum ImportMap;

/// Day zero as the map keys write it: the date of every extension of an old file.
constexpr QStringView DayZeroKey = u"18991230";

class Migration
{
public:
    Migration(ImportSession& session, ImportFileReader& reader)
        : m_session(session)
        , m_db(session.Db())
        , m_reader(reader)
        , m_version(reader.GetVersion())
    {}

    void Run()
    {
        m_session.StartOperation("Миграция данных из предыдущей версии");
        while (std::optional<QString> table = m_reader.NextTable())
        {
            if (table->startsWith(u'#'))
                table->remove(u'#');
            if (*table == u"category")
                NamedRows(PhonebookCategory, "p_ins_phonebook_category");
            else if (*table == u"list")
                NamedRows(PhonebookList, "p_ins_phonebook_list");
            else if (*table == u"company")
                Companies();
            else if (*table == u"department")
                Departments();
            else if (*table == u"ext")
                Extensions();
            else if (*table == u"phonebook")
                Contacts();
        }
        m_session.FinishOperation();
    }

private:
    /// Compared as text, as the files have always been.
    bool IsAtLeast(QStringView version) const { return QString::compare(m_version, version) >= 0; }

    int Operation() const { return m_session.OperationId(); }

    /// Inserts the row unless its key is known, and gives its id.
    int Insert(ImportMap map, const QString& key, const QString& procedure, DbParams params)
    {
        if (const int id = m_session.Map(map).Find(key))
            return id;
        const int id = static_cast<int>(m_db.Run(procedure, params));
        m_session.Map(map).Add(key, id);
        return id;
    }

    void NamedRows(ImportMap map, const char* procedure)
    {
        while (m_reader.NextRow())
        {
            const QString name = m_reader.GetField(15);
            const QString note = m_reader.GetField(50);
            Insert(map, name, procedure, {{"@Name", name}, {"@Note", note}, {"@OperationId", Operation()}});
        }
    }

    void Companies()
    {
        while (m_reader.NextRow())
        {
            const QString name = m_reader.GetField(30);
            const QString country = m_reader.GetField(20);
            const QString city = m_reader.GetField(20);
            const QString address = m_reader.GetField(100);
            const QString email = m_reader.GetField(50);
            const QString web = m_reader.GetField(50);
            const QString note = m_reader.GetField(150);
            Insert(Company, name, "p_ins_company",
                   {{"@Name", name},
                    {"@Country", country},
                    {"@City", city},
                    {"@Address", address},
                    {"@Email", email},
                    {"@Web", web},
                    {"@Note", note},
                    {"@OperationId", Operation()}});
        }
    }

    int Department(const QString& name)
    {
        const int enterpriseId = m_session.DefaultEnterpriseId();
        return Insert(ImportMap::Department, QString("%1_%2").arg(enterpriseId).arg(name), "p_save_department",
                      {{"@Name", name}, {"@EnterpriseId", enterpriseId}, {"@OperationId", Operation()}});
    }

    void Departments()
    {
        while (m_reader.NextRow())
            Department(m_reader.GetField(50));
    }

    void Extensions()
    {
        while (m_reader.NextRow())
        {
            const QString ext = m_reader.GetField(9);
            const QString abonentName = m_reader.GetField(30);
            const QString departmentName = m_reader.GetField(50);
            const int process = ParseInt(m_reader.GetField());
            const QString acctCode = m_reader.GetField(8);
            m_reader.GetField();
            if (departmentName == u"Не определен")
                continue;
            const QString mobileNumbers = IsAtLeast(u"1.5") ? m_reader.GetField() : QString();
            QString fee, limit, correction;
            if (IsAtLeast(u"1.63"))
            {
                fee = m_reader.GetField();
                limit = m_reader.GetField();
                correction = m_reader.GetField();
            }

            const int deviceId = m_session.DefaultDeviceId();
            // A department that the file does not list is made, so that its subscribers belong somewhere.
            const int departmentId = Department(departmentName);
            const int abonentId =
                Insert(Abonent, QString("%1_%2").arg(departmentId).arg(abonentName), "p_save_abonent",
                       {{"@Name", abonentName}, {"@DepartmentId", departmentId}, {"@OperationId", Operation()}});

            const auto holding = [&](ImportMap map, const char* procedure, const char* column, const QString& number) {
                Insert(map, QString("%1_%2_%3").arg(deviceId).arg(DayZeroKey, number), procedure,
                       {{column, number},
                        {"@Process", process},
                        {"@AbonentId", abonentId},
                        {"@DateFrom", DayZero},
                        {"@OperationId", Operation()},
                        {"@DeviceId", deviceId}});
            };
            holding(Ext, "p_ins_ext", "@Ext", ext);
            if (!acctCode.isEmpty())
                holding(AcctCode, "p_ins_acct_code", "@AcctCode", acctCode);

            bool feeTaken = false;
            for (const QString& item : mobileNumbers.split(QRegularExpression("[,;]")))
            {
                const QString number = item.trimmed();
                if (number.isEmpty())
                    break;
                if (m_session.Map(MobileNo).Contains(number))
                    continue;
                // The first number of the row that is new gets the subscriber's fee, limit and correction.
                const auto amount = [&](const QString& text) { return feeTaken ? 0.0 : ParseDouble(text); };
                Insert(MobileNo, number, "p_save_mobile_no",
                       {{"@MobileNumber", number},
                        {"@AbonentId", abonentId},
                        {"@SubscriptionFee", amount(fee)},
                        {"@Limit", amount(limit)},
                        {"@Correction", amount(correction)},
                        {"@OperationId", Operation()}});
                feeTaken = true;
            }
        }
    }

    struct Number
    {
        QString country, city, region, phone;
    };

    /// The number of an old contact, whose codes A and B meant different things in different countries.
    Number RebuildNumber(QString phone, const QString& codeA, const QString& codeB)
    {
        const QString home = m_session.DefaultCountryCode();
        Number number{home, {}, {}, {}};
        if (codeA.isEmpty())
            number.city = m_session.DefaultCityCode();
        else if (home != u"380")
            number = {home, codeA, codeB, {}};
        else if (codeA.startsWith(u'0'))
            number = {home, codeA.mid(1), codeB, {}};
        else if (codeA.startsWith(u'7'))
            number = {"7", codeA.mid(1), codeB, {}};
        else
            number = {codeA, codeB, {}, {}};

        if (phone.startsWith(u"80") && codeA.isEmpty())
        {
            number = {home, phone.mid(2, 2), {}, {}};
            phone = phone.mid(4);
        }
        number.phone = phone;
        for (QString* part : {&number.country, &number.city, &number.region, &number.phone})
            part->truncate(10);
        return number;
    }

    void Contacts()
    {
        while (m_reader.NextRow())
        {
            QString name = m_reader.GetField(40);
            const QString department = m_reader.GetField(50);
            const QString jobTitle = m_reader.GetField(50);
            const QString phone = m_reader.GetField();
            const QString codeA = m_reader.GetField();
            const QString codeB = m_reader.GetField();
            const QString email = m_reader.GetField(50);
            const QString address = m_reader.GetField(100);
            const QString ext = m_reader.GetField(5);
            const QString room = m_reader.GetField(6);
            const QString note = m_reader.GetField(150);
            const QString listName = m_reader.GetField();
            const QString companyName = m_reader.GetField();
            const QString categoryName = m_reader.GetField();

            if ((name == u"личный" || name == u"личный звонок") && !listName.isEmpty())
                name += ' ' + listName;
            const Number number = RebuildNumber(phone, codeA, codeB);
            const int listId = m_session.Map(PhonebookList).Find(listName);
            const int companyId = m_session.Map(Company).Find(companyName);
            const int categoryId = m_session.Map(PhonebookCategory).Find(categoryName);

            const int contactId = Insert(Phonebook, name + companyName, "p_ins_phonebook",
                                         {{"@Name", name},
                                          {"@Department", department},
                                          {"@JobTitle", jobTitle},
                                          {"@Email", email},
                                          {"@Address", address},
                                          {"@Ext", ext},
                                          {"@RoomNo", room},
                                          {"@Note", note},
                                          {"@OperationId", Operation()},
                                          {"@CompanyId", IdOrNull(companyId)},
                                          {"@CategoryId", IdOrNull(categoryId)}});
            Insert(PhonebookPhone, number.country + number.city + number.region + number.phone, "p_ins_phonebook_phone",
                   {{"@PhonebookId", contactId},
                    {"@PhoneTypeId", 1},
                    {"@Phone", number.phone},
                    {"@Country_code", number.country},
                    {"@City_code", number.city},
                    {"@Region_code", number.region},
                    {"@Note", note},
                    {"@OperationId", Operation()}});
            if (listId > 0)
                Insert(PhonebookListRel, name + companyName + listName, "p_ins_phonebook_list_rel",
                       {{"@PhonebookId", contactId}, {"@ListId", listId}, {"@OperationId", Operation()}});
        }
    }

    ImportSession& m_session;
    DbConnection& m_db;
    ImportFileReader& m_reader;
    QString m_version;
};

} // namespace

void MigrateOldFile(ImportSession& session, ImportFileReader& reader)
{
    Migration(session, reader).Run();
}

} // namespace velmora
