#include "desk/frame/MdLinkDeleter.h"

#include "common/Exception.h"
#include "common/db/DbCommand.h"
#include "common/db/DbTransaction.h"
#include "common/db/SqlText.h"

#include <algorithm>

namespace velmora::desk {

namespace {

constexpr const char* DefaultRowText = "Запись с установленным атрибутом 'По умолчанию' не может быть удалена.";

QString IdList(const std::vector<int>& ids)
{
    QStringList texts;
    for (const int id : ids)
        texts.append(QString::number(id));
    return texts.join(',');
}

void AppendIds(std::vector<int>& ids, DbRecordset rows)
{
    for (const DbRecordset& row : rows)
        ids.push_back(row.GetInt("Id"));
}

QString CheckQueryFor(const MdLinkNode& link, const QString& masterId)
{
    return QString(link.checkQuery).replace("%d", masterId);
}

/// Those of the masters that the link has rows for.
std::vector<int> ReferredTo(DbConnection& db, const MdLinkNode& link, const std::vector<int>& masterIds)
{
    std::vector<int> ids;
    AppendIds(ids, db.OpenRecordset(
                       QString("SELECT [Id] FROM %1 master WHERE [Id] IN (%2) AND EXISTS (%3) ORDER BY [Id]")
                           .arg(SqlName(link.masterTable), IdList(masterIds), CheckQueryFor(link, "master.[Id]"))));
    return ids;
}

bool IsDefaultRow(DbConnection& db, const QString& table, int id)
{
    const DbRecordset row = db.OpenRecordset("SELECT * FROM " + SqlName(table) + " WHERE [Id] = @Id", {{"@Id", id}});
    return !row.IsEOF() && row.HasField(u"Default") && row.GetBool("Default");
}

} // namespace

CMdLinkDeleter::CMdLinkDeleter(DbConnection& db, IDeletionPrompts& prompts)
    : m_db(db)
    , m_prompts(prompts)
{}

void CMdLinkDeleter::Begin(const QString& dbTableName, const QString& deleteQuery)
{
    Clear();
    m_links = LoadLinks(m_db, dbTableName);
    m_table = dbTableName;
    m_deleteQuery = deleteQuery;
}

grid::DeleteOutcome CMdLinkDeleter::DeleteRecord(int recordId)
{
    using enum grid::DeleteOutcome;
    if (m_table.isEmpty())
        return Stop;

    m_answers.clear();
    try
    {
        while (const auto open = TryDelete(recordId))
        {
            for (const int masterId : open->masterIds)
            {
                const LinkAction action = ChooseAction(*open->link, masterId);
                if (action == LinkAction::Skip)
                    return Kept;
                if (action == LinkAction::Stop)
                    return Stop;
            }
        }
        return Deleted;
    }
    catch (const std::exception& error)
    {
        return m_prompts.ContinueAfter(ErrorText(error)) ? Kept : Stop;
    }
}

void CMdLinkDeleter::Clear()
{
    m_table.clear();
    m_links.clear();
    m_answersForAll.clear();
}

std::optional<CMdLinkDeleter::OpenQuestions> CMdLinkDeleter::TryDelete(int recordId)
{
    DbTransaction transaction(m_db);
    if (IsDefaultRow(m_db, m_table, recordId))
        throw VLMCommonException(DefaultRowText);
    if (auto open = ProcessLinks(m_links, {recordId}))
        return open;

    m_db.Run(m_deleteQuery, {{"@Id", recordId}});
    transaction.Commit();
    return std::nullopt;
}

std::optional<CMdLinkDeleter::OpenQuestions> CMdLinkDeleter::ProcessLinks(const std::vector<MdLinkNode>& links,
                                                                          const Ids& masterIds)
{
    for (const MdLinkNode& link : links)
    {
        if (auto open = ProcessLink(link, masterIds))
            return open;
    }
    return std::nullopt;
}

std::optional<CMdLinkDeleter::OpenQuestions> CMdLinkDeleter::ProcessLink(const MdLinkNode& link, const Ids& masterIds)
{
    Ids toDelete, toRelease, undecided;
    for (const int masterId : ReferredTo(m_db, link, masterIds))
    {
        const auto action = KnownAction(link, masterId);
        if (action == LinkAction::DeleteLinked)
            toDelete.push_back(masterId);
        else if (action == LinkAction::Release)
            toRelease.push_back(masterId);
        else
            undecided.push_back(masterId);
    }

    if (!undecided.empty())
        return OpenQuestions{&link, std::move(undecided)};
    if (!toRelease.empty())
        Release(link, toRelease);
    return toDelete.empty() ? std::nullopt : DeleteLinked(link, toDelete);
}

std::optional<CMdLinkDeleter::OpenQuestions> CMdLinkDeleter::DeleteLinked(const MdLinkNode& link, const Ids& masterIds)
{
    if (link.children.empty())
    {
        RunForAll(link.deleteAllQuery, "@MasterId", masterIds);
        return std::nullopt;
    }

    Ids detailIds;
    for (const int masterId : masterIds)
        AppendIds(detailIds, m_db.OpenRecordset(CheckQueryFor(link, QString::number(masterId))));
    if (auto open = ProcessLinks(link.children, detailIds))
        return open;

    RunForAll(link.deleteRecordQuery, "@Id", detailIds);
    return std::nullopt;
}

void CMdLinkDeleter::Release(const MdLinkNode& link, const Ids& masterIds)
{
    std::optional<int> defaultId;
    if (DbCommand(m_db, link.clearLinkQuery).HasParam("@Default"))
    {
        defaultId = GetDefaultId(link.masterTable);
        if (std::ranges::count(masterIds, *defaultId) > 0)
            throw VLMCommonException(DefaultRowText);
    }
    RunForAll(link.clearLinkQuery, "@Id", masterIds, defaultId);
}

void CMdLinkDeleter::RunForAll(QString statement, const char* idParam, const Ids& ids, std::optional<int> defaultId)
{
    // One pass over a million calls, rather than one for each subscriber.
    statement.replace(QString("IN (%1)").arg(idParam), QString("IN (%1)").arg(IdList(ids)));

    DbCommand command(m_db, statement);
    if (defaultId)
        command.SetParam("@Default", *defaultId);
    if (!command.HasParam(idParam))
    {
        command.Execute();
        return;
    }

    for (const int id : ids)
    {
        command.SetParam(idParam, id);
        command.Execute();
    }
}

std::optional<LinkAction> CMdLinkDeleter::KnownAction(const MdLinkNode& link, int masterId) const
{
    if (link.dontAskUser)
        return LinkAction::DeleteLinked;
    if (const auto answer = m_answers.find({&link, masterId}); answer != m_answers.end())
        return answer->second;
    if (const auto answer = m_answersForAll.find(&link); answer != m_answersForAll.end())
        return answer->second;
    return std::nullopt;
}

LinkAction CMdLinkDeleter::ChooseAction(const MdLinkNode& link, int masterId)
{
    if (const auto action = KnownAction(link, masterId))
        return *action;

    const LinkAnswer answer = m_prompts.Ask({.master = DescribeMaster(link, masterId),
                                             .detailDisplayName = link.detailDisplayName,
                                             .isStrongLink = link.isStrongLink,
                                             .canSkip = link.masterTable == m_table});
    m_answers[{&link, masterId}] = answer.action;
    if (answer.applyToAll)
        m_answersForAll[&link] = answer.action;
    return answer.action;
}

QString CMdLinkDeleter::DescribeMaster(const MdLinkNode& link, int masterId) const
{
    const DbRecordset row = m_db.OpenRecordset(
        QString("SELECT %1 FROM %2 WHERE [Id] = @Id").arg(SqlName(link.masterNameField), SqlName(link.masterTable)),
        {{"@Id", masterId}});
    if (row.IsEOF())
        throw VLMCommonException("Запись не найдена.");
    return QString("%1 \"%2\"").arg(link.masterDescription, row.GetString(0));
}

int CMdLinkDeleter::GetDefaultId(const QString& table) const
{
    return static_cast<int>(
        m_db.ScalarInt(QString("SELECT COALESCE(MIN(CASE WHEN [Default] <> 0 THEN [Id] END), MIN([Id])) FROM %1")
                           .arg(SqlName(table))));
}

} // namespace velmora::desk
