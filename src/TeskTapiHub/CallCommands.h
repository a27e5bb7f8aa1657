#pragma once

#include "platform/telephony/Telephony.h"

namespace velmora::cti {
class CTelegram;
}

namespace velmora::hub {

class CLineRegistry;
class CServLine;
struct PrefixMaps;

/// Carries out a client's commands on its line. One for a call that the line does not have, or that the exchange can't
/// be given, throws; one that fails later is told to `refused`.
class CallCommands
{
public:
    CallCommands(ITelephony& telephony, const CLineRegistry& lines, const PrefixMaps& prefixes);

    void OnDial(CServLine& line, const cti::CTelegram& request, const Refusal& refused);
    void OnAnswer(CServLine& line, const cti::CTelegram& request, const Refusal& refused);
    void OnDrop(CServLine& line, const cti::CTelegram& request, const Refusal& refused);
    /// Puts a call on hold, or takes it off.
    void OnHold(CServLine& line, const cti::CTelegram& request, const Refusal& refused);
    /// Joins a held and a connected call when the line has both; else passes the named call on to the number.
    void OnTransfer(CServLine& line, const cti::CTelegram& request, const Refusal& refused);

private:
    QString NumberToDial(const cti::CTelegram& request) const;

    ITelephony& m_telephony;
    const CLineRegistry& m_lines;
    const PrefixMaps& m_prefixes;
};

} // namespace velmora::hub
