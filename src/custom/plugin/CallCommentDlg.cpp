#include "custom/plugin/CallCommentDlg.h"

#include "common/Text.h"
#include "common/db/DbConnection.h"
#include "common/ui/Messages.h"
#include "custom/plugin/CustomerNames.h"
#include "phone/CtiCall.h"
#include "ui_CallCommentDlg.h"

namespace velmora::custom {

CCallCommentDlg::CCallCommentDlg(QWidget* owner, DbConnection& db, const phone::CCtiCall& call)
    : QDialog(owner)
    , m_ui(std::make_unique<Ui::CallCommentDlg>())
    , m_db(db)
    , m_guid(call.GetGuid())
{
    m_ui->setupUi(this);
    m_ui->code->setText(call.GetCustomField("UserCode"));
    m_ui->note->setPlainText(call.GetComment());
    TryCommand(
        owner, [&] { LoadLists(call); }, ProductName);
    connect(m_ui->standardComment, &QComboBox::textActivated, m_ui->note, &QPlainTextEdit::setPlainText);
}

CCallCommentDlg::~CCallCommentDlg() = default;

FilterConditionList CCallCommentDlg::BuildResult() const
{
    return {{"UserCode", "=", m_ui->code->text()},
            {"UserAreaId", "=", QString::number(AreaId())},
            {"UserAreaName", "=", m_ui->area->currentText()},
            {"UserComment", "=", m_ui->note->toPlainText()}};
}

void CCallCommentDlg::accept()
{
    const bool stored = TryCommand(
        this,
        [this] {
            m_db.Run("p_584093716_save_cti_call_comment", {{"@GUID", m_guid},
                                                           {"@UserCode", m_ui->code->text()},
                                                           {"@UserAreaId", IdOrNull(AreaId())},
                                                           {"@Note", m_ui->note->toPlainText()}});
        },
        ProductName);
    if (stored)
        QDialog::accept();
}

void CCallCommentDlg::LoadLists(const phone::CCtiCall& call)
{
    QString areaName = call.GetCustomField("UserAreaName");
    if (ParseInt(call.GetCustomField("UserAreaId")) < 1)
    {
        const DbRecordset area =
            m_db.OpenRecordset("SELECT [Name] FROM [cc_user_area] WHERE [PhoneCode] = @PhoneCode ORDER BY [Id]",
                               {{"@PhoneCode", TextOrNull(call.GetCityCode())}});
        if (!area.IsEOF())
            areaName = area.GetString("Name");
    }

    AddNames(*m_ui->area, m_db, "cc_user_area");
    m_ui->area->setCurrentIndex(areaName.isEmpty() ? -1 : m_ui->area->findText(areaName, Qt::MatchStartsWith));
    AddNames(*m_ui->standardComment, m_db, "cc_user_comment");
}

int CCallCommentDlg::AreaId() const
{
    return m_ui->area->currentIndex() < 0 ? -1 : m_ui->area->currentData().toInt();
}

} // namespace velmora::custom
