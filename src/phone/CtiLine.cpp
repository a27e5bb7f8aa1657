#include "phone/CtiLine.h"

#include "common/Text.h"
#include "phone/IdNameMap.h"

namespace velmora::phone {

bool CCtiLine::IsExtension() const
{
    return name.startsWith("EXT") || name.startsWith("STATION");
}

QString CCtiLine::Title(const NameTables& names) const
{
    QString number;
    for (const QChar character : name)
    {
        if (character.isDigit() && (character != '0' || !number.isEmpty()))
            number += character;
    }
    const QString subscriber = IsExtension() ? names.extAbonentNames.value(number) : QString();
    return subscriber.isEmpty() ? number : number + " - " + subscriber;
}

void CCtiLineList::Fill(const QString& lineList)
{
    for (const QString& name : SplitString(lineList, u"\t"))
    {
        if (!name.isEmpty() && !m_byName.contains(name))
            m_byName[name] = m_lines.emplace_back(std::make_shared<CCtiLine>(CCtiLine{.name = name}));
    }
}

} // namespace velmora::phone
