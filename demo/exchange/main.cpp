#include "common/Exception.h"
#include "demo/exchange/OfficeTraffic.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

using namespace velmora;

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QCommandLineOption port("ami-port", "The port of the manager interface, on 127.0.0.1.", "port", "5038");
    const QCommandLineOption secret("secret", "The secret of the manager \"cti\".", "secret");
    const QCommandLineOption operatorExt("operator", "The extension that is rung now and then.", "number", "101");
    const QCommandLineOption period("every", "Seconds between its calls.", "seconds", "45");
    QCommandLineParser parser;
    parser.setApplicationDescription("The exchange of the demonstration office.");
    parser.addHelpOption();
    parser.addOptions({port, secret, operatorExt, period});
    parser.process(application);

    try
    {
        demo::ExchangePlan plan = demo::OfficeExchangePlan();
        plan.secret = parser.value(secret);
        if (parser.value(port).toUShort() == 0 || parser.value(period).toInt() < 1 ||
            !plan.extensions.contains(parser.value(operatorExt)))
            parser.showHelp(EXIT_FAILURE);

        demo::StandInExchange exchange(plan);
        exchange.Listen(parser.value(port).toUShort());
        demo::OfficeTraffic traffic(exchange, parser.value(operatorExt), seconds(parser.value(period).toInt()));
        return application.exec();
    }
    catch (const std::exception& error)
    {
        QTextStream(stderr) << ErrorText(error) << Qt::endl;
        return EXIT_FAILURE;
    }
}
