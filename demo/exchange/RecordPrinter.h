#pragma once

#include "common/DateTime.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace velmora::demo {

/// The port on which the office's exchange prints its call records. Like a real one it serves one reader at a time, and
/// keeps its records while there is none.
class RecordPrinter : public QObject
{
    Q_OBJECT

public:
    /// Listens on 127.0.0.1. Throws.
    explicit RecordPrinter(quint16 port);

    /// Prints all the calls of that day; returns their number.
    qsizetype PrintDay(DateTime day);
    /// From now on a call ends once in every period.
    void PrintLive(seconds period);

signals:
    /// Everything printed so far has left for the reader.
    void Delivered();

private:
    void Accept();
    void Send();

    QTcpServer m_server;
    QPointer<QTcpSocket> m_reader;
    QByteArray m_unsent;
    QTimer m_live;
};

} // namespace velmora::demo
