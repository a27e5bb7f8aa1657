#include "support/Program.h"

#include <gmock/gmock.h>

namespace velmora::desk {
namespace {

using testing::HasSubstr;
using testing::Not;

/// Every library that the dynamic loader brings in with the one at `path`, as ldd lists them.
std::string LoadedWith(const char* path)
{
    test::Program ldd("/usr/bin/ldd", {path});
    EXPECT_EQ(ldd.Wait(), 0) << ldd.Output().toStdString();
    return ldd.Output().toStdString();
}

TEST(ReportWindow, LinksNothingOfTheCallPipeline)
{
    // The worker thread, its progress and its stop sit below both the reports and the imports.
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {VELMORA_REPORT_UI_LIBRARY, {"libvlm_pipeline", "libvlm_worker", "libvlm_call_import", "libvlm_data_exchange"}},
        {VELMORA_WORK_UI_LIBRARY, {"libvlm_pipeline", "libvlm_worker", "libvlm_base", "libvlm_desk"}},
    };
    for (const auto& [library, foreign] : cases)
    {
        const std::string loaded = LoadedWith(library);
        EXPECT_THAT(loaded, HasSubstr("libvlm_work.so")) << library;
        for (const char* name : foreign)
            EXPECT_THAT(loaded, Not(HasSubstr(name))) << library;
    }
}

} // namespace
} // namespace velmora::desk
