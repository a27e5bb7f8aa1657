#pragma once

#include "tools/pipeline/books/LiveLookup.h"

#include <QHash>
#include <QSet>

#include <tuple>

// The books that say whose call it is.
namespace velmora {

/// Who holds an extension or an account code.
struct Assignment
{
    /// 0 for nobody.
    int abonentId = 0;
    /// False when its calls are neither priced nor stored.
    bool isProcess = true;
};

/// The assignments in one table, asked from the database call by call.
class Assignments
{
public:
    /// Makes the next look-up see the edits since the last one.
    void Refresh() { m_lookup.Forget(); }

protected:
    Assignments(const QString& table, const QString& column);

    /// The latest assignment that began no later than 00:00 of the day. Without one the call is nobody's, and
    /// processed. Nothing when the query failed; throws as `TryDatabase` does when the database is away.
    std::optional<Assignment> Find(int deviceId, const QString& key, DateTime date);

private:
    QString m_query;
    LiveLookup<std::tuple<int, DateTime, QString>, Assignment> m_lookup;
};

class VLMExts : public Assignments
{
public:
    explicit VLMExts(DbConnection& db);

    std::optional<Assignment> FindExt(int deviceId, const QString& ext, DateTime date)
    {
        return Find(deviceId, ext, date);
    }
    /// On any exchange and at any date, as the table was when the book was loaded.
    bool IsExtExists(const QString& number) const { return m_numbers.contains(number); }

private:
    QSet<QString> m_numbers;
};

class VLMAcctCodes : public Assignments
{
public:
    VLMAcctCodes();

    std::optional<Assignment> FindAcctCode(int deviceId, const QString& code, DateTime date)
    {
        return Find(deviceId, code, date);
    }
};

struct VLMMobileNumber
{
    int id = 0;
    /// 0 for nobody.
    int abonentId = 0;
};

/// The company's mobile numbers.
class VLMMobileNumbers
{
public:
    explicit VLMMobileNumbers(DbConnection& db);

    /// The number must be written exactly as it is stored.
    std::optional<VLMMobileNumber> Find(const QString& number) const;

private:
    QHash<QString, VLMMobileNumber> m_numbers;
};

} // namespace velmora
