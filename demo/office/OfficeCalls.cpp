#include "demo/office/OfficeCalls.h"

#include "common/Exception.h"
#include "common/Files.h"
#include "common/Text.h"
#include "common/db/DbCommand.h"
#include "common/db/DbTransaction.h"
#include "demo/office/CallGenerator.h"
#include "demo/office/Office.h"
#include "platform/telephony/CallCodes.h"
#include "tools/pipeline/chain/CallChain.h"
#include "tools/pipeline/core/VLMDevice.h"
#include "tools/pipeline/core/VLMLog.h"
#include "tools/pipeline/sources/VLMFileDataSource.h"

#include <QTemporaryDir>

namespace velmora::demo {
namespace {

/// The end of the chain, and its log.
class FirstComplaint final : public IVLMLog, public CVLMCallProcessor
{
public:
    void ReportMessage(LogMessageType type, const QString&, const QString& message, const QString& param) override
    {
        if (type != LogMessageType::Success && m_text.isEmpty())
            m_text = QString("%1 %2").arg(message, param);
    }
    void WriteString(const QString&) override {}
    void ProcessCall(VLMCall&) override {}

    void ThrowIfAny() const
    {
        if (!m_text.isEmpty())
            throw VLMCommonException(m_text);
    }

private:
    QString m_text;
};

QByteArray SmdrLog(DateTime from, DateTime to)
{
    QByteArray log;
    for (DateTime day = TruncateToDay(from); day < to; day += days(1))
    {
        for (const OfficeCall& call : CallsOfDay(day))
        {
            if (call.start >= from && call.start < to)
                log += SmdrLine(call).toLatin1() + "\r\n";
        }
    }
    return log;
}

} // namespace

void AddOfficeCalls(DateTime from, DateTime to)
{
    const QTemporaryDir folder;
    if (!folder.isValid())
        throw VLMCommonException(folder.errorString());
    const QString fileName = folder.filePath("smdr.txt");
    ReplaceFile(fileName, SmdrLog(from, to));

    FirstComplaint log;
    VLMDevice device;
    device.Load(OfficeDeviceId);
    VLMFileDataSource source({device, log});
    const CallChain chain(CallChain::Purpose::Import, source, device, log, log);
    source.ProcessFile(fileName);
    log.ThrowIfAny();
}

void AddTelephonyCalls(DbConnection& db)
{
    DbTransaction transaction(db);
    DbCommand copy(db, R"(
        INSERT INTO [cti_call] ([GUID], [TOrigin], [TReason], [TTrunk], [CallDate], [CallTime], [CallDateTime], [Ext],
            [LinePhoneNumber], [DialNumber], [PhoneNumber], [ISDN], [Duration], [Ring], [CallCategoryId], [ProcessingId],
            [AbonentId], [PhonebookId], [TelCodeId])
        SELECT @GUID, @Origin, @Reason, CAST(NULLIF([Trunk], '') AS INTEGER), [CallDate], [CallTime], [CallDateTime], [Ext],
            [LinePhoneNumber], [DialNumber], [PhoneNumber], [Full_code] || [PhoneNumber], [Duration], [Ring],
            [CallCategoryId], 0, [AbonentId], [PhonebookId], [TelCodeId]
        FROM [pbx_call] LEFT JOIN [tel_code] ON [tel_code].[Id] = [TelCodeId]
        WHERE [pbx_call].[Id] = @Id)");
    for (const DbRecordset& call : db.OpenRecordset("SELECT [Id], [CallDirectionId] FROM [pbx_call] ORDER BY [Id]"))
    {
        const auto direction = static_cast<CallDirection>(call.GetInt("CallDirectionId"));
        const CallOrigin origin = direction == CallDirection::Incoming   ? CallOrigin::External
                                  : direction == CallDirection::Internal ? CallOrigin::Internal
                                                                         : CallOrigin::Outbound;
        copy.SetParams(
            {{"@Id", call.GetInt("Id")}, {"@GUID", NewGuid()}, {"@Origin", origin}, {"@Reason", CallReason::Direct}});
        copy.Execute();
    }
    // The exchange prints no duration for a call between two extensions.
    db.Run("UPDATE [cti_call] SET [Ring] = 2 + [Id] % 7, [Duration] = 10 + [Id] * 37 % 170 WHERE [TTrunk] IS NULL");
    transaction.Commit();
}

} // namespace velmora::demo
