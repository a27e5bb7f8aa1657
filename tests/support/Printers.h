#pragma once

#include "common/db/DbAddress.h"
#include "common/db/DbValue.h"

#include <iosfwd>

// How GoogleTest shows our values when an expectation fails.

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
std::ostream& operator<<(std::ostream& out, const QString& text);

namespace velmora {

void PrintTo(DbKind kind, std::ostream* out);
void PrintTo(const DbValue& value, std::ostream* out);
void PrintTo(TimeOfDay time, std::ostream* out);

} // namespace velmora
