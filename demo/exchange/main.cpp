#include "common/Exception.h"
#include "demo/exchange/OfficeTraffic.h"
#include "demo/exchange/RecordPrinter.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

using namespace velmora;

namespace {

constexpr seconds RecordPeriod = 5s;

/// For the script that has started us.
void Announce(const QString& event)
{
    QTextStream(stdout) << event << Qt::endl;
}

int Serve(quint16 port)
{
    Announce(QString("Listening on port %1").arg(port));
    return QCoreApplication::exec();
}

int Telephone(QCommandLineParser& line)
{
    demo::ExchangePlan plan = demo::OfficeExchangePlan();
    plan.secret = line.value("secret");
    const quint16 port = line.value("ami-port").toUShort();
    const seconds period(line.value("every").toInt());
    if (port == 0 || period < 1s || !plan.extensions.contains(line.value("operator")))
        line.showHelp(EXIT_FAILURE);

    demo::StandInExchange exchange(plan);
    exchange.Listen(port);
    const demo::OfficeTraffic traffic(exchange, line.value("operator"), period);
    return Serve(port);
}

int PrintRecords(QCommandLineParser& line)
{
    const quint16 port = line.value("smdr-port").toUShort();
    const std::optional<DateTime> day = ParseDateTime(line.value("day"));
    if (port == 0 || (line.isSet("day") && !day))
        line.showHelp(EXIT_FAILURE);

    demo::RecordPrinter printer(port);
    if (day)
    {
        const qsizetype count = printer.PrintDay(*day);
        QObject::connect(&printer, &demo::RecordPrinter::Delivered,
                         [count] { Announce(QString("Sent %1").arg(count)); });
    }
    else
    {
        printer.PrintLive(RecordPeriod);
    }
    return Serve(port);
}

} // namespace

int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    QCommandLineParser line;
    line.setApplicationDescription("The exchange of the demonstration office: its telephones, or its call records.");
    line.addHelpOption();
    line.addOptions({
        {"ami-port", "The port of the manager interface, on 127.0.0.1.", "port", "5038"},
        {"secret", "The secret of the manager \"cti\".", "secret"},
        {"operator", "The extension that is rung now and then.", "number", "101"},
        {"every", "Seconds between its calls.", "seconds", "45"},
        {"smdr-port", "Instead, print a call record every few seconds on this port of 127.0.0.1.", "port"},
        {"day", "With that, print all the records of this day at once.", "date"},
    });
    line.process(application);

    try
    {
        return line.isSet("smdr-port") ? PrintRecords(line) : Telephone(line);
    }
    catch (const std::exception& error)
    {
        QTextStream(stderr) << ErrorText(error) << Qt::endl;
        return EXIT_FAILURE;
    }
}
