#pragma once

#include "common/Format.h"
#include "common/db/DbHelper.h"
#include "support/Support.h"
#include "tools/pipeline/core/VLMDevice.h"

// A made-up exchange that prints outgoing calls in fixed columns, for whoever needs lines and doesn't care whose.
namespace velmora::test {

/// Adds the exchange and its record template to the installation.
inline VLMDevice AddPlainExchange(const QString& name)
{
    VLMDevice device;
    device.Load(
        static_cast<int>(DbGetConnection().Run("INSERT INTO [device] ([Name], [DeviceVendorName], [DeviceModelName]) "
                                               "VALUES (@Name, 'Test', 'Plain') RETURNING [Id]",
                                               {{"@Name", name}})));

    QString sections;
    int offset = 0;
    for (const auto& [field, type, format, length] : {std::tuple{"CallDate", "DATE", "DD.MM.YYYY", 10},
                                                      {"CallTime", "TIME", "HH:MM:SS", 8},
                                                      {"Duration", "DURATION", "HH:MM:SS", 8},
                                                      {"Ext", "TEXT", "", 4},
                                                      {"Trunk", "TEXT", "", 2},
                                                      {"AcctCode", "TEXT", "", 4},
                                                      {"DialedNumber", "TEXT", "", 20}})
    {
        sections += QString::asprintf("[%s]\nFieldType = %s\nFormat = %s\nOffset = %d\nLength = %d\nTrimRight = 1\n",
                                      field, type, format, offset, length);
        offset += length + 1;
    }
    WriteFile(device.ConfigFile(), sections.toUtf8());
    return device;
}

struct PlainRecord
{
    DateTime start;
    seconds duration;
    QString ext;
    QString number;
    QString trunk = "01";
    QString acctCode;

    QString Line() const
    {
        const QStringList columns{
            FormatDate(start),       FormatTime(TimeOfDayOf(start)), FormatDuration(duration, ShowHours::Always),
            ext.leftJustified(4),    trunk.leftJustified(2),         acctCode.leftJustified(4),
            number.leftJustified(20)};
        return columns.join(u' ');
    }
};

} // namespace velmora::test
