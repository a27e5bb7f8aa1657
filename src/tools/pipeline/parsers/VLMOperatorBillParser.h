#pragma once

#include "tools/pipeline/core/VLMCallProcessor.h"
#include "tools/pipeline/parsers/FieldDescriptor.h"

#include <array>

namespace velmora {

class IVLMLog;
class VLMMobileNumbers;
struct VLMObjectManager;

/// Reads the lines of a mobile operator's bill, in their order, as calls of the subscribers who use its numbers.
/// A bill names the subscriber's number either once for each section or on every line.
///
/// A line whose number is not known is an error record: it is never charged to another.
class VLMOperatorBillParser final : public CVLMCallProcessor
{
public:
    /// The manager's profile is the bill template. Throws when its type is not "ABONENT".
    explicit VLMOperatorBillParser(VLMObjectManager& objects);

    void ProcessCall(VLMCall& call) override;

private:
    /// Those from `Sms` on are taken from each call line, in this order.
    enum Field
    {
        MobileNumber,
        InlineMobileNumber,
        CallDate,
        Sms,
        Mms,
        Gprs,
        Rouming,
        ToRoumer,
        DialedNumber,
        Code,
        AddCode,
        Phone,
        Destination,
        Description,
        Note,
        CallTime,
        Duration,
        Cost,
        Cost2,
        Incoming,
        FieldCount,
    };

    RecordType ParseLine(VLMCall& call);
    void ReadSubscriber(Field field, const QString& line);
    bool ReadCall(VLMCall& call, DateTime date) const;
    void ReportParserError(const QString& message, const QString& line) const;

    IVLMLog& m_log;
    const VLMMobileNumbers& m_mobileNumbers;
    QString m_sectionBegin;
    std::array<CFieldDescriptor, FieldCount> m_fields;

    /// Whose lines these are. The ids are 0 while that is not known, and the first for a number that nobody holds.
    std::optional<QString> m_mobileNumber;
    int m_abonentId = 0;
    int m_mobileNoId = 0;
};

} // namespace velmora
