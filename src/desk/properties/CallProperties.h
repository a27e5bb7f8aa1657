#pragma once

#include "desk/properties/PropertyText.h"

namespace velmora {
class DbRecordset;
}

namespace velmora::desk {

/// "Общие", "Направление", "Тарификация" and "Ошибки" for the calls of exchanges.
std::vector<PropertyTab> PbxPropertyTabs();

/// A tab that writes the row of `view` whose `idColumn` is the call's id, and stays empty without one.
PropertyTab ViewTab(const QString& title, const QString& view, const QString& idColumn,
                    std::function<void(const DbRecordset& call, PropertyText& text)> write);

// The blocks that the tabs of every call table share. Each reads the current row of a `ppg_…` view.

struct PropertyField
{
    const char* label;
    const char* column;
};

/// A line for each of these text columns.
void AppendFields(const DbRecordset& call, PropertyText& text, std::initializer_list<PropertyField> fields);
/// The same and a blank line.
void AppendBlock(const DbRecordset& call, PropertyText& text, std::initializer_list<PropertyField> fields);
/// A column of seconds as the tabs write it.
QString DurationIn(const DbRecordset& call, const char* column);
/// `CallDate` and `CallTime`.
void AppendCallTime(const DbRecordset& call, PropertyText& text);
/// The enterprise, department and subscriber, and a blank line.
void AppendSubscriber(const DbRecordset& call, PropertyText& text);
/// The country, city, district and number, and a blank line.
void AppendDestination(const DbRecordset& call, PropertyText& text);
/// The contact, its company and its category; false, after "нет данных", for a call without a contact.
bool AppendContact(const DbRecordset& call, PropertyText& text);

} // namespace velmora::desk
