#pragma once

#include <QIcon>

namespace velmora::desk {

/// The `Image` of the item that stands for no items.
inline constexpr int NoDataImage = 34;

/// The icon that an `Image` of `md_tree` names; an empty one for an unknown number.
QIcon TreeIcon(int image);

} // namespace velmora::desk
