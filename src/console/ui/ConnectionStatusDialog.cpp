#include "console/ui/ConnectionStatusDialog.h"

#include "common/Format.h"
#include "common/ui/Messages.h"
#include "console/ServerControl.h"
#include "console/ui/Fields.h"
#include "console/ui/LogWindows.h"
#include "ui_ConnectionStatusDialog.h"

#include <QFontDatabase>
#include <QTimer>

#include <variant>

namespace velmora::console {
namespace {

constexpr auto RefreshPeriod = 500ms;

/// The last column that a row fills.
enum Column
{
    CountColumn = 1,
    DurationColumn,
    CostColumn,
};

struct CallsRow
{
    const char* name;
    const char* title;
    std::variant<CallCategory, CallDirection> calls;
    Column lastColumn;

    const CallTotals& Of(const ConnectionStatistic& statistic) const
    {
        if (const auto* category = std::get_if<CallCategory>(&calls))
            return statistic.byCategory[std::size_t(*category)];
        return statistic.byDirection[std::size_t(std::get<CallDirection>(calls))];
    }
};

constexpr CallsRow CallsRows[] = {
    {"local", "Городские", CallCategory::Local, CostColumn},
    {"area", "По области", CallCategory::Area, CostColumn},
    {"longDistance", "Межгород", CallCategory::LongDistance, CostColumn},
    {"mobile", "Мобильные", CallCategory::Mobile, CostColumn},
    {"international", "Международные", CallCategory::International, CostColumn},
    {"unknown", "Неопределенные", CallCategory::CodeNotFound, DurationColumn},
    {"incoming", "Входящие", CallDirection::Incoming, DurationColumn},
    {"internal", "Внутренние", CallDirection::Internal, DurationColumn},
};

QString TimeOrNothing(DateTime time)
{
    return time == DayZero ? QString() : FormatDateTime(time);
}

} // namespace

void ConnectionStatusDialog::RowLabels::Show(const CallTotals& totals) const
{
    count->setText(QString::number(totals.count));
    if (duration)
        duration->setText(FormatDuration(totals.duration));
    if (cost)
        cost->setText(FormatCost(totals.cost));
}

ConnectionStatusDialog::ConnectionStatusDialog(QWidget* owner, const ServerControl& server, int deviceId)
    : QDialog(owner)
    , m_ui(std::make_unique<Ui::ConnectionStatusDialog>())
    , m_server(server)
    , m_deviceId(deviceId)
{
    m_ui->setupUi(this);
    m_ui->lastLine->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    SetUpRows();
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->reset, &QPushButton::clicked, this, &ConnectionStatusDialog::Reset);
    if (const auto link = server.FindDeviceConnection(deviceId))
        AddDeviceToTitle(*this, link->state.deviceName);

    ShowStatistic({}, 0);
    Refresh();
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &ConnectionStatusDialog::Refresh);
    timer->start(RefreshPeriod);
}

ConnectionStatusDialog::~ConnectionStatusDialog() = default;

void ConnectionStatusDialog::SetUpRows()
{
    QGridLayout& grid = *m_ui->calls;
    for (const CallsRow& row : CallsRows)
        m_rows.push_back(AddRow(row.name, row.title, row.lastColumn));

    auto* rule = new QFrame;
    rule->setFrameStyle(int(QFrame::HLine) | QFrame::Sunken);
    grid.addWidget(rule, grid.rowCount(), 0, 1, -1);
    m_total = AddRow("total", "Всего", CostColumn);
    m_notSaved = AddRow("notSaved", "Не сохраненные", DurationColumn);
    m_errors = AddRow("error", "Ошибки", CountColumn);

    auto* showErrors = new QPushButton("Показать");
    grid.addWidget(showErrors, grid.rowCount() - 1, CostColumn);
    connect(showErrors, &QPushButton::clicked, this, &ConnectionStatusDialog::ShowErrorLog);
}

ConnectionStatusDialog::RowLabels ConnectionStatusDialog::AddRow(const QString& name, const QString& title,
                                                                 int lastColumn)
{
    QGridLayout& grid = *m_ui->calls;
    const int row = grid.rowCount();
    grid.addWidget(new QLabel(title), row, 0);
    const auto addValue = [&](Column column, const char* suffix) -> QLabel* {
        if (column > lastColumn)
            return nullptr;
        auto* label = new QLabel;
        label->setObjectName(name + suffix);
        grid.addWidget(label, row, column, Qt::AlignRight);
        return label;
    };
    return {addValue(CountColumn, "Count"), addValue(DurationColumn, "Duration"), addValue(CostColumn, "Cost")};
}

void ConnectionStatusDialog::Refresh()
{
    const auto link = m_server.FindDeviceConnection(m_deviceId);
    m_ui->status->setText(link ? link->state.statusDescription : "Нет связи");
    if (!link)
        return;

    auto statistic = link->connection.GetStatistic();
    statistic.waitForFinished();
    if (!statistic.isError())
        ShowStatistic(statistic.value(), link->state.errorCount);
}

void ConnectionStatusDialog::ShowStatistic(const ConnectionStatistic& statistic, int errorCount)
{
    CallTotals total;
    for (std::size_t index = 0; index < m_rows.size(); ++index)
    {
        const CallTotals& calls = CallsRows[index].Of(statistic);
        m_rows[index].Show(calls);
        total = {total.count + calls.count, total.duration + calls.duration, total.cost + calls.cost};
    }
    m_total.Show(total);
    m_notSaved.Show({statistic.notSavedCount, statistic.notSavedDuration});
    m_errors.Show({errorCount});

    m_ui->runTime->setText(TimeOrNothing(statistic.runTime));
    m_ui->lastDataTime->setText(TimeOrNothing(statistic.lastDataTime));
    // Setting the same text again would drop the user's selection.
    if (m_ui->lastLine->toPlainText() != statistic.lastString)
        m_ui->lastLine->setPlainText(statistic.lastString);
}

void ConnectionStatusDialog::Reset()
{
    if (const auto link = m_server.FindDeviceConnection(m_deviceId))
    {
        link->connection.ResetErrorCount();
        link->connection.ResetStatistic();
    }
    Refresh();
}

void ConnectionStatusDialog::ShowErrorLog()
{
    TryCommand(this, [this] {
        if (const auto link = m_server.FindDeviceConnection(m_deviceId))
        {
            auto* window = new ErrorLogWindow(this, *link);
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->show();
        }
    });
}

} // namespace velmora::console
