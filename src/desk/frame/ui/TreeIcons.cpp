#include "desk/frame/ui/TreeIcons.h"

#include "common/ui/Appearance.h"

#include <map>

namespace velmora::desk {

QIcon TreeIcon(int image)
{
    static const std::map<int, const char*> names{
        {0, "folder"},
        {1, "view-institution"},
        {2, "group"},
        {3, "im-user"},
        {4, "call-start"},
        {5, "lock"},
        {6, "smartphone"},
        {7, "go-home"},
        {8, "network-server"},
        {9, "view-list-tree"},
        {10, "network-connect"},
        {11, "edit-find-replace"},
        {12, "view-pim-contacts"},
        {13, "office-report"},
        {14, "tag"},
        {15, "view-list-details"},
        {16, "network-wireless"},
        {17, "view-financial-account"},
        {18, "globe"},
        {19, "chronometer"},
        {20, "view-currency-list"},
        {21, "view-calendar-holiday"},
        {22, "address-book-new"},
        {23, "view-filter"},
        {24, "format-number-percent"},
        {25, "user-group-properties"},
        {NoDataImage, "dialog-cancel"},
    };
    const auto found = names.find(image);
    return found == names.end() ? QIcon() : Icon(found->second);
}

} // namespace velmora::desk
