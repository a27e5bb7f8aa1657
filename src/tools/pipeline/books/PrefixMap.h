#pragma once

#include <QHash>
#include <QString>

#include <algorithm>
#include <unordered_map>

namespace velmora {

/// Records filed under the beginnings of telephone numbers.
template <typename Record>
class PrefixMap
{
public:
    struct Match
    {
        const Record* record = nullptr;
        qsizetype length = 0;
    };

    /// Of two records with one prefix the first stays.
    void AddRecord(const QString& prefix, Record record)
    {
        m_records.try_emplace(prefix, std::move(record));
        m_longest = std::max(m_longest, prefix.size());
    }

    const Record* FindExact(QStringView prefix) const
    {
        const auto found = m_records.find(prefix);
        return found == m_records.end() ? nullptr : &found->second;
    }

    /// The longest prefix that begins the number. The empty prefix begins none.
    Match FindLongest(QStringView number) const
    {
        for (qsizetype length = std::min(number.size(), m_longest); length > 0; --length)
        {
            if (const Record* record = FindExact(number.first(length)))
                return {record, length};
        }
        return {};
    }

private:
    struct Hash
    {
        using is_transparent = void;
        std::size_t operator()(QStringView text) const { return qHash(text); }
    };

    std::unordered_map<QString, Record, Hash, std::equal_to<>> m_records;
    qsizetype m_longest = 0;
};

} // namespace velmora
