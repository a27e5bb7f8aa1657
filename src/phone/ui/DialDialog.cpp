#include "phone/ui/DialDialog.h"

#include "common/db/DbHelper.h"
#include "common/ui/Appearance.h"
#include "common/ui/Messages.h"
#include "phone/ClientSettings.h"
#include "phone/ContactNumbers.h"
#include "ui_DialDialog.h"

#include <QPushButton>

namespace velmora::phone {
namespace {

constexpr int NumberColumn = 2;

} // namespace

DialDialog::DialDialog(QWidget* owner, ClientSettings& settings)
    : QDialog(owner)
    , m_ui(std::make_unique<Ui::DialDialog>())
    , m_settings(settings)
{
    m_ui->setupUi(this);
    m_ui->buttons->button(QDialogButtonBox::Ok)->setText("Звонить");
    m_ui->buttons->button(QDialogButtonBox::Ok)->setIcon(Icon("phone-answer"));
    m_ui->found->SetColumns(settings, "PhonebookSearchListCtrl",
                            {{"Имя", 150}, {"Компания", 150}, {"Номер", 120}, {"Тип", 120}});

    connect(m_ui->number, &QLineEdit::textChanged, this, &DialDialog::GuessKind);
    for (const QRadioButton* kind : {m_ui->internal, m_ui->external})
        connect(kind, &QRadioButton::clicked, this, [this] { m_kindChosenByHand = true; });

    m_typingPause.setSingleShot(true);
    m_typingPause.setInterval(1s);
    connect(m_ui->name, &QLineEdit::textChanged, &m_typingPause, qOverload<>(&QTimer::start));
    connect(&m_typingPause, &QTimer::timeout, this, &DialDialog::Search);

    connect(m_ui->found, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (const QTreeWidgetItem* row = m_ui->found->SelectedRow())
            m_ui->number->setText(row->text(NumberColumn));
    });
    connect(m_ui->found, &QTreeWidget::itemDoubleClicked, this, [this](const QTreeWidgetItem* row) {
        m_ui->number->setText(row->text(NumberColumn));
        accept();
    });
}

DialDialog::~DialDialog() = default;

DialTarget DialDialog::Target() const
{
    return {m_ui->number->text(), m_ui->internal->isChecked()};
}

void DialDialog::GuessKind()
{
    if (!m_kindChosenByHand)
        (m_settings.IsInternalNumber(m_ui->number->text()) ? m_ui->internal : m_ui->external)->setChecked(true);
}

void DialDialog::Search()
{
    m_ui->found->clear();
    TryCommand(this, [this] {
        for (const FoundNumber& number : SearchContactNumbers(DbGetConnection(), m_settings, m_ui->name->text()))
            m_ui->found->AddRow(0, {number.name, number.company, number.dialString, number.typeName});
    });
    m_ui->found->SelectFirstRow();
}

} // namespace velmora::phone
