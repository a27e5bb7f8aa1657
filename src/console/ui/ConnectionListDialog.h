#pragma once

#include "vlmsrv/api/Records.h"

#include <QDialog>

namespace velmora::console {

/// The connections as they were when the window opened.
class ConnectionListDialog : public QDialog
{
    Q_OBJECT

public:
    ConnectionListDialog(QWidget* owner, const QList<server::ConnectionState>& connections);
};

} // namespace velmora::console
