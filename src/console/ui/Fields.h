#pragma once

#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

// Putting stored values into controls so that OK gives them back unchanged.
namespace velmora::console {

/// No more than `limit` characters can be typed, but a longer stored text is not cut.
void ShowLimited(QLineEdit& edit, const QString& text, int limit);
/// Selects the item that has exactly this text, adding it if there is none. The empty text selects nothing.
void SelectOrAdd(QComboBox& list, const QString& text);
/// Leads the user to a value that can't be accepted.
void PointAt(QLineEdit& edit);
/// Makes the window's caption "CAPTION - DEVICE".
void AddDeviceToTitle(QWidget& window, const QString& deviceName);
/// Lets the user pick a folder for the field, beginning at `start`.
void BrowseFolder(QLineEdit& edit, const QString& start);

} // namespace velmora::console
