#pragma once

#include "desk/frame/MdLinkNode.h"
#include "vlmtable/GridHost.h"

#include <map>
#include <optional>

namespace velmora::desk {

enum class LinkAction
{
    DeleteLinked,
    Skip,
    /// Delete the record alone; the rows that referred to it stay.
    Release,
    Stop,
};

struct LinkQuestion
{
    /// `отдела "Склад"`
    QString master;
    QString detailDisplayName;
    /// `Release` is no answer.
    bool isStrongLink = false;
    /// Only the record that the user selected can be skipped.
    bool canSkip = false;
};

struct LinkAnswer
{
    LinkAction action = LinkAction::Stop;
    bool applyToAll = false;
};

/// What a deletion asks of the user.
class IDeletionPrompts
{
public:
    virtual ~IDeletionPrompts() = default;

    virtual LinkAnswer Ask(const LinkQuestion& question) = 0;
    /// A record could not be deleted; true to go on with the next one.
    virtual bool ContinueAfter(const QString& error) = 0;
};

/// Deletes records together with what refers to them, by the rules of `md_link`.
///
/// A record goes in one transaction, which is never open during a question: an attempt that meets a link without an
/// answer is rolled back, and made again once the user has answered.
class CMdLinkDeleter
{
public:
    CMdLinkDeleter(DbConnection& db, IDeletionPrompts& prompts);

    /// Starts a deletion from this table. Throws when its links can't be loaded, and then deletes nothing.
    void Begin(const QString& dbTableName, const QString& deleteQuery);
    grid::DeleteOutcome DeleteRecord(int recordId);
    /// Ends the deletion and forgets the answers that applied to all.
    void Clear();

private:
    using Ids = std::vector<int>;

    /// The masters for which a link has rows but no answer that lets the deletion go on.
    struct OpenQuestions
    {
        const MdLinkNode* link;
        Ids masterIds;
    };

    std::optional<OpenQuestions> TryDelete(int recordId);
    std::optional<OpenQuestions> ProcessLinks(const std::vector<MdLinkNode>& links, const Ids& masterIds);
    std::optional<OpenQuestions> ProcessLink(const MdLinkNode& link, const Ids& masterIds);
    std::optional<OpenQuestions> DeleteLinked(const MdLinkNode& link, const Ids& masterIds);
    void Release(const MdLinkNode& link, const Ids& masterIds);
    void RunForAll(QString statement, const char* idParam, const Ids& ids, std::optional<int> defaultId = {});

    std::optional<LinkAction> KnownAction(const MdLinkNode& link, int masterId) const;
    LinkAction ChooseAction(const MdLinkNode& link, int masterId);
    QString DescribeMaster(const MdLinkNode& link, int masterId) const;
    int GetDefaultId(const QString& table) const;

    DbConnection& m_db;
    IDeletionPrompts& m_prompts;
    QString m_table;
    QString m_deleteQuery;
    std::vector<MdLinkNode> m_links;
    std::map<const MdLinkNode*, LinkAction> m_answersForAll;
    /// By link and master, for the record in hand.
    std::map<std::pair<const MdLinkNode*, int>, LinkAction> m_answers;
};

} // namespace velmora::desk
