#pragma once

#include "common/DateTime.h"
#include "platform/telephony/CallCodes.h"

#include <QMap>
#include <QString>

#include <memory>
#include <optional>
#include <span>

namespace velmora {
class DbRecordset;
namespace cti {
class CTelegram;
}
} // namespace velmora

namespace velmora::phone {

struct CustomField;
struct NameTables;

/// The client's picture of one call, and the texts that its lists show. Every `now` is the server's time.
///
/// The customer plug-in reads calls through the inline members of this declaration, and is built together with it.
class CCtiCall
{
public:
    explicit CCtiCall(QString guid = {})
        : m_guid(std::move(guid))
    {}

    /// Takes all that a call event tells; the taken time, the custom fields and the one-time flags stay.
    void UpdateFromTelegram(const cti::CTelegram& event, const NameTables& names);
    /// Becomes the ended call of a row of `cti_call_vw`.
    void LoadFromJournal(const DbRecordset& row, const NameTables& names, std::span<const CustomField> customFields);

    const QString& GetGuid() const { return m_guid; }
    const QString& GetExt() const { return m_ext; }
    CallState GetState() const { return m_state; }
    bool IsConnected() const { return m_state == CallState::Connected; }
    bool IsEnded() const { return m_state == CallState::Disconnected; }
    bool IsIncoming() const { return velmora::IsIncoming(m_origin); }
    /// The other party is an extension.
    bool IsInternal() const;
    /// The same ring, as a group hands it to each of its extensions under a GUID of its own.
    bool IsTwinOf(const CCtiCall& other) const;
    bool IsUnanswered() const { return !m_connectTime; }

    /// The other party's number as the exchange has it, and taken apart.
    const QString& GetDialNumber() const { return m_dialNumber; }
    const QString& GetPhoneNumber() const { return m_phoneNumber; }
    const QString& GetCountryCode() const { return m_countryCode; }
    const QString& GetCityCode() const { return m_cityCode; }
    const QString& GetRegionCode() const { return m_regionCode; }
    /// "City->Region->Country"
    const QString& GetLocation() const { return m_location; }

    /// Below 1 without a contact.
    int GetPhonebookId() const { return m_phonebookId; }
    /// "Name (Company)", or the subscriber of an extension.
    const QString& GetContactName() const { return m_contactName; }
    const QString& GetCategoryName() const { return m_categoryName; }
    void SetContact(int phonebookId, const QString& contactName);

    const QString& GetComment() const { return m_comment; }
    void SetComment(const QString& comment) { m_comment = comment; }
    /// Empty when the call has no such field.
    QString GetCustomField(const QString& name) const { return m_customFields.value(name); }
    void SetCustomField(const QString& name, const QString& value) { m_customFields[name] = value; }

    /// True at most once, and only for an incoming call.
    bool TakeNotifyFlag() { return std::exchange(m_notifyPending, false) && IsIncoming(); }
    /// True at most once.
    bool TakeRedialFlag() { return std::exchange(m_redialPending, false); }

    /// An agent has called this call to the work group back.
    bool IsTaken() const { return m_takenTime.has_value(); }
    /// The call becomes the agent's, and its age stops.
    void MarkTaken(const QString& agentExt, DateTime now);

    QString GetStateText() const;
    /// The number, or that an incoming call has none.
    QString GetNumberText() const;
    /// The number after an arrow that tells the direction.
    QString GetDirectionText() const;
    QString GetTrunkText() const;
    const QString& GetOriginName() const { return m_originName; }
    const QString& GetReasonName() const { return m_reasonName; }

    std::optional<DateTime> GetOfferTime() const { return m_offerTime; }
    QString GetStartTimeText() const;
    QString GetTalkTimeText(DateTime now) const;
    /// From the offer to the answer or the end: "00:07", and "R00:07".
    QString GetWaitTimeText(DateTime now) const;
    QString GetRingTimeText(DateTime now) const;
    /// The ring time while it rings, then the talk time.
    QString GetDurationText(DateTime now) const;
    /// From the offer until an agent took the call.
    QString GetAgeText(DateTime now) const;

    /// 0 for what has not happened.
    seconds GetSecondsSinceOffer(DateTime now) const;
    seconds GetSecondsSinceConnect(DateTime now) const;
    seconds GetSecondsSinceDisconnect(DateTime now) const;

private:
    void SetLocation(const QString& city, const QString& region, const QString& country);
    void NameContact(const QString& name, const QString& company, const QString& category, const NameTables& names);

    QString m_guid;
    QString m_ext;
    CallState m_state = CallState::Idle;
    CallOrigin m_origin = CallOrigin::Unknown;
    int m_trunk = 0;
    QString m_originName;
    QString m_reasonName;

    QString m_dialNumber;
    QString m_phoneNumber;
    QString m_countryCode;
    QString m_cityCode;
    QString m_regionCode;
    QString m_location;

    int m_phonebookId = 0;
    QString m_contactName;
    QString m_categoryName;
    QString m_comment;
    QMap<QString, QString> m_customFields;

    std::optional<DateTime> m_offerTime;
    std::optional<DateTime> m_connectTime;
    std::optional<DateTime> m_disconnectTime;
    std::optional<DateTime> m_takenTime;
    bool m_notifyPending = true;
    bool m_redialPending = true;
};

/// Lists and open windows share a call, and each may outlive the others.
using CallPtr = std::shared_ptr<CCtiCall>;

} // namespace velmora::phone
