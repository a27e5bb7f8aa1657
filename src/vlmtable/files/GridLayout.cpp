#include "vlmtable/files/GridLayout.h"

#include "common/Files.h"
#include "vlmtable/data/GridField.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace velmora::grid {

GridLayout LoadLayout(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};

    GridLayout layout;
    for (const QJsonValue column : QJsonDocument::fromJson(file.readAll()).array())
        layout.push_back({column["field"].toString(), column["width"].toInt(), column["hidden"].toBool()});
    return layout;
}

void SaveLayout(const GridLayout& layout, const QString& path)
{
    QJsonArray columns;
    for (const ColumnPlace& place : layout)
        columns.append(QJsonObject{{"field", place.fieldName}, {"width", place.width}, {"hidden", place.hidden}});
    ReplaceFile(path, QJsonDocument(columns).toJson());
}

GridLayout FitLayout(const GridLayout& saved, const std::vector<CGridField>& fields)
{
    const auto savedPlace = [&](const QString& name) {
        return std::ranges::find(saved, name, &ColumnPlace::fieldName);
    };

    GridLayout layout;
    for (const CGridField& field : fields)
    {
        const auto place = savedPlace(field.name);
        const bool known = place != saved.end();
        layout.push_back({field.name, known && place->width > 0 ? place->width : field.width,
                          !field.visible || (known && place->hidden)});
    }
    std::ranges::stable_sort(layout, {}, [&](const ColumnPlace& place) { return savedPlace(place.fieldName); });
    return layout;
}

} // namespace velmora::grid
