#include "console/ui/ProgramParametersDialog.h"

#include "common/db/DbHelper.h"
#include "common/ui/Messages.h"
#include "console/ui/Fields.h"
#include "tools/base/VLMConnectionManager.h"
#include "ui_ProgramParametersDialog.h"

#include <algorithm>

namespace velmora::console {
namespace {

using Form = Ui::ProgramParametersDialog;

constexpr int CodeLimit = 10;
constexpr int PrefixLimit = 50;

struct Field
{
    QLineEdit* Form::*edit;
    QString OfficeSettings::*value;
    int limit;
};

constexpr Field Fields[] = {
    {&Form::countryCode, &OfficeSettings::countryCode, CodeLimit},
    {&Form::cityCode, &OfficeSettings::cityCode, CodeLimit},
    {&Form::areaCode, &OfficeSettings::areaCode, CodeLimit},
    {&Form::regionCode, &OfficeSettings::regionCode, CodeLimit},
    {&Form::longDistancePrefix, &OfficeSettings::longDistancePrefix, PrefixLimit},
    {&Form::internationalPrefix, &OfficeSettings::internationalPrefix, PrefixLimit},
    {&Form::regionalPrefix, &OfficeSettings::regionalPrefix, PrefixLimit},
};

} // namespace

ProgramParametersDialog::ProgramParametersDialog(QWidget* owner, VLMConnectionManager& logon)
    : QDialog(owner)
    , m_ui(std::make_unique<Form>())
    , m_logon(logon)
{
    m_ui->setupUi(this);
    setModal(true);
    TryCommand(owner, [this] { m_shown = OfficeSettings::Load(DbGetConnection()); });
    for (const auto& [edit, value, limit] : Fields)
        ShowLimited(*(*m_ui.*edit), m_shown.*value, limit);
    m_ui->autologon->setChecked(logon.Autologon());
}

ProgramParametersDialog::~ProgramParametersDialog() = default;

void ProgramParametersDialog::accept()
{
    if (!TryCommand(this, [this] { SaveChangedCodes(); }))
        return;
    if (!m_logon.SetAutologon(m_ui->autologon->isChecked()))
        ShowMessage(this, PasswordNotSavedText, QMessageBox::Warning);
    QDialog::accept();
}

/// Only what the user has changed goes over the row as it is now: the rest may have failed to load, or be newer.
void ProgramParametersDialog::SaveChangedCodes()
{
    const auto isChanged = [this](const Field& field) { return (*m_ui.*field.edit)->text() != m_shown.*field.value; };
    m_codesChanged = std::ranges::any_of(Fields, isChanged);
    if (!m_codesChanged)
        return;

    DbConnection& db = DbGetConnection();
    OfficeSettings settings = OfficeSettings::Load(db);
    for (const Field& field : Fields)
    {
        if (isChanged(field))
            settings.*field.value = (*m_ui.*field.edit)->text();
    }
    settings.Save(db);
}

} // namespace velmora::console
