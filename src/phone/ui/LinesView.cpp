#include "phone/ui/LinesView.h"

#include "phone/CallCenter.h"
#include "phone/ui/AddToListDialog.h"
#include "phone/ui/CallListCtrl.h"
#include "phone/ui/ClientWindows.h"

#include <QTableView>

namespace velmora::phone {
namespace {

using LineColumn = ListCtrl<CCtiLine>::Column;

enum class LineKind
{
    Extension,
    Trunk,
};

std::vector<CallListCtrl::Column> CallColumns(LineKind kind, const ClientSettings& settings)
{
    if (kind == LineKind::Trunk)
        return {{"Ext", 40, &CCtiCall::GetExt},
                {"Номер", 100, &CCtiCall::GetDialNumber},
                {"Прод-сть", 60, Ticking(settings, &CCtiCall::GetDurationText)},
                {"Статус", 80, &CCtiCall::GetStateText},
                {"Направление", 160, &CCtiCall::GetLocation},
                {"Имя", 200, &CCtiCall::GetContactName},
                {"Категория", 75, &CCtiCall::GetCategoryName}};
    return {
        {"Номер", 100, &CCtiCall::GetDirectionText}, {"Прод-сть", 60, Ticking(settings, &CCtiCall::GetTalkTimeText)},
        {"Статус", 80, &CCtiCall::GetStateText},     {"Направление", 160, &CCtiCall::GetLocation},
        {"Имя", 200, &CCtiCall::GetContactName},     {"Категория", 75, &CCtiCall::GetCategoryName},
        {"Транк", 45, &CCtiCall::GetTrunkText},      {"Тип", 100, &CCtiCall::GetOriginName},
        {"Причина", 100, &CCtiCall::GetReasonName}};
}

/// The line itself, then its current call.
std::vector<LineColumn> LineColumns(LineKind kind, const ClientSettings& settings)
{
    const auto title = [&settings](const CCtiLine& line) { return line.Title(settings.Names()); };
    std::vector columns{kind == LineKind::Trunk ? LineColumn{"Линия", 90, title} : LineColumn{"Ext", 180, title}};
    for (const CallListCtrl::Column& column : CallColumns(kind, settings))
    {
        columns.push_back({column.title, column.width, [text = column.text](const CCtiLine& line) {
                               const CallPtr call = line.calls.FindCurrent();
                               return call ? text(*call) : QString();
                           }});
    }
    return columns;
}

RowStyle StyleOf(const CCtiLine& line)
{
    const CallPtr call = line.calls.FindCurrent();
    if (!call)
        return {};
    return {call->IsConnected() ? QColor(255, 192, 192) : QColor(255, 255, 192)};
}

} // namespace

/// The lines of one kind, without those that the operator has hidden.
class LinesList : public QTableView
{
public:
    LinesList(CallCenter& callCenter, LineKind kind, QWidget* parent)
        : QTableView(parent)
        , m_lines(callCenter.Lines())
        , m_extensions(kind == LineKind::Extension)
        , m_hidden(m_extensions ? callCenter.Settings().Options().hiddenExt : callCenter.Settings().Options().hiddenCo)
        , m_list(*this, callCenter.Settings(), m_extensions ? "ExtsListCtrl" : "LinesListCtrl",
                 LineColumns(kind, callCenter.Settings()), StyleOf)
    {
        setObjectName(m_extensions ? "extensions" : "trunks");
        setSelectionMode(ExtendedSelection);
        connect(&callCenter, &CallCenter::LinesAdded, this, &LinesList::Fill);
        connect(this, &QWidget::customContextMenuRequested, this, [this] {
            PopUpMenu(*this, {{"Убрать из списка", [this] { HideSelected(); }},
                              {"Добавить в список...", [this] { TakeBack(); }}});
        });
        Fill();
    }

    void Refresh() { m_list.Refresh(); }

private:
    void Fill()
    {
        std::vector<LinePtr> shown;
        std::ranges::copy_if(m_lines.Lines(), std::back_inserter(shown), [this](const LinePtr& line) {
            return line->IsExtension() == m_extensions && !m_hidden.contains(line->name);
        });
        if (shown != m_list.Rows())
            m_list.SetRows(std::move(shown));
    }

    void HideSelected()
    {
        for (const LinePtr& line : m_list.AllSelected())
            m_hidden << line->name;
        Fill();
    }

    void TakeBack()
    {
        CAddToListDialog dialog(this, m_hidden);
        if (!RunModal(dialog))
            return;
        for (const QString& name : dialog.CheckedNames())
            m_hidden.removeAll(name);
        Fill();
    }

    const CCtiLineList& m_lines;
    bool m_extensions;
    QStringList& m_hidden;
    ListCtrl<CCtiLine> m_list;
};

CLinesView::CLinesView(CallCenter& callCenter, QWidget* parent)
    : QSplitter(Qt::Vertical, parent)
    , m_extensions(new LinesList(callCenter, LineKind::Extension, this))
    , m_trunks(new LinesList(callCenter, LineKind::Trunk, this))
{
    setChildrenCollapsible(false);
    // A ratio rather than heights: an office has more extensions than trunks.
    setSizes({600, 400});
}

void CLinesView::Refresh()
{
    m_extensions->Refresh();
    m_trunks->Refresh();
}

} // namespace velmora::phone
