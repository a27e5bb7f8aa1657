#pragma once

#include "common/Clock.h"
#include "tools/pipeline/core/CallCodes.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace velmora {

struct VLMCode;
struct VLMDevice;

/// A problem with one call. It travels with the call, and never stops it.
struct VLMError
{
    enum class Severity : quint8
    {
        Warning = 1,
        Error = 2,
        Critical = 3,
    };

    Severity severity = Severity::Warning;
    DateTime stamp = Clock::Now();
    QString source;
    QString message;
    QString param;
};

enum class RecordType : quint8
{
    /// A heading, a system line or a line without a date.
    Comment = 1,
    Data = 2,
    /// A field could not be read.
    Error = 3,
    /// A report on a call in progress, which a later record completes.
    Partial = 4,
};

struct VLMCall;

/// Asks the database again what a node could not ask it about a call while it was away, and fills in the call. Throws
/// the database's `DbException` while it is still away.
using LookUpAgain = std::function<void(VLMCall&)>;

/// How a call was priced. An id that the rating did not get to is 0.
struct CallRating
{
    int profileDataId = 0;
    int zoneCodeId = 0;
    int codeTariffId = 0;
    int zoneTariffId = 0;
    int currencyRateId = 0;
    ChargePeriod chargePeriod = ChargePeriod::None;
    /// Per minute.
    double usedTariff = 0;
    double multiplier = 0;
    double addition = 0;
    seconds chargedDuration{};
};

/// One record of an exchange or of a bill on its way down a processor tree; each node fills in what it knows.
/// The pointers own nothing: the device and the reference books outlive the tree.
struct VLMCall
{
    // From the data source.
    /// The lines of a multi-line record are joined without a separator; see `RawLines`.
    QString rawString;
    /// Where in `rawString` each line but the first begins.
    std::vector<qsizetype> lineStarts;
    const VLMDevice* device = nullptr;
    ConnectionType connectionType = ConnectionType::File;
    /// The import that the call belongs to.
    int operationId = 0;

    // From the parser.
    RecordType type = RecordType::Data;
    /// Also true for a partial record that is a system line, whose `type` is Comment.
    bool isPartial = false;
    /// Set by `SetTimes` and `SetDuration`.
    DateTime start = DayZero;
    seconds duration{};
    /// The start as the exchange printed it, from which `start` is corrected when the exchange prints the end instead.
    DateTime reportedStart = DayZero;
    seconds ring{};
    CallDirection direction = CallDirection::Unknown;
    CallType callType = CallType::Ordinary;
    quint8 tenant = 0;
    QString trunk;
    QString ext;
    QString acctCode;
    QString linePhoneNumber;
    /// The number dialled, or the caller's.
    QString dialNumber;
    QString note;

    // From the parser of a mobile operator's bill.
    bool isMobile = false;
    int mobileNoId = 0;
    double cost2 = 0;
    QString operatorsDestination;
    QString operatorsDescription;

    // From the reference books.
    /// False for a call that is neither priced nor stored.
    bool isProcess = true;
    int abonentId = 0;
    int operatorId = 0;

    // From the number processor.
    CallCategory category = CallCategory::Unknown;
    /// The number without its telephone code.
    QString phoneNumber;
    /// The normalised full number.
    QString isdn;
    /// Whether `isdn` begins with a telephone code.
    bool hasCode = false;
    const VLMCode* telCode = nullptr;
    /// The digits of the full number, and any '#' with what follows it, by which the database writer finds the contact.
    QString contactNumber;
    /// From the database writer.
    int phonebookId = 0;

    // From the rating, or from the bill.
    /// Without VAT, unrounded.
    double cost = 0;
    double vatAmount = 0;
    CallRating rating;
    /// What the reference books could not ask the database, which was away, in the order of the nodes. Until they are
    /// made, the call's subscriber or price is not known, and the database writer does not store it.
    std::vector<LookUpAgain> pendingLookups;

    /// Set by the database writer, once the call is committed.
    bool isSaved = false;
    /// Set by the day file's writer, once the record's lines are in a day file.
    bool isInDayFile = false;
    std::vector<VLMError> errors;

    bool IsData() const { return type == RecordType::Data; }
    DateTime Date() const { return TruncateToDay(start); }
    TimeOfDay Time() const { return TimeOfDayOf(start); }
    CallStatus Status() const { return errors.empty() ? CallStatus::NoErrors : CallStatus::WithErrors; }
    /// 0 without a device.
    int DeviceId() const;

    /// Sets `start` and `duration`. `reported` is the end of the call if the device says that its exchange prints that;
    /// the start is then the reported one less the duration, or, for a duration of 0, less the duration that the call
    /// had before.
    void SetTimes(DateTime reported, seconds callDuration);
    /// Corrects `start` again from the reported one, if the device asks for that. A duration of 0 corrects nothing, so
    /// a start already corrected stays as it is.
    void SetDuration(seconds callDuration);
    /// Sets `phoneNumber` too.
    void SetDialNumber(const QString& number) { dialNumber = phoneNumber = number; }
    void AddError(VLMError error) { errors.push_back(std::move(error)); }
    /// Makes the pending look-ups in their order, and forgets each one made. Throws when the database is still away.
    void MakePendingLookups();

    /// Appends a further line of the record.
    void AddRawString(const QString& line);
    /// The record's lines as they were received.
    QStringList RawLines() const;
    /// What a copy of the call takes of the memory, in bytes, as if it alone held its texts.
    std::size_t MemoryBytes() const;
};

} // namespace velmora
