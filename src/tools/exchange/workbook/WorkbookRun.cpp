#include "tools/exchange/workbook/WorkbookRun.h"

#include "common/db/DbCommand.h"

namespace velmora {

QString KeyDate(DateTime date)
{
    const DateParts parts = SplitDateTime(date);
    return QString::asprintf("%04d%02d%02d", parts.year, parts.month, parts.day);
}

void WorkbookRun::ForEachRow(const std::function<void()>& store)
{
    for (; !m_reader.IsEnd(); m_reader.NextRow())
        store();
}

int WorkbookRun::GetOrAdd(ImportMap map, const QString& key, const std::function<qint64()>& insert)
{
    NameIdMap& ids = Map(map);
    if (const int id = ids.Find(key))
        return id;
    const int id = static_cast<int>(insert());
    ids.Add(key, id);
    return id;
}

int WorkbookRun::UpdateOrInsert(ImportMap map, const QString& key, const QString& table,
                                const std::function<void(DbCommand&)>& params, Journal journal)
{
    if (const int id = Map(map).Find(key))
    {
        DbCommand update(Db(), "p_upd_" + table);
        params(update);
        update.SetParam("@Id", id);
        update.Execute();
        return id;
    }
    return GetOrAdd(map, key, [&] {
        DbCommand insert(Db(), "p_ins_" + table);
        params(insert);
        if (journal == Journal::Stamped)
            insert.SetParam("@OperationId", m_session.OperationId());
        return insert.Execute();
    });
}

int WorkbookRun::GetOrAddEnterprise(const QString& name)
{
    return GetOrAdd(ImportMap::Enterprise, name, [&] {
        return Db().Run("p_ins_enterprise",
                        {{"@Name", name}, {"@Note", QString()}, {"@OperationId", m_session.OperationId()}});
    });
}

int WorkbookRun::GetOrAddDepartment(int enterpriseId, const QString& name)
{
    return GetOrAdd(ImportMap::Department, QString("%1_%2").arg(enterpriseId).arg(name), [&] {
        return Db().Run("p_ins_department", {{"@Name", name},
                                             {"@Note", QString()},
                                             {"@EnterpriseId", enterpriseId},
                                             {"@OperationId", m_session.OperationId()}});
    });
}

int WorkbookRun::GetOrAddAbonent(int departmentId, const QString& name)
{
    return GetOrAdd(ImportMap::Abonent, QString("%1_%2").arg(departmentId).arg(name), [&] {
        return Db().Run("p_ins_abonent", {{"@Name", name},
                                          {"@Note", QString()},
                                          {"@DepartmentId", departmentId},
                                          {"@OperationId", m_session.OperationId()}});
    });
}

int WorkbookRun::GetOrAddPhonebookList(const QString& name)
{
    if (name.isEmpty())
        return 0;
    return GetOrAdd(ImportMap::PhonebookList, name, [&] {
        return Db().Run("p_ins_phonebook_list", {{"@Name", name}, {"@OperationId", m_session.OperationId()}});
    });
}

int WorkbookRun::GetOrAddPhonebookCategory(const QString& name)
{
    if (name.isEmpty())
        return 0;
    return GetOrAdd(ImportMap::PhonebookCategory, name, [&] {
        return Db().Run("p_ins_phonebook_category", {{"@Name", name}, {"@OperationId", m_session.OperationId()}});
    });
}

int WorkbookRun::GetOrAddOperator(const QString& name)
{
    return GetOrAdd(ImportMap::Operator, name, [&] {
        return Db().Run("p_ins_operator", {{"@Name", name},
                                           {"@Country_code", m_session.DefaultCountryCode()},
                                           {"@IsActive", 1},
                                           {"@Note", QString()},
                                           {"@Default", 0}});
    });
}

int WorkbookRun::GetOrAddZone(int operatorId, const QString& name)
{
    return GetOrAdd(ImportMap::Zone, QString("%1_%2").arg(operatorId).arg(name), [&] {
        return Db().Run("p_ins_zone", {{"@OperatorId", operatorId}, {"@Name", name}, {"@Note", QString()}});
    });
}

} // namespace velmora
