#include "demo/exchange/RecordPrinter.h"

#include "common/Clock.h"
#include "common/Exception.h"
#include "demo/office/CallGenerator.h"

#include <QRandomGenerator>

namespace velmora::demo {
namespace {

QByteArray Record(const OfficeCall& call)
{
    return SmdrLine(call).toLatin1() + "\r\n";
}

} // namespace

RecordPrinter::RecordPrinter(quint16 port)
{
    if (!m_server.listen(QHostAddress::LocalHost, port))
        throw VLMCommonException(QString("Ошибка открытия порта %1: %2").arg(port).arg(m_server.errorString()));
    connect(&m_server, &QTcpServer::newConnection, this, &RecordPrinter::Accept);
}

qsizetype RecordPrinter::PrintDay(DateTime day)
{
    const std::vector<OfficeCall> calls = CallsOfDay(day);
    for (const OfficeCall& call : calls)
        m_unsent += Record(call);
    Send();
    return std::ssize(calls);
}

void RecordPrinter::PrintLive(seconds period)
{
    // A Monday's, so that the office is busy on a day off too.
    const std::vector<OfficeCall> calls = CallsOfDay(WeekStart(Clock::Today()));
    m_live.callOnTimeout(this, [this, calls, next = QRandomGenerator::global()->generate()]() mutable {
        OfficeCall call = calls[next++ % calls.size()];
        call.start = Clock::Now() - call.duration;
        m_unsent += Record(call);
        Send();
    });
    m_live.start(period);
}

void RecordPrinter::Accept()
{
    delete m_reader;
    m_reader = m_server.nextPendingConnection();
    connect(m_reader, &QTcpSocket::disconnected, m_reader, &QObject::deleteLater);
    connect(m_reader, &QTcpSocket::bytesWritten, this, [this] {
        if (m_reader->bytesToWrite() == 0)
            emit Delivered();
    });
    Send();
}

void RecordPrinter::Send()
{
    if (m_reader && m_reader->state() == QAbstractSocket::ConnectedState)
        m_reader->write(std::exchange(m_unsent, {}));
}

} // namespace velmora::demo
