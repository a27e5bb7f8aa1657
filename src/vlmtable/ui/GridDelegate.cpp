#include "vlmtable/ui/GridDelegate.h"

#include "common/Clock.h"
#include "common/ui/Appearance.h"
#include "vlmtable/data/CellText.h"
#include "vlmtable/data/GridDataSource.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QWidgetAction>

namespace velmora::grid {
namespace {

constexpr int TextMargin = 4;
constexpr int WidestList = 600;
/// A lookup's list begins with the choice for NULL.
constexpr int FirstChoiceItem = 1;

/// Puts the picked day into the editor, and keeps the time that is there.
void PickDate(QLineEdit& editor)
{
    const DateTime before = ParseDateTime(editor.text()).value_or(Clock::Today());
    auto* popup = new QMenu(&editor);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto* calendar = new QCalendarWidget;
    calendar->setSelectedDate(ToQDate(before));
    auto* holder = new QWidgetAction(popup);
    holder->setDefaultWidget(calendar);
    popup->addAction(holder);

    const auto pick = [&editor, popup, before](QDate day) {
        editor.setText(FormatDateTime(FromQDate(day) + TimeOfDayOf(before).sinceMidnight));
        popup->close();
    };
    QObject::connect(calendar, &QCalendarWidget::clicked, popup, pick);
    QObject::connect(calendar, &QCalendarWidget::activated, popup, pick);
    popup->popup(editor.mapToGlobal(editor.rect().bottomLeft()));
}

QLineEdit* CreateLineEdit(QWidget* parent, const CGridField& field)
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setMaxLength(std::numeric_limits<int>::max());
    if (field.control == CellControl::Password)
        editor->setEchoMode(QLineEdit::Password);
    if (field.control == CellControl::Calendar && field.type != DbType::Time)
    {
        const QAction* action = editor->addAction(Icon("view-calendar"), QLineEdit::TrailingPosition);
        QObject::connect(action, &QAction::triggered, editor, [editor] { PickDate(*editor); });
    }
    return editor;
}

QComboBox* CreateList(QWidget* parent, const QStringList& items, bool editable)
{
    auto* list = new QComboBox(parent);
    list->setEditable(editable);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->addItems(items);
    const auto longest = std::ranges::max_element(items, {}, &QString::size);
    list->view()->setMinimumWidth(std::min(list->fontMetrics().horizontalAdvance(*longest + "WWW"), WidestList));
    return list;
}

void PaintCheckBox(QPainter& painter, const QStyleOptionViewItem& cell, bool checked)
{
    QStyleOptionViewItem box = cell;
    box.rect = GridDelegate::CheckBoxRect(*cell.widget, cell.rect);
    box.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    cell.widget->style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, &painter, cell.widget);
}

/// Room left for the kerning that the widths of single letters leave out.
constexpr qreal KerningSlack = 2;

/// Most texts fit their cells and are laid out once, where the style would measure them before it draws them.
void PaintText(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& cell, const QColor& color,
               TextWidths& widths)
{
    QString text = cell.data().toString();
    if (text.isEmpty())
        return;

    const QVariant font = cell.data(Qt::FontRole);
    const QFont shownFont = font.isValid() ? font.value<QFont>().resolve(option.font) : option.font;
    painter.setFont(shownFont);
    painter.setPen(color);
    const QRect rect = option.rect.adjusted(TextMargin, 0, -TextMargin, 0);
    const auto alignment = Qt::Alignment(cell.data(Qt::TextAlignmentRole).toInt());
    text.replace('\n', ' ');

    if (const auto width = widths.Width(shownFont, text); width && *width + KerningSlack <= rect.width())
    {
        const QFontMetricsF& metrics = widths.Metrics();
        qreal left = rect.left();
        if (alignment.testFlag(Qt::AlignRight))
            left = rect.left() + rect.width() - *width;
        else if (alignment.testFlag(Qt::AlignHCenter))
            left = rect.left() + (rect.width() - *width) / 2;
        const qreal baseline = rect.top() + (rect.height() - metrics.height()) / 2 + metrics.ascent();
        painter.drawText(QPointF(left, baseline), text);
        return;
    }
    text = painter.fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
    painter.drawText(rect, alignment | Qt::TextSingleLine, text);
}

} // namespace

GridDelegate::GridDelegate(const CGridDataSource& source, TemplateCatalog templates, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_source(source)
    , m_templates(std::move(templates))
{}

std::optional<DbValue> GridDelegate::EditedValue(const QWidget& editor, const QModelIndex& cell) const
{
    const CGridField& field = m_source.GetField(cell.column());
    const DbValue before = m_source.GetValue(cell.row(), cell.column());
    const auto* list = qobject_cast<const QComboBox*>(&editor);
    if (field.HasLookup())
    {
        const int item = list->currentIndex();
        const DbValue key = item < FirstChoiceItem ? DbValue() : field.choices.Items()[item - FirstChoiceItem].key;
        return item < 0 || key == before ? std::nullopt : std::optional(key);
    }

    const QString text = list ? list->currentText() : static_cast<const QLineEdit&>(editor).text();
    return text == FormatForEditing(field, before) ? std::nullopt : std::optional(ParseCell(field, text));
}

QRect GridDelegate::CheckBoxRect(const QWidget& view, const QRect& cellRect)
{
    const int side = view.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &view);
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, {side, side}, cellRect);
}

// Painted by hand: the style lays each text out several times, too slowly for a page of a thousand cells.
void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& cell) const
{
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QVariant back = selected ? option.palette.highlight().color() : cell.data(Qt::BackgroundRole);
    if (back.isValid())
        painter->fillRect(option.rect, back.value<QColor>());

    if (const QVariant check = cell.data(Qt::CheckStateRole); check.isValid())
        return PaintCheckBox(*painter, option, check.toInt() == Qt::Checked);

    const QVariant fore = selected ? option.palette.highlightedText().color() : cell.data(Qt::ForegroundRole);
    const QColor plain = back.isValid() ? QColor(Qt::black) : option.palette.text().color();
    PaintText(*painter, option, cell, fore.isValid() ? fore.value<QColor>() : plain, m_widths);
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& cell) const
{
    const CGridField& field = m_source.GetField(cell.column());
    if (field.HasLookup())
    {
        QStringList items{QString()};
        for (const LookupChoices::Choice& choice : field.choices.Items())
            items << choice.text;
        return CreateList(parent, items, false);
    }
    if (const auto names = DeviceChoices(cell))
        return CreateList(parent, names->isEmpty() ? QStringList{TemplateCatalog::NoVersion} : *names, true);
    return CreateLineEdit(parent, field);
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& cell) const
{
    const CGridField& field = m_source.GetField(cell.column());
    const DbValue value = m_source.GetValue(cell.row(), cell.column());
    auto* list = qobject_cast<QComboBox*>(editor);
    if (!list)
        static_cast<QLineEdit*>(editor)->setText(FormatForEditing(field, value));
    else if (!field.HasLookup())
        list->setEditText(FormatForEditing(field, value));
    else if (const int choice = field.choices.IndexOfKey(value); choice >= 0)
        list->setCurrentIndex(choice + FirstChoiceItem);
    else
        list->setCurrentIndex(value.IsNull() ? 0 : -1);
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

// Enter ends the edit at once, before the key can reach the view or a dialog's default button.
bool GridDelegate::eventFilter(QObject* editor, QEvent* event)
{
    const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QStyledItemDelegate::eventFilter(editor, event);
    emit closeEditor(static_cast<QWidget*>(editor), EditNextItem);
    return true;
}

std::optional<QStringList> GridDelegate::DeviceChoices(const QModelIndex& cell) const
{
    const auto textToTheLeft = [&](int distance) {
        return cell.siblingAtColumn(cell.column() - distance).data().toString();
    };
    switch (m_source.GetField(cell.column()).meaning)
    {
    case FieldMeaning::DeviceVendor:
        return m_templates.Vendors();
    case FieldMeaning::DeviceModel:
        return m_templates.Models(textToTheLeft(1));
    case FieldMeaning::DeviceVersion:
        return m_templates.Versions(textToTheLeft(2), textToTheLeft(1));
    default:
        return std::nullopt;
    }
}

} // namespace velmora::grid
