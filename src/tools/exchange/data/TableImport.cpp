#include "tools/exchange/data/TableImport.h"

#include "common/Exception.h"
#include "common/db/DbCommand.h"
#include "common/work/WorkerContext.h"
#include "tools/exchange/data/ImportFileReader.h"
#include "tools/exchange/data/ImportSession.h"

#include <QRegularExpression>

namespace velmora {
namespace {

using enum ImportMap;

/// What becomes of a related row that neither the database nor the file holds.
enum class Absent
{
    Fails,
    /// Fails unless no name is given, which gives NULL: a journal row of a program that no user ran.
    FailsUnlessUnnamed,
    IsZero,
    IsNull,
};

/// A related row, found by name: its id becomes the value `id`.
struct Relation
{
    const char* id;
    ImportMap map;
    /// "{EnterpriseId}_{DepartmentName}": the values in braces, ids in decimal and dates as "%Y%m%d".
    const char* key;
    /// The failure, with the values in braces.
    const char* missing = nullptr;
    Absent absent = Absent::Fails;
};

enum class Writes
{
    InsertOrUpdate,
    /// A row that exists stays as it is.
    InsertOnly,
    /// Every row updates the one row of the table.
    UpdateAll,
};

/// A section and how its rows are stored.
///
/// `columns` lists the fields of a row: a name, and after a colon its kind, T unless given: T text, V text or NULL, I
/// integer, B flag, D date, M time of day, R number, N number or NULL. "@Name" is passed to the procedures as @Name;
/// the others are looked up or ignored. "=text" after the kind stands in for an empty field. "|2.7" reads what follows
/// only from files of that version on. `OperationGUID` names the operation that made the row: the file's own, or
/// else this run's.
struct TableImport
{
    const char* table;
    QString columns;
    std::vector<Relation> relations;
    ImportMap map;
    const char* key;
    Writes writes = Writes::InsertOrUpdate;
    /// Parameters that the update leaves out.
    QStringList notUpdated = {};
    /// A second way to find the row, whose map also learns the rows written.
    std::optional<std::pair<ImportMap, const char*>> alternateKey = std::nullopt;
    /// Fixed parameters.
    std::vector<std::pair<const char*, const char*>> constants = {};
    /// A row without this value is no row: an empty number would move from contact to contact, an empty code would
    /// claim every number.
    const char* required = nullptr;
};

constexpr const char* NoEnterprise = "Не найдено предприятие '{EnterpriseName}'";
constexpr const char* NoDepartment = "Не найден отдел '{DepartmentName}' для предприятия '{EnterpriseName}'";
constexpr const char* NoAbonent = "Не найден абонент '{AbonentName}' для отдела '{DepartmentName}'";
constexpr const char* NoDevice = "Не найдено устройство '{DeviceName}'";
constexpr const char* NoOperator = "Не найден оператор '{OperatorName}'";
constexpr const char* NoZone = "Не найдена зона '{ZoneName}' для оператора '{OperatorName}'";
constexpr const char* NoProfile = "Не найден профайл '{ProfileName}'";
constexpr const char* NoCurrency = "Не найдена валюта '{CurrencyName}'";

const Relation EnterpriseOfRow{"EnterpriseId", Enterprise, "{EnterpriseName}", NoEnterprise};
const Relation DepartmentOfRow{"DepartmentId", Department, "{EnterpriseId}_{DepartmentName}", NoDepartment};
const Relation AbonentOfRow{"AbonentId", Abonent, "{DepartmentId}_{AbonentName}", NoAbonent};
const Relation DeviceOfRow{"DeviceId", Device, "{DeviceName}", NoDevice};
const Relation OperatorOfRow{"OperatorId", Operator, "{OperatorName}", NoOperator};
const Relation ZoneOfRow{"ZoneId", Zone, "{OperatorId}_{ZoneName}", NoZone};
const Relation ProfileOfRow{"ProfileId", Profile, "{ProfileName}", NoProfile};
const Relation CurrencyOfRow{"CurrencyId", Currency, "{CurrencyName}", NoCurrency};
const Relation ContactOfRow{"PhonebookId", Phonebook, "{PhonebookName}{CompanyName}",
                            "Не найден контакт '{PhonebookName}' компании '{CompanyName}'"};

constexpr const char* Tariffs =
    "@Tariff:R @SoftTariff:N @NightTariff:N @SaturdayTariff:N @SundayTariff:N @HolidayTariff:N";

// The sections, in the order in which the export writes them; each section must follow those of the rows it names.
const std::vector<TableImport> Tables = {
    {"operation",
     "UserLogin @GUID @Name @TimeStarted:D @TimeFinished:D",
     {{"UserId", User, "{UserLogin}", "Не найден пользователь с логином '{UserLogin}'", Absent::FailsUnlessUnnamed}},
     Operation,
     "{GUID}",
     Writes::InsertOnly},
    {"settings",
     "@CompanyName @CompanyAddress @CompanyEmail @CompanyURL @CompanyFax @CompanyPhone @DefaultCountryCode "
     "@DefaultCityCode @InternationalPrefix @LongDistancePrefix @RegionalPrefix @MFO @Bank @OKPO @Account @Director "
     "@Accountant @Regional_SupportEmail @Regional_SalesEmail @Regional_Web Unused1 Unused2 @AppVersionBuild "
     "@AppVersionDate:D @InitialSetupIsDone:B @SnifferSetupIsDone:B @Reserv1:I @Reserv2:I @Reserv3:I @Reserv4 @Reserv5 "
     "@Reserv6 @Reserv7:D @Reserv8:R |2.7 @DefaultRegionCode @InternationalDialPrefix:T=810 "
     "@LongDistanceDialPrefix:T=8 @RegionalDialPrefix:T=82 @CoAccessPrefix @InternalNumberMask @DefaultAreaCode",
     {},
     Operation,
     "",
     Writes::UpdateAll,
     {},
     std::nullopt,
     // The schema version in the settings stays that of this build, whatever the file came from.
     {{"@AppVersionMaj", "2"}, {"@AppVersionMin", "81"}}},
    {"device",
     "@DeviceTypeId:I @Name @DeviceVendorName @DeviceModelName @DeviceVersion:V @DateFormat:V @MinDialLength:I "
     "@MinDuration:I @MinCost:R @SaveIncoming:B @SaveOutgoing:B @SaveInternal:B @SaveToDb:B @SaveToLog:B "
     "@CallEndTime:B @LogDir:V |2.01 @CheckUniqueCDR:B @NoDataTimeout:I",
     {},
     Device,
     "{Name}"},
    {"trunk_group", "DeviceName @Name @Note:V", {DeviceOfRow}, TrunkGroup, "{DeviceId}_{Name}"},
    {"operator", "@Name @Country_code @IsActive:B @Note:V @Default:B", {}, Operator, "{Name}"},
    {"trunk",
     "OperatorName TrunkGroupName DeviceName @Name @LinePhoneNumber @Note:V OperationGUID",
     {OperatorOfRow,
      DeviceOfRow,
      {"TrunkGroupId", TrunkGroup, "{DeviceId}_{TrunkGroupName}",
       "Не найдена транк группа '{TrunkGroupName}' для устройства '{DeviceName}'"}},
     Trunk,
     "{TrunkGroupId}_{Name}"},
    {"tenant",
     "@Code @Name @Note:V",
     {},
     Tenant,
     "{Name}",
     Writes::InsertOrUpdate,
     {},
     std::pair{TenantCode, "{Code}"}},
    {"replace_map",
     "@Position:I @Source_Prefix:V @Source_Trunk:V SourceOperatorName @Source_LinePhoneNumber:V @Source_Ext:V "
     "@Source_AcctCode:V SourceDeviceName SourceTenantName @Destination_Prefix:V DestinationOperatorName "
     "@Destination_Trunk:V @Destination_LinePhoneNumber:V @Destination_Ext:V @Destination_AcctCode:V "
     "DestinationTenantName @Operation:V @Source_CallType:I @Source_CallDirection:I @Source_CallCategory:I "
     "@Destination_CallType:I @Destination_CallDirection:I @Destination_CallCategory:I @Code",
     {{"Source_OperatorId", Operator, "{SourceOperatorName}", nullptr, Absent::IsNull},
      {"Source_DeviceId", Device, "{SourceDeviceName}", nullptr, Absent::IsZero},
      {"Source_TenantId", Tenant, "{SourceTenantName}", nullptr, Absent::IsZero},
      {"Destination_TenantId", Tenant, "{DestinationTenantName}", nullptr, Absent::IsZero},
      {"Destination_OperatorId", Operator, "{DestinationOperatorName}", nullptr, Absent::IsZero}},
     ReplaceMap,
     "{Code}"},
    {"tel_code",
     "@Country_code:V @City_code:V @Region_code:V @Full_code @CountryName:V @CityName:V @RegionName:V @IsMobile:B "
     "@Note:V OperationGUID",
     {},
     TelCode,
     "{Full_code}",
     Writes::InsertOrUpdate,
     {"Full_code"},
     std::nullopt,
     {},
     "Full_code"},
    {"phonebook_category", "@Name @Note:V OperationGUID", {}, PhonebookCategory, "{Name}"},
    {"phonebook_list", "@Name @Note:V OperationGUID", {}, PhonebookList, "{Name}"},
    {"company", "@Name @Country:V @City:V @Address:V @Email:V @Web:V @Note:V OperationGUID", {}, Company, "{Name}"},
    {"phonebook",
     "@Name @Department:V @JobTitle:V @Email:V @Address:V @Ext:V @RoomNo:V @Note:V CompanyName CategoryName "
     "OperationGUID |2.7 UserLogin",
     {{"CompanyId", Company, "{CompanyName}", nullptr, Absent::IsNull},
      {"CategoryId", PhonebookCategory, "{CategoryName}", nullptr, Absent::IsNull},
      {"UserId", User, "{UserLogin}", nullptr, Absent::IsNull}},
     Phonebook,
     "{Name}{CompanyName}"},
    {"phonebook_phone",
     "@Phone @Country_code @City_code @Region_code PhonebookName CompanyName PhoneTypeName @Note:V OperationGUID",
     {ContactOfRow, {"PhoneTypeId", PhoneType, "{PhoneTypeName}", nullptr, Absent::IsNull}},
     PhonebookPhone,
     "{Country_code}{City_code}{Region_code}{Phone}",
     Writes::InsertOrUpdate,
     {},
     std::nullopt,
     {},
     "Phone"},
    {"phonebook_list_rel",
     "PhonebookName CompanyName PhonebookListName OperationGUID",
     {ContactOfRow, {"ListId", PhonebookList, "{PhonebookListName}", "Не найден список '{PhonebookListName}'"}},
     PhonebookListRel,
     "{PhonebookName}{CompanyName}{PhonebookListName}",
     Writes::InsertOnly},
    {"enterprise", "@Name @Note:V OperationGUID", {}, Enterprise, "{Name}"},
    {"department",
     "@Name @Note:V EnterpriseName OperationGUID",
     {EnterpriseOfRow},
     Department,
     "{EnterpriseId}_{Name}"},
    {"abonent",
     "@Name @Note:V DepartmentName EnterpriseName OperationGUID",
     {EnterpriseOfRow, DepartmentOfRow},
     Abonent,
     "{DepartmentId}_{Name}"},
    {"acct_code",
     "@AcctCode @DateFrom:D @Process:B @Note:V AbonentName DepartmentName EnterpriseName DeviceName OperationGUID",
     {DeviceOfRow, EnterpriseOfRow, DepartmentOfRow, AbonentOfRow},
     AcctCode,
     "{DeviceId}_{DateFrom}_{AcctCode}"},
    {"ext",
     "@Ext @DateFrom:D @Process:B @Note:V AbonentName DepartmentName EnterpriseName DeviceName OperationGUID",
     {DeviceOfRow, EnterpriseOfRow, DepartmentOfRow, AbonentOfRow},
     Ext,
     "{DeviceId}_{DateFrom}_{Ext}"},
    {"mobile_no",
     "@MobileNumber @Note:V @SubscriptionFee:R @Limit:R @Correction:R AbonentName DepartmentName EnterpriseName "
     "OperationGUID",
     {EnterpriseOfRow, DepartmentOfRow, AbonentOfRow},
     MobileNo,
     "{MobileNumber}"},
    {"currency", "@Name @Code @Note:V @Default:B", {}, Currency, "{Name}"},
    {"currency_rate",
     "CurrencyName @DateFrom:D @Rate:R @Note:V",
     {CurrencyOfRow},
     CurrencyRate,
     "{CurrencyId}_{DateFrom}"},
    {"profile", "@Name @Note:V @Default:B", {}, Profile, "{Name}"},
    {"profile_data",
     "ProfileName @DateFrom:D @TariffInterval:I @MinTime:I @FreeTime:I @TruncatedTime:I @TimeCorrection:I "
     "@Multiplier:R @Addition:R @SoftTimeBegin:M @SoftTimeEnd:M @NightTimeBegin:M @NightTimeEnd:M",
     {ProfileOfRow},
     ProfileData,
     "{ProfileId}_{DateFrom}"},
    {"vat", "OperatorName @DateFrom:D @Vat:R @Note:V", {OperatorOfRow}, Vat, "{OperatorId}_{DateFrom}"},
    {"holiday",
     "OperatorName @Name @Day:I @Month:I @Year:I",
     {OperatorOfRow},
     Holiday,
     "{OperatorId}_{Day}_{Month}_{Year}"},
    {"zone", "OperatorName @Name @Note:V", {OperatorOfRow}, Zone, "{OperatorId}_{Name}"},
    {"zone_code",
     "OperatorName ZoneName @Full_code",
     {OperatorOfRow, ZoneOfRow},
     ZoneCode,
     "{ZoneId}_{Full_code}",
     Writes::InsertOnly,
     {},
     std::nullopt,
     {},
     "Full_code"},
    {"zone_tariff",
     QString("OperatorName ZoneName CurrencyName ProfileName @DateFrom:D ") + Tariffs,
     {OperatorOfRow, ZoneOfRow, ProfileOfRow, CurrencyOfRow},
     ZoneTariff,
     "{ZoneId}_{DateFrom}"},
    {"zone_code_tariff",
     QString("OperatorName ZoneName Full_code CurrencyName ProfileName @DateFrom:D ") + Tariffs,
     {OperatorOfRow,
      ZoneOfRow,
      {"ZoneCodeId", ZoneCode, "{ZoneId}_{Full_code}",
       "Не найден код '{Full_code}' в зоне '{ZoneName}' для оператора '{OperatorName}'"},
      ProfileOfRow,
      CurrencyOfRow},
     ZoneCodeTariff,
     "{ZoneCodeId}_{DateFrom}"},
};

enum class Kind : char
{
    Text = 'T',
    TextOrNull = 'V',
    Integer = 'I',
    Flag = 'B',
    Date = 'D',
    Time = 'M',
    Number = 'R',
    NumberOrNull = 'N',
};

struct Field
{
    QString name;
    Kind kind = Kind::Text;
    bool isParam = false;
    QString fallback;
    /// The first version of the file that has it, or empty.
    QString since;
};

std::vector<Field> ParseColumns(const QString& columns)
{
    static const QRegularExpression Form(R"(^(@?)(\w+)(?::([TVIBDMRN]))?(?:=(.*))?$)");
    std::vector<Field> fields;
    QString since;
    for (const QString& word : columns.split(u' ', Qt::SkipEmptyParts))
    {
        if (word.startsWith(u'|'))
        {
            since = word.mid(1);
            continue;
        }
        const QRegularExpressionMatch match = Form.match(word);
        if (!match.hasMatch())
            throw std::logic_error("no column " + word.toStdString());
        fields.push_back(
            {.name = match.captured(2),
             .kind = match.hasCaptured(3) ? static_cast<Kind>(match.captured(3)[0].toLatin1()) : Kind::Text,
             .isParam = !match.captured(1).isEmpty(),
             .fallback = match.captured(4),
             .since = since});
    }
    return fields;
}

/// A text with values in braces.
class Pattern
{
public:
    Pattern(QStringView pattern, const QStringList& names)
    {
        qsizetype position = 0;
        while (position < pattern.size())
        {
            const qsizetype open = pattern.indexOf(u'{', position);
            if (open < 0)
            {
                m_parts.push_back({pattern.mid(position).toString()});
                break;
            }
            if (open > position)
                m_parts.push_back({pattern.mid(position, open - position).toString()});
            const qsizetype close = pattern.indexOf(u'}', open);
            const QString name = pattern.mid(open + 1, close - open - 1).toString();
            m_parts.push_back({{}, static_cast<int>(names.indexOf(name))});
            if (m_parts.back().slot < 0)
                throw std::logic_error("no value " + name.toStdString());
            position = close + 1;
        }
    }

    QString Fill(const std::vector<DbValue>& values) const
    {
        QString text;
        for (const Part& part : m_parts)
            text += part.slot < 0 ? part.literal : KeyText(values[part.slot]);
        return text;
    }

    /// Ids in decimal and dates as "%Y%m%d", as the map views write them.
    static QString KeyText(const DbValue& value)
    {
        if (const auto* text = value.As<QString>())
            return *text;
        if (const auto* number = value.As<qint64>())
            return QString::number(*number);
        if (const auto* date = value.As<DateTime>())
        {
            const DateParts parts = SplitDateTime(*date);
            return QString::asprintf("%04d%02d%02d", parts.year, parts.month, parts.day);
        }
        if (const auto* number = value.As<double>())
            return QString::number(*number);
        return {};
    }

private:
    struct Part
    {
        QString literal;
        int slot = -1;
    };

    std::vector<Part> m_parts;
};

/// A procedure and the values that its parameters take.
class Writer
{
public:
    Writer(DbConnection& db, const QString& procedure)
        : m_command(db, procedure)
    {}

    void Bind(const QString& param, int slot)
    {
        m_bindings.push_back({m_command.ParamIndex(('@' + param).toStdString()), slot});
    }
    /// For an id that only leads to another, such as the enterprise of a subscriber's department.
    void BindIfTaken(const QString& param, int slot)
    {
        if (m_command.HasParam(('@' + param).toStdString()))
            Bind(param, slot);
    }
    void SetConstant(const char* param, const char* value) { m_command.SetParam(param, QString(value)); }

    qint64 Execute(const std::vector<DbValue>& values)
    {
        for (const auto& [index, slot] : m_bindings)
            m_command.SetParamAt(index, values[slot]);
        return m_command.Execute();
    }

private:
    DbCommand m_command;
    std::vector<std::pair<std::size_t, int>> m_bindings;
};

/// One section's rows, read and stored as its description says.
class SectionImport
{
public:
    SectionImport(const TableImport& table, ImportSession& session, const QString& version)
        : m_table(table)
        , m_session(session)
        , m_fields(ParseColumns(table.columns))
    {
        for (const Field& field : m_fields)
        {
            m_slots << field.name;
            m_read.push_back(field.since.isEmpty() || QString::compare(version, field.since) >= 0);
        }
        for (const Relation& relation : table.relations)
            m_slots << relation.id;
        m_guidSlot = static_cast<int>(m_slots.indexOf("OperationGUID"));
        m_operationSlot = AddSlot("OperationId");
        m_idSlot = AddSlot("Id");
        m_values.resize(m_slots.size());
        if (table.required)
            m_requiredSlot = static_cast<int>(m_slots.indexOf(table.required));

        for (const Relation& relation : table.relations)
            m_relations.push_back({Pattern(QString(relation.key), m_slots),
                                   Pattern(QString(relation.missing ? relation.missing : ""), m_slots)});
        m_key.emplace(QString(table.key), m_slots);
        if (table.alternateKey)
            m_alternateKey.emplace(QString(table.alternateKey->second), m_slots);
        PrepareWriters();
    }

    void ImportRows(ImportFileReader& reader)
    {
        while (reader.NextRow())
        {
            ReadRow(reader);
            if (m_requiredSlot < 0 || !Pattern::KeyText(m_values[m_requiredSlot]).isEmpty())
                StoreRow();
        }
    }

private:
    int AddSlot(const QString& name)
    {
        m_slots << name;
        return static_cast<int>(m_slots.size() - 1);
    }

    void PrepareWriters()
    {
        DbConnection& db = m_session.Db();
        const QString table(m_table.table);
        if (m_table.writes == Writes::UpdateAll)
            m_update.emplace(db, "p_upd_all_" + table);
        else
            m_insert.emplace(db, "p_ins_" + table);
        if (m_table.writes == Writes::InsertOrUpdate)
            m_update.emplace(db, "p_upd_" + table);

        const auto bindValues = [&](Writer& writer, bool isUpdate) {
            for (int slot = 0; const Field& field : m_fields)
            {
                if (field.isParam && !(isUpdate && m_table.notUpdated.contains(field.name)))
                    writer.Bind(field.name, slot);
                ++slot;
            }
            for (int slot = static_cast<int>(m_fields.size()); const Relation& relation : m_table.relations)
                writer.BindIfTaken(relation.id, slot++);
            for (const auto& [param, value] : m_table.constants)
                writer.SetConstant(param, value);
        };
        if (m_insert)
        {
            bindValues(*m_insert, false);
            if (m_guidSlot >= 0)
                m_insert->Bind("OperationId", m_operationSlot);
        }
        if (m_update)
        {
            bindValues(*m_update, true);
            if (m_table.writes != Writes::UpdateAll)
                m_update->Bind("Id", m_idSlot);
        }
    }

    void ReadRow(ImportFileReader& reader)
    {
        for (std::size_t slot = 0; slot < m_fields.size(); ++slot)
            m_values[slot] = m_read[slot] ? ReadField(reader, m_fields[slot]) : Empty(m_fields[slot]);
    }

    static DbValue ReadField(ImportFileReader& reader, const Field& field)
    {
        switch (field.kind)
        {
        case Kind::Text:
        {
            QString text = reader.GetField();
            return text.isEmpty() ? field.fallback : text;
        }
        case Kind::TextOrNull:
            return reader.GetVariant();
        case Kind::Integer:
            return reader.GetLong();
        case Kind::Flag:
            return reader.GetBool();
        case Kind::Date:
            return reader.GetDate();
        case Kind::Time:
            return TimeOfDayOf(reader.GetDate());
        case Kind::Number:
            return reader.GetDouble();
        case Kind::NumberOrNull:
            return reader.GetNumberOrNull();
        }
        Q_UNREACHABLE();
    }

    /// What a file too old to have the field gives.
    static DbValue Empty(const Field& field)
    {
        switch (field.kind)
        {
        case Kind::Text:
            return field.fallback;
        case Kind::Integer:
        case Kind::Flag:
            return 0;
        case Kind::Number:
            return 0.0;
        case Kind::Date:
            return DayZero;
        case Kind::Time:
            return TimeOfDay{};
        case Kind::TextOrNull:
        case Kind::NumberOrNull:
            return {};
        }
        Q_UNREACHABLE();
    }

    void StoreRow()
    {
        for (std::size_t index = 0; index < m_relations.size(); ++index)
            m_values[m_fields.size() + index] = FindRelation(m_table.relations[index], m_relations[index]);

        if (m_guidSlot >= 0)
        {
            const auto* guid = m_values[m_guidSlot].As<QString>();
            const int fileOperation = guid ? m_session.Map(ImportMap::Operation).Find(*guid) : 0;
            m_values[m_operationSlot] = IdOrNull(fileOperation > 0 ? fileOperation : m_session.OperationId());
        }

        if (m_table.writes == Writes::UpdateAll)
        {
            m_update->Execute(m_values);
            return;
        }

        NameIdMap& map = m_session.Map(m_table.map);
        const QString key = m_key->Fill(m_values);
        int id = map.Find(key);
        if (id == 0 && m_alternateKey)
            id = m_session.Map(m_table.alternateKey->first).Find(m_alternateKey->Fill(m_values));

        if (id == 0)
        {
            id = static_cast<int>(m_insert->Execute(m_values));
        }
        else if (m_update)
        {
            m_values[m_idSlot] = id;
            m_update->Execute(m_values);
        }
        map.Add(key, id);
        if (m_alternateKey)
            m_session.Map(m_table.alternateKey->first).Add(m_alternateKey->Fill(m_values), id);
    }

    DbValue FindRelation(const Relation& relation, const std::pair<Pattern, Pattern>& patterns) const
    {
        const QString key = patterns.first.Fill(m_values);
        const int id = m_session.Map(relation.map).Find(key);
        if (id > 0)
            return id;
        switch (relation.absent)
        {
        case Absent::FailsUnlessUnnamed:
            if (key.trimmed().isEmpty())
                return {};
            [[fallthrough]];
        case Absent::Fails:
            throw VLMCommonException(patterns.second.Fill(m_values));
        case Absent::IsZero:
            return 0;
        case Absent::IsNull:
            return {};
        }
        Q_UNREACHABLE();
    }

    const TableImport& m_table;
    ImportSession& m_session;
    std::vector<Field> m_fields;
    std::vector<bool> m_read;
    QStringList m_slots;
    int m_guidSlot = -1;
    int m_requiredSlot = -1;
    int m_operationSlot = -1;
    int m_idSlot = -1;
    std::vector<DbValue> m_values;
    std::vector<std::pair<Pattern, Pattern>> m_relations;
    std::optional<Pattern> m_key;
    std::optional<Pattern> m_alternateKey;
    std::optional<Writer> m_insert;
    std::optional<Writer> m_update;
};

} // namespace

bool ImportTableSection(const QString& table, ImportSession& session, ImportFileReader& reader)
{
    const auto description =
        std::ranges::find_if(Tables, [&](const TableImport& known) { return table == known.table; });
    if (description == Tables.end())
        return false;
    SectionImport(*description, session, reader.GetVersion()).ImportRows(reader);
    return true;
}

QList<std::pair<QString, QStringList>> TableSectionColumns()
{
    QList<std::pair<QString, QStringList>> sections;
    for (const TableImport& table : Tables)
    {
        QStringList names;
        for (const Field& field : ParseColumns(table.columns))
            names << field.name;
        sections.append({table.table, names});
    }
    return sections;
}

} // namespace velmora
