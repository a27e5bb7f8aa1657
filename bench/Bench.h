#pragma once

#include <QString>

#include <functional>
#include <vector>

// vlmbench CASE prints `name: value` lines. A case may use tests/support, and has a QApplication.
namespace velmora::bench {

/// Registers a case: `const Case pipeline("pipeline", "a million lines through the whole chain", RunPipeline);`
struct Case
{
    Case(const char* name, const char* summary, std::function<void()> run);
};

void Print(const QString& name, double value);
/// How long the work takes, in seconds.
double Seconds(const std::function<void()>& work);
/// The middle one of a few measures of a noisy figure; the upper middle of an even number.
double Median(std::vector<double> values);
/// The peak resident memory of a process so far; of this one by default.
double PeakMegabytes(qint64 processId = 0);
/// Starts the peak of this process anew from what it holds now, after giving back what the work before left free.
void ResetPeakMemory();
/// What a process holds now. For a server, whose peak a password check sets.
double ResidentMegabytes(qint64 processId);

} // namespace velmora::bench
