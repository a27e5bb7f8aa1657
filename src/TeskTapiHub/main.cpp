#include "TeskTapiHub/TapiHubModule.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const velmora::hub::CTapiHubModule server;
    return application.exec();
}
