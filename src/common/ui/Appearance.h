#pragma once

#include <QIcon>

namespace velmora {

/// Makes the application Russian (numbers, dates, Qt's own buttons) and gives it the suite's icon. Call it once, right
/// after the QApplication is made.
void SetUpAppearance();

/// Our own data/icons/NAME.svg, else the icon of that name in the Breeze theme.
QIcon Icon(const QString& name);

/// Opens a file with the program that the desktop has for it; false when it has none.
bool OpenWithDesktop(const QString& path);
/// Opens a file with the program that the desktop has for it; says so when the file is missing or nothing opens it.
void OpenDocument(QWidget* owner, const QString& path);

} // namespace velmora
