#include "vlmtable/data/GridField.h"

#include "common/db/DbConnection.h"
#include "vlmtable/data/CellText.h"
#include "vlmtable/data/SelectStatement.h"

#include <algorithm>

namespace velmora::grid {
namespace {

constexpr int NarrowWidth = 50;

/// Every other control is a text, or a list when the field has a lookup.
constexpr std::pair<const char*, CellControl> Controls[] = {
    {"CTRL_CHECKBOX", CellControl::CheckBox},      {"CTRL_CHECKBOX3D", CellControl::CheckBox},
    {"CTRL_DATETIME", CellControl::Calendar},      {"CTRL_PASSWORD", CellControl::Password},
    {"CTRL_STATIC", CellControl::Static},          {"CTRL_HEADER", CellControl::Static},
    {"CTRL_PUSHBTN", CellControl::Static},         {"CTRL_PROGRESS", CellControl::Static},
    {"CTRL_ODBCARROWHEADER", CellControl::Static}, {"CTRL_BROWSEARROWHEADER", CellControl::Static},
};

/// The first part that a name contains decides.
constexpr std::pair<const char*, FieldMeaning> Meanings[] = {
    {"Duration", FieldMeaning::Duration},
    {"Cost", FieldMeaning::Cost},
    {"VatAmount", FieldMeaning::Cost},
    {"Ring", FieldMeaning::Ring},
    {"DeviceVendorName", FieldMeaning::DeviceVendor},
    {"DeviceModelName", FieldMeaning::DeviceModel},
    {"DeviceVersion", FieldMeaning::DeviceVersion},
};

bool SameWord(const QString& text, const char* word)
{
    return text.compare(word, Qt::CaseInsensitive) == 0;
}

CellControl ControlNamed(const QString& name)
{
    const auto found = std::ranges::find_if(Controls, [&](const auto& entry) { return SameWord(name, entry.first); });
    return found == std::end(Controls) ? CellControl::Text : found->second;
}

FieldMeaning MeaningOf(const QString& name)
{
    const auto found = std::ranges::find_if(Meanings, [&](const auto& entry) { return name.contains(entry.first); });
    return found == std::end(Meanings) ? FieldMeaning::Plain : found->second;
}

bool IsReplicationColumn(const QString& name)
{
    return name == "rowguid" || name == "msrepl_tran_version" || name.startsWith("s_");
}

CGridField ReadField(const DbRecordset& row)
{
    CGridField field{
        .name = row.GetString("Name"),
        .displayName = row.GetString("DisplayName"),
        .control = ControlNamed(row.GetString("Control")),
        .format = row.GetString("Format"),
        .width = row.GetIntOrZero("DefaultWidth"),
        .visible = row.GetBool("Visible"),
        .readOnly = row.GetBool("ReadOnly"),
        .centered = SameWord(row.GetString("Align"), "center"),
        .lookup = row.GetString("Lookup"),
        .defaultText = row.GetString("DefaultValue"),
    };
    if (field.defaultText == "<query>")
    {
        field.defaultText.clear();
        field.defaultQuery = row.GetString("QueryDefault");
    }
    return field;
}

void Complete(CGridField& field)
{
    if (field.displayName.isEmpty())
        field.displayName = field.name;
    if (!field.HasLookup())
        field.meaning = MeaningOf(field.name);
    if (IsReplicationColumn(field.name) || (field.name == "Id" && field.width <= 0))
        field.visible = false;
    if (!field.visible)
        field.readOnly = true;
    if (field.width <= 0)
        field.width = NarrowWidth;
}

} // namespace

LookupChoices::LookupChoices(DbConnection& db, QString select)
    : m_select(std::move(select))
{
    for (const DbRecordset& row : db.OpenRecordset(m_select))
    {
        const DbValue key = row.GetValue(0);
        m_indexByKey.insert(FormatValue(key), static_cast<int>(m_items.size()));
        m_items.push_back({key, FormatValue(row.GetValue(1))});
    }
}

int LookupChoices::IndexOfKey(const DbValue& key) const
{
    return m_indexByKey.value(FormatValue(key), -1);
}

int LookupChoices::IndexOfText(const QString& text) const
{
    for (const Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive})
    {
        const auto found = std::ranges::find_if(
            m_items, [&](const Choice& choice) { return choice.text.compare(text, sensitivity) == 0; });
        if (found != m_items.end())
            return static_cast<int>(found - m_items.begin());
    }
    return -1;
}

std::vector<CGridField> LoadFields(DbConnection& db, const QString& tableName, const QStringList& columnNames,
                                   const QString& select)
{
    QHash<QString, CGridField> described;
    for (const DbRecordset& row :
         db.OpenRecordset("SELECT * FROM [md_field] WHERE [TableName] = @TableName", {{"@TableName", tableName}}))
        described.insert(row.GetString("Name").toLower(), ReadField(row));

    const SelectStatement statement(select);
    std::vector<CGridField> fields;
    for (const QString& column : columnNames)
    {
        const QString spelled = SameWord(column, "Id") ? "Id" : statement.Spelling(column);
        Complete(fields.emplace_back(described.value(column.toLower(), {.name = spelled})));
    }
    return fields;
}

} // namespace velmora::grid
