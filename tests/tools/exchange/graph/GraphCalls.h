#pragma once

#include "common/db/DbHelper.h"

namespace velmora::test {

inline constexpr const char* AllCalls = "SELECT * FROM [pbx_call] ORDER BY [CallDate], [CallTime]";

inline void AddCall(DateTime start, seconds duration, const QString& trunk, const QString& ext = "101")
{
    DbGetConnection().Run("INSERT INTO [pbx_call] ([CallDate], [CallTime], [Duration], [Trunk], [Ext]) "
                          "VALUES (@Date, @Time, @Duration, @Trunk, @Ext)",
                          {{"@Date", TruncateToDay(start)},
                           {"@Time", TimeOfDayOf(start)},
                           {"@Duration", duration},
                           {"@Trunk", TextOrNull(trunk)},
                           {"@Ext", ext}});
}

} // namespace velmora::test
