#pragma once

#include "common/db/DbValue.h"
#include "tools/base/TemplateCatalog.h"
#include "vlmtable/ui/TextWidths.h"

#include <QStyledItemDelegate>

namespace velmora::grid {

class CGridDataSource;

/// Paints the cells of a GridModel and makes their editors. It stores nothing: the view asks `EditedValue`.
class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    /// The source must outlive the delegate.
    GridDelegate(const CGridDataSource& source, TemplateCatalog templates, QObject* parent);

    /// Nothing when the editor holds what it began with. Throws for a text that the field can't take.
    std::optional<DbValue> EditedValue(const QWidget& editor, const QModelIndex& cell) const;
    static QRect CheckBoxRect(const QWidget& view, const QRect& cellRect);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& cell) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& cell) const override;
    void setEditorData(QWidget* editor, const QModelIndex& cell) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& cell) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    /// Nothing for a column that is not one of the device columns.
    std::optional<QStringList> DeviceChoices(const QModelIndex& cell) const;

    const CGridDataSource& m_source;
    TemplateCatalog m_templates;
    mutable TextWidths m_widths;
};

} // namespace velmora::grid
