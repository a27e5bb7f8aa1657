#pragma once

#include "common/Period.h"
#include "common/db/FilterCondition.h"
#include "phone/CtiCall.h"
#include "phone/CustomField.h"

#include <optional>
#include <vector>

namespace velmora::phone {

class ClientSettings;

/// Which stored calls to list. A text matches any part of its column, whatever the case; blank texts and ids below 1
/// set no condition.
struct JournalFilter
{
    std::optional<CPeriodRange> period;
    QString ext;
    QString number;
    QString name;
    QString comment;
    int enterpriseId = 0;
    int departmentId = 0;
    int abonentId = 0;
    /// The customer plug-in's.
    FilterConditionList conditions;
    /// No limit when below 1.
    int maxRows = 1000;
};

/// The stored calls, as far as the logged-on user may see them.
class Journal
{
public:
    /// Reads the customer's columns. Both arguments must outlive it.
    Journal(DbConnection& db, const ClientSettings& settings);

    const std::vector<CustomField>& CustomFields() const { return m_customFields; }

    /// Newest first. The user's own enterprise, department or subscriber holds over the filter's. Nothing, and no
    /// query, when there is no condition at all.
    std::optional<std::vector<CallPtr>> Find(JournalFilter filter) const;

private:
    QString SelectList() const;

    DbConnection& m_db;
    const ClientSettings& m_settings;
    std::vector<CustomField> m_customFields;
};

} // namespace velmora::phone
