#pragma once

#include "desk/filter/ui/FilterPage.h"
#include "desk/query/CallCriteria.h"

#include <variant>

class QCheckBox;

namespace velmora::desk {

/// A row of the page "Параметры". What its setter takes decides its control.
struct FilterParam
{
    template <typename T>
    using Setter = void (CCallQuery::*)(T);

    /// The object name of the control; its check box is "use_NAME".
    QString name;
    QString label;
    std::variant<Setter<seconds>, Setter<double>, Setter<QString>, Setter<Choice>> set;
    /// The statement of the rows to choose from, or of the texts to suggest.
    QString choices;
    /// Shown after the control.
    QString unit;
};

/// The different values of a text column, as `FilterParam::choices`.
QString ValuesOf(const QString& table, const QString& column);

/// Single criteria, each behind a check box.
class CFilterParamsPage : public FilterPage
{
public:
    explicit CFilterParamsPage(const std::vector<FilterParam>& params);

    QWidget* InvalidControl() const override;
    void ApplyTo(CCallQuery& query) const override;

private:
    struct Row
    {
        FilterParam param;
        QCheckBox* use;
        QWidget* control;
    };

    std::vector<Row> m_rows;
};

} // namespace velmora::desk
