#pragma once

#include <QByteArray>
#include <QString>

// "ANSI" is Windows-1251 and "OEM" is CP866, whatever the locale. Safe on any thread.
namespace velmora {

QString FromAnsi(QByteArrayView bytes);
QString FromOem(QByteArrayView bytes);
/// A character that the code page lacks becomes "?".
QByteArray ToAnsi(QStringView text);
QByteArray ToOem(QStringView text);
/// True when `ToAnsi` loses nothing.
bool FitsAnsi(QStringView text);

} // namespace velmora
