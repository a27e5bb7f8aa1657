#pragma once

#include <QStringList>

namespace velmora {

/// "100-102" after the prefix "495" gives 495100, 495101 and 495102: the numbers without leading zeros, so "09-10"
/// gives 9 and 10. A range that ends below its start gives nothing; an item without "-" is appended as it stands.
QStringList ExpandCodeRange(const QString& prefix, const QString& item);

/// The codes of a tariff's zone, such as "495: 100-102; 77" for 495100, 495101, 495102 and 77. Items are cut at every
/// "," and blank; "495:" sets the prefix of the items after it, and an item that holds ";" ends the prefix after it.
QStringList ZoneCodeList(const QString& codes);

/// "4951, 4952" in country 7 gives 74951 and 74952; blanks inside a piece are dropped, empty pieces too.
QStringList SplitCodeList(const QString& countryCode, const QString& list);

/// The codes that cover exactly the seven-digit numbers from `from` to `to`, longest first from the side where the
/// range is less round: 1000000 to 2199999 gives 21, 20 and 1. "с " and "по " in front are ignored. Throws unless
/// both ends are seven digits and `from` is not above `to`.
QStringList NumberRangeCodes(QString from, QString to);

} // namespace velmora
