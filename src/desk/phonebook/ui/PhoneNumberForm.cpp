#include "desk/phonebook/ui/PhoneNumberForm.h"

#include "common/db/DbHelper.h"
#include "common/db/DbLookup.h"
#include "common/ui/Messages.h"
#include "common/ui/WaitCursor.h"
#include "ui_PhoneNumberForm.h"

namespace velmora::phonebook {

PhoneNumberForm::PhoneNumberForm(CPhonebookPhone phone, const DialSettings& dialing, TypeOrder typeOrder)
    : m_ui(std::make_unique<Ui::PhoneNumberForm>())
    , m_phone(std::move(phone))
{
    m_ui->setupUi(this);
    if (m_phone.id <= 0)
        m_phone.ApplyDefaultCodes(dialing);

    m_ui->type->Fill(typeOrder == TypeOrder::ByName ? NamesOf("phone_type")
                                                    : "SELECT [Id], [Name] FROM [phone_type] ORDER BY [Id]");
    m_ui->type->SelectId(m_phone.typeId);
    m_ui->phone->setText(m_phone.phone);
    m_ui->countryCode->setText(m_phone.countryCode);
    m_ui->cityCode->setText(m_phone.cityCode);
    m_ui->regionCode->setText(m_phone.regionCode);
    m_ui->note->setPlainText(m_phone.note);
}

PhoneNumberForm::~PhoneNumberForm() = default;

bool PhoneNumberForm::Save(int contactId)
{
    m_phone = {.id = m_phone.id,
               .contactId = contactId,
               .typeId = m_ui->type->CurrentId(),
               .phone = m_ui->phone->text(),
               .countryCode = m_ui->countryCode->text(),
               .cityCode = m_ui->cityCode->text(),
               .regionCode = m_ui->regionCode->text(),
               .note = m_ui->note->toPlainText()};

    const bool saved = TryCommand(this, [this] {
        const WaitCursor wait;
        m_phone.Save(DbGetConnection());
    });
    if (!saved)
        m_ui->phone->setFocus();
    return saved;
}

} // namespace velmora::phonebook
