#include "custom/plugin/FilterPage.h"

#include "common/db/SqlText.h"
#include "common/ui/Messages.h"
#include "custom/plugin/CustomerNames.h"
#include "ui_FilterPage.h"

#include <algorithm>

namespace velmora::custom {

FilterPage::FilterPage(QString table)
    : m_table(std::move(table))
    , m_ui(std::make_unique<Ui::FilterPage>())
{}

FilterPage::~FilterPage() = default;

void FilterPage::CreateWindow(QWidget& parent, DbConnection& db)
{
    m_window = new QWidget(&parent);
    m_ui->setupUi(m_window);

    m_ui->userArea->addItem(QString(), 0);
    TryCommand(
        &parent, [&] { AddNames(*m_ui->userArea, db, "cc_user_area"); }, ProductName);
    m_ui->userArea->setCurrentIndex(std::max(m_ui->userArea->findData(m_areaId), 0));
    m_ui->userCode->setText(m_code);
    m_ui->userNote->setPlainText(m_note);

    if (QLayout* layout = parent.layout())
        layout->addWidget(m_window);
    m_window->show();
}

const FilterConditionList* FilterPage::GetValues()
{
    if (!m_window)
        return nullptr;

    m_code = m_ui->userCode->text().trimmed();
    m_note = m_ui->userNote->toPlainText().trimmed();
    m_areaId = m_ui->userArea->currentData().toInt();

    m_conditions.clear();
    if (!m_code.isEmpty())
        m_conditions.push_back({m_table + ".UserCode", "=", SqlLiteral(m_code), "ИНН: " + m_code});
    if (m_areaId > 0)
        m_conditions.push_back(
            {m_table + ".UserAreaId", "=", SqlLiteral(m_areaId), "Область: " + m_ui->userArea->currentText()});
    if (!m_note.isEmpty())
    {
        // Case is ignored, as in the hosts' own text filters.
        const QString pattern = SqlLiteral('%' + EscapeLike(m_note.toLower()) + '%') + " ESCAPE '\\'";
        m_conditions.push_back({"lower(" + m_table + ".Note)", "LIKE", pattern, "Примечание: " + m_note});
    }
    return &m_conditions;
}

} // namespace velmora::custom
