#include "tools/pipeline/writers/CallRows.h"

#include "common/Format.h"
#include "common/db/DbCommand.h"
#include "tools/pipeline/books/VLMCodes.h"
#include "tools/pipeline/core/VLMCall.h"

namespace velmora {
namespace {

constexpr qsizetype PhoneNumberLength = 20;
constexpr qsizetype MobileDialNumberLength = 50;
constexpr qsizetype MobileNoteLength = 25;
constexpr qsizetype OperatorsTextLength = 30;

/// The rows of `processing`.
enum class Processing
{
    None = 0,
    Required = 1,
};

void SetCommonParams(DbCommand& command, const VLMCall& call)
{
    command.SetParams({{"@CallDate", call.Date()},
                       {"@CallTime", call.Time()},
                       {"@CallDateTime", call.start},
                       {"@Duration", call.duration},
                       {"@Cost", call.cost},
                       {"@CallDirectionId", call.direction},
                       {"@CallCategoryId", call.category},
                       {"@CallTypeId", IdOrNull(static_cast<int>(call.callType))},
                       {"@AbonentId", IdOrNull(call.abonentId)},
                       {"@PhonebookId", IdOrNull(call.phonebookId)},
                       {"@TelCodeId", IdOrNull(call.telCode ? call.telCode->id : 0)},
                       {"@OperationId", IdOrNull(call.operationId)}});
}

} // namespace

void SetCallParams(DbCommand& command, const VLMCall& call)
{
    const QString& phoneNumber = call.phoneNumber.isEmpty() ? call.dialNumber : call.phoneNumber;
    SetCommonParams(command, call);
    command.SetParams(
        {{"@DeviceId", call.DeviceId()},
         {"@Ext", call.ext},
         {"@AcctCode", call.acctCode},
         {"@Trunk", call.trunk},
         {"@LinePhoneNumber", call.linePhoneNumber},
         {"@DialNumber", call.dialNumber},
         {"@PhoneNumber", phoneNumber.left(PhoneNumberLength)},
         {"@Ring", call.ring},
         {"@VatAmount", call.vatAmount},
         // Kopecks cannot count a figure beyond them: it adds nothing.
         {"@CostKopecks", ToKopecks(call.cost).value_or(0)},
         {"@VatKopecks", ToKopecks(call.vatAmount).value_or(0)},
         {"@CallStatusId", call.Status()},
         {"@ProcessingId", call.callType == CallType::NotAnswered ? Processing::Required : Processing::None},
         {"@OperatorId", call.operatorId},
         {"@Note", call.note}});
}

void SetInfoParams(DbCommand& command, qint64 callId, const CallRating& rating)
{
    command.SetParams({{"@CallId", callId},
                       {"@ProfileDataId", rating.profileDataId},
                       {"@ZoneCodeId", rating.zoneCodeId},
                       {"@CodeTariffId", rating.codeTariffId},
                       {"@ZoneTariffId", rating.zoneTariffId},
                       {"@CurrencyRateId", rating.currencyRateId},
                       {"@ChargePeriodId", rating.chargePeriod},
                       {"@UsedTariff", rating.usedTariff},
                       {"@Multiplier", rating.multiplier},
                       {"@Addition", rating.addition},
                       {"@ChargedDuration", rating.chargedDuration}});
}

void SetErrorParams(DbCommand& command, qint64 callId, const VLMError& error)
{
    command.SetParams({{"@PbxCallId", callId},
                       {"@SeverityId", error.severity},
                       {"@SourceName", error.source},
                       {"@Message", error.message},
                       {"@Param", error.param},
                       {"@DTStamp", error.stamp}});
}

void SetMobileCallParams(DbCommand& command, const VLMCall& call)
{
    SetCommonParams(command, call);
    command.SetParams({{"@MobileNoId", IdOrNull(call.mobileNoId)},
                       {"@DialNumber", call.dialNumber.left(MobileDialNumberLength)},
                       {"@PhoneNumber", call.phoneNumber.left(PhoneNumberLength)},
                       {"@Cost2", call.cost2},
                       {"@OperatorsDescription", call.operatorsDescription.left(OperatorsTextLength)},
                       {"@OperatorsDestination", call.operatorsDestination.left(OperatorsTextLength)},
                       {"@Note", call.note.left(MobileNoteLength)}});
}

} // namespace velmora
