#pragma once

#include "common/DateTime.h"

#include <vector>

namespace velmora::demo {

/// A call of the demonstration office, as its exchange sees it.
struct OfficeCall
{
    enum class Direction
    {
        Incoming,
        Outgoing,
        Internal,
    };

    DateTime start;
    Direction direction = Direction::Outgoing;
    QString ext;
    /// What was dialled, or the caller's number if it is known.
    QString number;
    /// Empty for an internal call.
    QString trunk;
    QString accountCode;
    seconds ring{};
    /// Zero for a call that nobody answered.
    seconds duration{};
};

/// The calls of that day in the order of their start; the same day always has the same calls. A working day has about
/// 150 of them and a day off a few. No two of them look like one call reported twice.
std::vector<OfficeCall> CallsOfDay(DateTime day);

/// The call's record without a line end, as the template "Panasonic/KX-TDA[A]" reads it.
QString SmdrLine(const OfficeCall& call);

} // namespace velmora::demo
