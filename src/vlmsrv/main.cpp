#include "vlmsrv/ServerProcess.h"

int main(int argc, char* argv[])
{
    return velmora::RunService(argc, argv, {"vlmsrv", "Вельмора: сервер звонков"}, velmora::server::RunServer);
}
