#pragma once

#include "desk/properties/PropertyText.h"

namespace velmora {
class DbRecordset;
}

namespace velmora::desk {

/// "Общие", "Направление", "Тарификация" and "Ошибки" for the calls of exchanges.
std::vector<PropertyTab> PbxPropertyTabs();

// The blocks that the tabs of every call table share. Each reads the current row of a `ppg_…` view.

/// `CallDate` and `CallTime`.
void AppendCallTime(const DbRecordset& call, PropertyText& text);
/// The enterprise, department and subscriber, and a blank line.
void AppendSubscriber(const DbRecordset& call, PropertyText& text);
/// The country, city, district and number, and a blank line.
void AppendDestination(const DbRecordset& call, PropertyText& text);
/// The contact, its company and its category; false, after "нет данных", for a call without a contact.
bool AppendContact(const DbRecordset& call, PropertyText& text);

} // namespace velmora::desk
