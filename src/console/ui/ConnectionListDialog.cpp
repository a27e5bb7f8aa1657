#include "console/ui/ConnectionListDialog.h"

#include "ui_ConnectionListDialog.h"

#include <QHeaderView>

namespace velmora::console {
namespace {

constexpr int NarrowestColumn = 130;

} // namespace

ConnectionListDialog::ConnectionListDialog(QWidget* owner, const QList<server::ConnectionState>& connections)
    : QDialog(owner)
{
    Ui::ConnectionListDialog ui;
    ui.setupUi(this);
    setModal(true);
    ui.connections->header()->setMinimumSectionSize(NarrowestColumn);
    ui.connections->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (const server::ConnectionState& connection : connections)
    {
        const QString since = connection.runTime == DayZero ? QString() : FormatDateTime(connection.runTime);
        new QTreeWidgetItem(ui.connections, {connection.deviceName, connection.statusDescription, since,
                                             QString::number(connection.errorCount)});
    }
}

} // namespace velmora::console
