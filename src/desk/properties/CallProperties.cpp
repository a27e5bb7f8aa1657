#include "desk/properties/CallProperties.h"

#include "common/Format.h"
#include "common/db/DbConnection.h"

#include <algorithm>

namespace velmora::desk {

namespace {

using Style = PropertyText::Style;

constexpr int StatusWithoutErrors = 1;

struct SeverityHeading
{
    int severity;
    const char* text;
    Style style;
};

constexpr SeverityHeading SeverityHeadings[] = {
    {1, "[%1]\nПредупреждение: ", Style::Heading},
    {2, "[%1]\nОшибка: ", Style::ErrorHeading},
    {3, "[%1]\nКритическая ошибка: ", Style::CriticalHeading},
};

void AppendLine(PropertyText& text, const QString& line, Style style)
{
    text.AppendText(line, style);
    text.AppendNewLine();
}

QString CallTime(const DbRecordset& call)
{
    return FormatDate(call.GetDateTime("CallDate")) + ' ' + FormatTime(call.GetTime("CallTime"));
}

QString AmountIn(const DbRecordset& call, const char* column)
{
    return FormatAmount(call.GetDouble(column));
}

void WriteCommon(const DbRecordset& call, PropertyText& text)
{
    AppendCallTime(call, text);
    AppendBlock(call, text, {{"Внутренний номер: ", "Ext"}});
    AppendSubscriber(call, text);
    AppendDestination(call, text);

    text.AppendField("Продолжительность: ", DurationIn(call, "Duration"));
    text.AppendField("Ожидание: ", DurationIn(call, "Ring"));
    text.AppendField("Стоимость: ", AmountIn(call, "Cost"));
    text.AppendField("Налог: ", AmountIn(call, "VatAmount"));
    // As the call's row shows it, and as it is added up.
    text.AppendField("Итого: ", FormatAmount(CostWithVatAsShown(call.GetDouble("Cost"), call.GetDouble("VatAmount"))));
    text.AppendNewLine();

    AppendBlock(call, text,
                {{"Статус: ", "CallStatus"},
                 {"Направление: ", "CallDirection"},
                 {"Категория: ", "CallCategory"},
                 {"Тип: ", "CallType"}});
    AppendBlock(call, text,
                {{"Ext: ", "Ext"},
                 {"Расчетный код: ", "AcctCode"},
                 {"Транк: ", "Trunk"},
                 {"Линия: ", "LinePhoneNumber"},
                 {"Арендатор: ", "TenantName"}});
    AppendBlock(call, text, {{"АТС: ", "DeviceName"}, {"Оператор: ", "OperatorName"}});
    AppendFields(call, text,
                 {{"Примечание: ", "Note"}, {"Набранный номер: ", "DialNumber"}, {"Операция: ", "OperationName"}});
}

QString TariffKind(const DbRecordset& call)
{
    if (call.GetInt("ZoneTariffId") > 0)
        return "тариф на зону";
    return call.GetInt("CodeTariffId") > 0 ? "тариф на тел. код" : "";
}

void WriteTariff(const DbRecordset& call, PropertyText& text)
{
    if (call.GetInt("CallStatusId") != StatusWithoutErrors)
    {
        AppendLine(text, "Звонок не протарифицирован, см. \"Ошибки\"", Style::Label);
        return;
    }

    const QString band = call.GetString("ChargePeriodName");
    text.AppendField("Дата и время: ", QString("%1 (%2)").arg(CallTime(call), band));
    text.AppendNewLine();
    AppendBlock(call, text, {{"Оператор: ", "OperatorName"}, {"Профайл: ", "ProfileName"}});

    text.AppendField("Продолжительность: ", DurationIn(call, "Duration"));
    text.AppendField("Протарифицированная продолжительность: ", DurationIn(call, "ChargedDuration"));
    text.AppendNewLine();

    text.AppendField("Тариф: ",
                     QString("%1 %2/мин (%3)").arg(AmountIn(call, "UsedTariff"), call.GetString("CurrencyCode"), band));
    text.AppendField("Курс: ",
                     QString("%1 (от %2)").arg(AmountIn(call, "Rate"), FormatDate(call.GetDateTime("RateDateFrom"))));
    text.AppendField("За соединение: ", AmountIn(call, "Addition"));
    if (call.GetDouble("Multiplier") != 1)
        text.AppendField("Множитель: ", AmountIn(call, "Multiplier"));
    text.AppendNewLine();

    text.AppendField("Тарифная зона: ", call.GetString("ZoneName"));
    text.AppendField("Используемый тариф: ", TariffKind(call));
}

void WriteErrors(DbConnection& db, int callId, PropertyText& text)
{
    DbRecordset errors =
        db.OpenRecordset("SELECT * FROM [ppg_error_vw] WHERE [PbxCallId] = @Id ORDER BY [Id]", {{"@Id", callId}});
    if (errors.IsEOF())
        AppendLine(text, "нет ошибок", Style::Plain);

    for (const DbRecordset& error : errors)
    {
        const auto heading = std::ranges::find(SeverityHeadings, error.GetInt("Severity"), &SeverityHeading::severity);
        if (heading != std::end(SeverityHeadings))
            text.AppendText(QString(heading->text).arg(FormatDateTime(error.GetDateTime("DTStamp"))), heading->style);
        AppendLine(text, error.GetString("Message"), Style::Plain);

        text.AppendText("Источник: ", Style::Heading);
        AppendLine(text, error.GetString("SourceName"), Style::Plain);
        if (const QString param = error.GetString("Param"); !param.isEmpty())
        {
            text.AppendText("Параметры: ", Style::Heading);
            AppendLine(text, param, Style::Detail);
        }
        text.AppendNewLine();
    }
}

} // namespace

std::vector<PropertyTab> PbxPropertyTabs()
{
    return {
        ViewTab("Общие", "ppg_common_vw", "Id", WriteCommon),
        ViewTab("Направление", "ppg_destination_vw", "Id", AppendContact),
        ViewTab("Тарификация", "ppg_tariff_vw", "CallId", WriteTariff),
        {"Ошибки", WriteErrors},
    };
}

PropertyTab ViewTab(const QString& title, const QString& view, const QString& idColumn,
                    std::function<void(const DbRecordset&, PropertyText&)> write)
{
    const QString sql = QString("SELECT * FROM [%1] WHERE [%2] = @Id").arg(view, idColumn);
    return {title, [sql, write = std::move(write)](DbConnection& db, int callId, PropertyText& text) {
                if (const DbRecordset call = db.OpenRecordset(sql, {{"@Id", callId}}); !call.IsEOF())
                    write(call, text);
            }};
}

void AppendFields(const DbRecordset& call, PropertyText& text, std::initializer_list<PropertyField> fields)
{
    for (const auto& [label, column] : fields)
        text.AppendField(label, call.GetString(column));
}

void AppendBlock(const DbRecordset& call, PropertyText& text, std::initializer_list<PropertyField> fields)
{
    AppendFields(call, text, fields);
    text.AppendNewLine();
}

QString DurationIn(const DbRecordset& call, const char* column)
{
    return FormatDuration(seconds(std::max(call.GetInt(column), 0)));
}

void AppendCallTime(const DbRecordset& call, PropertyText& text)
{
    text.AppendField("Дата и время: ", CallTime(call));
}

void AppendSubscriber(const DbRecordset& call, PropertyText& text)
{
    AppendBlock(call, text,
                {{"Предприятие: ", "EnterpriseName"}, {"Отдел: ", "DepartmentName"}, {"Сотрудник: ", "AbonentName"}});
}

void AppendDestination(const DbRecordset& call, PropertyText& text)
{
    const auto place = [&](const char* code, const char* name) {
        return QString("(%1) %2").arg(call.GetString(code), call.GetString(name));
    };
    text.AppendField("Страна: ", place("Country_code", "CountryName"));
    text.AppendField("Город: ", place("City_code", "CityName"));
    text.AppendField("Район: ", place("Region_code", "RegionName"));
    AppendBlock(call, text, {{"Телефон: ", "PhoneNumber"}});
}

bool AppendContact(const DbRecordset& call, PropertyText& text)
{
    if (call.GetInt("PhonebookId") <= 0)
    {
        AppendLine(text, "нет данных", Style::Label);
        return false;
    }

    AppendBlock(call, text,
                {{"Имя: ", "Name"},
                 {"Должность: ", "JobTitle"},
                 {"Отдел: ", "Department"},
                 {"Офис: ", "RoomNo"},
                 {"Адрес: ", "Address"},
                 {"Email: ", "Email"},
                 {"Примечание: ", "Note"}});
    AppendBlock(call, text,
                {{"Компания: ", "CompanyName"},
                 {"Адрес: ", "CompanyAddress"},
                 {"Город: ", "City"},
                 {"Страна: ", "Country"},
                 {"Email: ", "CompanyEmail"},
                 {"Web: ", "Web"},
                 {"Примечание: ", "CompanyNote"}});
    AppendFields(call, text, {{"Категория: ", "CategoryName"}});
    return true;
}

} // namespace velmora::desk
