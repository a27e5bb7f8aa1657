#pragma once

#include "tools/exchange/graph/GraphParameters.h"

#include <QString>

#include <array>

namespace velmora {

/// The load of each minute of a day. 1 is busy for the whole minute; calls that overlap make more.
struct DayLoadProfile
{
    static constexpr std::size_t MinuteCount = 24 * 60;

    QString name;
    std::array<double, MinuteCount> cells{};
    /// Set by `ComputeAverages`.
    double dayAverage = 0;
    double workingAverage = 0;

    /// Counts the call from the beginning of its first minute. Past midnight it goes on at the start of this day.
    void AddCall(TimeOfDay start, seconds duration);

    /// Cell by cell.
    void Add(const DayLoadProfile& other);
    void Multiply(const DayLoadProfile& other);
    void DivideBy(std::size_t count);

    /// A working time that ends in the minute in which it starts has the average 0.
    void ComputeAverages(WorkingTime workingTime);
};

} // namespace velmora
