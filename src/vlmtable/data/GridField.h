#pragma once

#include "common/db/DbValue.h"

#include <QHash>
#include <QStringList>

#include <vector>

namespace velmora {
class DbConnection;
}

namespace velmora::grid {

enum class CellControl
{
    Text,
    Static,
    CheckBox,
    Calendar,
    Password,
};

/// What a column's name says about its content.
enum class FieldMeaning
{
    Plain,
    Duration,
    Cost,
    Ring,
    DeviceVendor,
    DeviceModel,
    DeviceVersion,
};

/// The rows of a lookup: the keys that cells store and the texts that they show.
class LookupChoices
{
public:
    struct Choice
    {
        DbValue key;
        QString text;
    };

    LookupChoices() = default;
    LookupChoices(DbConnection& db, QString select);

    const QString& Select() const { return m_select; }
    const std::vector<Choice>& Items() const { return m_items; }
    /// -1 when there is none.
    int IndexOfKey(const DbValue& key) const;
    /// The choice with exactly this text, else the first one that differs in case only; -1 when there is none.
    int IndexOfText(const QString& text) const;

private:
    QString m_select;
    std::vector<Choice> m_items;
    QHash<QString, int> m_indexByKey;
};

/// A column of a grid, as its select and `md_field` describe it.
struct CGridField
{
    QString name;
    QString displayName;
    DbType type = DbType::Text;
    FieldMeaning meaning = FieldMeaning::Plain;
    CellControl control = CellControl::Text;
    QString format;
    int width = 100;
    bool visible = true;
    bool readOnly = false;
    bool centered = false;
    /// With its markers.
    QString lookup;
    LookupChoices choices;
    /// The default of a new record: a constant or a marker, unless a query gives it.
    QString defaultText;
    QString defaultQuery;

    bool HasLookup() const { return !lookup.isEmpty(); }
    bool IsNumeric() const { return type == DbType::Integer || type == DbType::Money; }
    bool IsEditable() const { return !readOnly && control != CellControl::Static; }
};

/// Describes the columns of a result. PostgreSQL forgets the case of names, so they are spelled as `md_field` has
/// them, else as `select` does.
std::vector<CGridField> LoadFields(DbConnection& db, const QString& tableName, const QStringList& columnNames,
                                   const QString& select);

} // namespace velmora::grid
