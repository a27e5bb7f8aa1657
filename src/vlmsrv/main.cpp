#include "vlmsrv/ServerProcess.h"
#include "vlmsrv/VLMService.h"

int main(int argc, char* argv[])
{
    using velmora::server::VLMService;
    return velmora::RunService(argc, argv, {"vlmsrv", "Вельмора: сервер звонков", VLMService::StopTimeout},
                               velmora::server::RunServer);
}
