#pragma once

#include "vlmtable/rules/GridPaintRule.h"

#include <QColor>

// A rule has its red and blue bytes the other way round.
namespace velmora::grid {

inline QColor ToQColor(RuleColor color)
{
    return {qBlue(color), qGreen(color), qRed(color)};
}

inline RuleColor ToRuleColor(const QColor& color)
{
    return qRgba(color.blue(), color.green(), color.red(), 0);
}

} // namespace velmora::grid
