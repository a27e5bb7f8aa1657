#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace velmora::desk {

class CCallQuery;

/// A tab of the filter dialog, named by its window title.
class FilterPage : public QWidget
{
public:
    using QWidget::QWidget;

    /// The control whose value can't be applied; null when all is well.
    virtual QWidget* InvalidControl() const { return nullptr; }
    /// Sets every criterion of the page, and clears those that are switched off.
    virtual void ApplyTo(CCallQuery& query) const = 0;
};

using FilterPages = std::vector<std::unique_ptr<FilterPage>>;
/// Makes the pages when the dialog is first opened.
using FilterPageFactory = std::function<FilterPages()>;

/// "Тип", "Параметры", "Направление" and "Справочник" for the calls of exchanges.
FilterPages PbxFilterPages();

} // namespace velmora::desk
