#include "TeskTapiHub/TapiHubModule.h"
#include "common/app/ServiceShell.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    return velmora::RunService(argc, argv, {"tesktapihub", "Вельмора: сервер CTI"}, [](velmora::ServiceMode) {
        const velmora::hub::CTapiHubModule server;
        return QCoreApplication::exec();
    });
}
