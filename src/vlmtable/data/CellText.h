#pragma once

#include "common/db/DbValue.h"

// Between the values of cells and the texts that people read and type.
namespace velmora::grid {

struct CGridField;

/// Any value in its plain form; NULL is the empty text.
QString FormatValue(const DbValue& value);
/// What a cell of this field shows.
QString FormatCell(const CGridField& field, const DbValue& value);
/// What its editor begins with: `ParseCell` reads it back without a loss.
QString FormatForEditing(const CGridField& field, const DbValue& value);

/// The value that a text typed or pasted into the field stands for. Throws the reason when there is none.
DbValue ParseCell(const CGridField& field, const QString& text);
/// A text as a value of this type, whatever the field shows; the empty text is NULL. Nothing when it can't be read.
std::optional<DbValue> ParseValue(DbType type, const QString& text);

/// A number as it is, a date as its day count and a time as a fraction of a day; nothing for NULL and texts.
std::optional<double> AsNumber(const DbValue& value);

} // namespace velmora::grid
