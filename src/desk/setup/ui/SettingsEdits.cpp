#include "desk/setup/ui/SettingsEdits.h"

#include "common/ui/Messages.h"
#include "tools/base/OfficeSettings.h"

#include <QLineEdit>

namespace velmora::desk {

void ShowStored(QLineEdit& edit, const QString& text)
{
    edit.setMaxLength(std::max<int>(edit.maxLength(), text.size()));
    edit.setText(text);
}

bool RequireText(QLineEdit& edit, const QString& refusal)
{
    if (!edit.text().trimmed().isEmpty())
        return true;
    edit.setFocus();
    ShowMessage(edit.window(), refusal);
    return false;
}

void CodeEdits::Show(const OfficeSettings& settings) const
{
    ShowStored(*country, settings.countryCode);
    ShowStored(*city, settings.cityCode);
    ShowStored(*area, settings.areaCode);
    ShowStored(*region, settings.regionCode);
}

bool CodeEdits::Read(OfficeSettings& settings) const
{
    if (!RequireText(*country, "Код страны не может быть пустым") ||
        !RequireText(*city, "Код областного центра не может быть пустым") ||
        !RequireText(*area, "Код области не может быть пустым"))
        return false;

    settings.countryCode = country->text().trimmed();
    settings.cityCode = city->text().trimmed();
    settings.areaCode = area->text().trimmed();
    settings.regionCode = region->text().trimmed();
    return true;
}

} // namespace velmora::desk
