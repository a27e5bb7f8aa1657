#pragma once

#include "common/db/DbValue.h"

#include <QStringList>

// For the statements that must travel as text. Everything else binds its values.
namespace velmora {

/// The one function that writes a value into SQL; both engines read it alike.
QString SqlLiteral(const DbValue& value);
/// "[name]". Throws DbException for a name that would break out of its brackets.
QString SqlName(const QString& name);
/// The trimmed, non-empty pieces of a comma-separated text as literals for an IN list; empty when there are none.
QString MakeQuotedList(const QString& commaSeparated);

/// An amount of money from a whole number of kopecks, such as a sum of them, as the double that money is.
QString SqlMoneyOfKopecks(const QString& kopecks);

/// The text with "%", "_" and "\" escaped, to be matched literally by `SqlLike`.
QString EscapeLike(QString text);
/// A condition that matches the expression against a LIKE pattern, ignoring case.
QString SqlLike(const QString& expression, const QString& pattern);
/// A condition that holds when the expression contains the text anywhere, ignoring case.
QString SqlContains(const QString& expression, const QString& text);

} // namespace velmora
