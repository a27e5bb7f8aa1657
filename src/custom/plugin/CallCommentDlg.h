#pragma once

#include "common/db/FilterCondition.h"

#include <QDialog>

#include <memory>

namespace velmora {
class DbConnection;
namespace phone {
class CCtiCall;
}
} // namespace velmora

namespace velmora::custom {

namespace Ui {
class CallCommentDlg;
}

/// Gives a call the caller's code and area and a comment; OK stores them with the call.
class CCallCommentDlg : public QDialog
{
    Q_OBJECT

public:
    CCallCommentDlg(QWidget* owner, DbConnection& db, const phone::CCtiCall& call);
    ~CCallCommentDlg() override;

    /// The pairs that the host keeps with the call.
    FilterConditionList BuildResult() const;

    void accept() override;

private:
    void LoadLists(const phone::CCtiCall& call);
    /// -1 without a choice.
    int AreaId() const;

    std::unique_ptr<Ui::CallCommentDlg> m_ui;
    DbConnection& m_db;
    QString m_guid;
};

} // namespace velmora::custom
