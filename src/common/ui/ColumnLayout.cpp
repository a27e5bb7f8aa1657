#include "common/ui/ColumnLayout.h"

#include "common/Text.h"

#include <QHeaderView>

#include <map>

namespace velmora {

QString SaveColumnLayout(const QHeaderView& header)
{
    QStringList items;
    for (int column = 0; column < header.count(); ++column)
        items << QString("%1,%2").arg(header.visualIndex(column)).arg(header.sectionSize(column));
    return items.join(u'#');
}

bool RestoreColumnLayout(QHeaderView& header, const QString& layout)
{
    const QStringList items = SplitString(layout, u"#");
    if (items.size() != header.count())
        return false;

    std::map<int, int> columnAtPlace;
    for (int column = 0; column < header.count(); ++column)
    {
        const QStringView item = items[column];
        const qsizetype comma = item.indexOf(u',');
        if (comma < 1)
            continue;
        columnAtPlace[std::clamp(ParseInt(item), 0, header.count() - 1)] = column;
        if (const int width = ParseInt(item.sliced(comma + 1)); width > 0)
            header.resizeSection(column, width);
    }
    // From left to right, so that no move shifts a column that is already in its place.
    for (const auto& [place, column] : columnAtPlace)
        header.moveSection(header.visualIndex(column), place);
    return true;
}

} // namespace velmora
