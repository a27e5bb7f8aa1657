#pragma once

#include <QString>

#include <map>

// The books that say who carries a call.
namespace velmora {

class DbConnection;

struct VLMOperator
{
    int id = 0;
    QString name;
};

class VLMOperators
{
public:
    explicit VLMOperators(DbConnection& db);

    const VLMOperator* Find(int id) const;
    /// The operator marked as the default, else the first; 0 when there is none.
    int DefaultId() const { return m_defaultId; }

private:
    std::map<int, VLMOperator> m_operators;
    int m_defaultId;
};

struct VLMTrunk
{
    /// 0 for the default operator.
    int operatorId = 0;
    /// Without dashes.
    QString linePhoneNumber;
};

/// The outside lines of all exchanges.
class VLMTrunks
{
public:
    explicit VLMTrunks(DbConnection& db);

    /// By the name that the exchange prints: "01" is not "1".
    const VLMTrunk* FindTrunk(const QString& name, int deviceId) const;

private:
    std::map<std::pair<int, QString>, VLMTrunk> m_trunks;
};

} // namespace velmora
