#include "support/DatabaseTest.h"
#include "tools/pipeline/Recorders.h"
#include "tools/pipeline/core/VLMDevice.h"

namespace velmora::test {
namespace {

class Device : public DatabaseTest
{};
VLM_ON_BOTH_ENGINES(Device);

TEST_P(Device, KeepsEveryOptionAndThePlaceholdersOfItsLogFolder)
{
    VLMDevice running;
    running.Load(1);
    VLMDevice edited = running;
    edited.minCost = 0.25;
    edited.minDuration = 3s;
    edited.isSaveInternal = false;
    EXPECT_FALSE(edited.IsNeedRestart(running));
    // The day files of a renamed exchange go to another folder, and its type says whether silence cuts it off.
    for (const auto change :
         {+[](VLMDevice& device) { device.name = "О'Кей"; }, +[](VLMDevice& device) { ++device.deviceTypeId; }})
    {
        VLMDevice changed = edited;
        change(changed);
        EXPECT_TRUE(changed.IsNeedRestart(running));
    }

    edited.name = "О'Кей";
    edited.logDir = R"(#DATA#logs\\#PBX_NAME#)";
    edited.noDataTimeout = 15min;
    edited.timeCorrection = true;
    EXPECT_TRUE(edited.IsNeedRestart(running));

    edited.SaveToDb();
    running.Load(1);
    EXPECT_EQ(running, edited);
    EXPECT_EQ(running.ExpandedLogDir(), Installation().DataDir() + "logs/О'Кей");
}

TEST_P(Device, ReportsAMissingRowOrTemplate)
{
    RecordingLog log;
    VLMDevice device;
    EXPECT_TRUE(device.Init(1, log));
    Db().Run("UPDATE [device] SET [DeviceVersion] = '...', [NoDataTimeout] = NULL");
    EXPECT_FALSE(device.Init(1, log));
    EXPECT_EQ(device.noDataTimeout, 0min);
    EXPECT_FALSE(device.Init(9, log));

    EXPECT_THAT(log.Lines(), testing::ElementsAre("DeviceProperties: Не найден конфигурационный файл \"" +
                                                      Installation().DataDir() + "config/Panasonic/KX-TDA.ini\".",
                                                  "DeviceProperties: Ошибка определения параметров устройства #9."));
}

} // namespace
} // namespace velmora::test
