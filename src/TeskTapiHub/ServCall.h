#pragma once

#include "TeskTapiHub/Directory.h"
#include "TeskTapiHub/NumberAnalysis.h"
#include "common/Clock.h"
#include "platform/telephony/Telephony.h"

#include <optional>

namespace velmora::cti {
class CTelegram;
}

namespace velmora::hub {

struct PrefixMaps;

/// The server's record of a call on one line. A value.
struct CServCall
{
    QString guid;
    /// As the exchange last reported it, with the prefix map undone in its texts.
    CallInfo info;
    /// The line's own; on an outside line, that of the inside party.
    QString ext;
    /// What a client asked to dial, until the exchange reports a number.
    QString requestedNumber;
    PartyNumber number;
    QString comment;

    /// Nothing until the database has been asked.
    std::optional<PartyNames> names;
    std::optional<int> abonentId;

    CallMoment offered = CallMoment::Now();
    /// When a report first showed the call in that state.
    std::optional<CallMoment> connected;
    std::optional<CallMoment> disconnected;

    /// Takes a report of the exchange, as its event tells it: the parties are worked out from it afterwards.
    void Update(const CallInfo& report, const PrefixMaps& prefixes);
    /// From the report taken last: the inside party of an outside line, and the other party's number. When that changes
    /// the number, `names` is forgotten.
    void DetermineParties(const PrefixMaps& prefixes, const NumberAnalysis& analysis);
    bool IsOnCoLine() const;
    bool NeedsLookUp() const { return !names || !abonentId; }
    /// Asks the database for what is still unknown. Throws DbException.
    void LookUp(DbConnection& db);

    /// Only a call on an extension's line is stored, and only when something is known of its other end.
    bool IsWorthStoring() const;
    /// Of a call that has ended. Throws DbException.
    void SaveToDb(DbConnection& db) const;
    /// Each to the nearest second, halves up.
    seconds TalkSeconds() const;
    seconds RingSeconds() const;

    /// The fields of a call event come in two parts, as the second may have to wait for the database.
    void FillTelegram(cti::CTelegram& event) const;
    void FillParty(cti::CTelegram& event) const;

private:
    /// Another extension has another subscriber.
    void SetExt(const QString& own);
};

/// The extension in a line's name: "105" for "STATION 0105".
QString ExtensionInName(QStringView lineName);
bool IsCoLine(QStringView lineName);

/// Text from outside that can't break the message that carries it: not too long, and without control characters.
QString FitForMessage(QString text, qsizetype maxLength = 100);

} // namespace velmora::hub
