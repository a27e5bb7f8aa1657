#include "setup/Commands.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    return velmora::setup::RunCommandLine(QCoreApplication::arguments());
}
