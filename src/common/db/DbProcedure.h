#pragma once

#include "common/db/DbBackend.h"

#include <string>

namespace velmora {

/// The statements of a procedure or SQL text, spelled for one engine, and the parameters that they share.
class DbProcedure
{
public:
    /// `title` names it in messages.
    DbProcedure(QString title, QStringView sql, DbKind kind);

    const QString& Title() const { return m_title; }
    std::span<const DbStatement> Statements() const { return m_statements; }

    std::size_t ParamCount() const { return m_parameters.size(); }
    std::optional<std::size_t> FindParam(std::string_view name) const;
    /// Throws DbException for an unknown name.
    std::size_t ParamIndex(std::string_view name) const;
    /// A value for every parameter, NULL for those not given.
    std::vector<DbValue> Bind(DbParams params) const;
    /// Where "@RETURN_VALUE" is, when a statement reads it.
    std::optional<std::size_t> ReturnValueIndex() const { return m_returnValueIndex; }
    void SetPlan(DbPlan plan);

private:
    DbStatement Translate(QStringView sql, DbKind kind);
    std::size_t DeclareParam(QStringView name);

    QString m_title;
    std::vector<DbStatement> m_statements;
    std::vector<std::string> m_parameters;
    std::optional<std::size_t> m_returnValueIndex;
};

} // namespace velmora
