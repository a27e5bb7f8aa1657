#pragma once

#include <QString>

class QLineEdit;

namespace velmora {
struct OfficeSettings;
}

namespace velmora::desk {

/// Shows a stored text whole, even one longer than what may be typed there.
void ShowStored(QLineEdit& edit, const QString& text);
/// For a blank edit: gives it the focus, shows the refusal, and is false.
bool RequireText(QLineEdit& edit, const QString& refusal);

/// The edits of the office's telephone codes, which the wizard and the parameters dialog both have.
struct CodeEdits
{
    QLineEdit* country;
    QLineEdit* city;
    QLineEdit* area;
    QLineEdit* region;

    void Show(const OfficeSettings& settings) const;
    /// Takes the trimmed codes. False, after a message, when any but the district's is empty.
    bool Read(OfficeSettings& settings) const;
};

} // namespace velmora::desk
