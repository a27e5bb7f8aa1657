#include "desk/filter/ui/FilterParamsPage.h"

#include "common/Text.h"
#include "desk/filter/ui/FilterControls.h"
#include "desk/query/CallQuery.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace velmora::desk {

namespace {

constexpr int RowsInColumn = 7;

template <typename T>
bool Takes(const FilterParam& param)
{
    return std::holds_alternative<FilterParam::Setter<T>>(param.set);
}

QWidget* MakeControl(const FilterParam& param)
{
    if (!param.choices.isEmpty())
    {
        auto* list = new DbComboBox;
        list->setEditable(Takes<QString>(param));
        list->setInsertPolicy(QComboBox::NoInsert);
        list->Fill(param.choices);
        return list;
    }

    auto* edit = new QLineEdit;
    if (Takes<seconds>(param))
    {
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{1,9}"), edit));
        edit->setText("0");
    }
    else if (Takes<double>(param))
    {
        edit->setText("0.0");
    }
    return edit;
}

template <typename T>
T ValueOf(const QWidget* control)
{
    const auto* list = qobject_cast<const DbComboBox*>(control);
    QString text = list ? list->currentText() : static_cast<const QLineEdit*>(control)->text();
    if constexpr (std::same_as<T, Choice>)
        return ChoiceOf(list);
    else if constexpr (std::same_as<T, seconds>)
        return seconds(ParseInt(text));
    else if constexpr (std::same_as<T, double>)
        return ParseDouble(text);
    else
        return text;
}

} // namespace

QString ValuesOf(const QString& table, const QString& column)
{
    return QString("SELECT 0 AS [Id], [%2] AS [Name] FROM [%1] WHERE [%2] <> '' GROUP BY [%2] "
                   "ORDER BY [%2] COLLATE NOCASE")
        .arg(table, column);
}

CFilterParamsPage::CFilterParamsPage(const std::vector<FilterParam>& params)
{
    setWindowTitle("Параметры");
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(12);
    grid->setRowStretch(RowsInColumn, 1);

    for (const FilterParam& param : params)
    {
        const int row = static_cast<int>(m_rows.size()) % RowsInColumn;
        const int column = static_cast<int>(m_rows.size()) / RowsInColumn * 2;

        auto* use = new QCheckBox(param.label);
        use->setObjectName("use_" + param.name);
        QWidget* control = MakeControl(param);
        control->setObjectName(param.name);
        control->setEnabled(false);
        connect(use, &QCheckBox::toggled, control, &QWidget::setEnabled);

        auto* cell = new QHBoxLayout;
        cell->setSpacing(4);
        cell->addWidget(control);
        if (!param.unit.isEmpty())
            cell->addWidget(new QLabel(param.unit));
        grid->addWidget(use, row, column);
        grid->addLayout(cell, row, column + 1);
        grid->setColumnStretch(column + 1, 1);
        m_rows.push_back({param, use, control});
    }
}

QWidget* CFilterParamsPage::InvalidControl() const
{
    for (const Row& row : m_rows)
    {
        const auto* edit = qobject_cast<const QLineEdit*>(row.control);
        if (row.use->isChecked() && edit && !edit->hasAcceptableInput())
            return row.control;
    }
    return nullptr;
}

void CFilterParamsPage::ApplyTo(CCallQuery& query) const
{
    for (const Row& row : m_rows)
    {
        const auto apply = [&]<typename T>(FilterParam::Setter<T> set) {
            (query.*set)(IfTicked(row.use, ValueOf<T>(row.control)));
        };
        std::visit(apply, row.param.set);
    }
}

} // namespace velmora::desk
