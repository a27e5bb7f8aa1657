#include "common/Format.h"

#include <cmath>

namespace velmora {

namespace {

constexpr int AmountDecimals = 4;

const char* SignOf(seconds duration)
{
    return duration < 0s ? "-" : "";
}

} // namespace

QString FormatDouble(double value)
{
    return QString::number(value, 'f', 6);
}

double RoundDecimal(double value, int decimals)
{
    // Four decimals beyond the last shown are far above the noise of a sum, and far below any amount that was stored.
    constexpr double Noise = 1e4;
    const double scale = std::pow(10.0, decimals);
    const double scaled = std::round(value * scale * Noise) / Noise;
    // Adding zero makes -0 plain 0, which is not written "-0,00".
    return std::round(scaled) / scale + 0.0;
}

QString FormatDecimal(double value, int decimals)
{
    return QString::number(RoundDecimal(value, decimals), 'f', decimals).replace(u'.', u',');
}

QString FormatCost(double value)
{
    return FormatDecimal(value, 2);
}

QString FormatAmount(double value)
{
    return FormatDecimal(value, AmountDecimals);
}

QString FormatDuration(seconds duration, ShowHours showHours)
{
    if (std::chrono::abs(duration) < 1h && showHours == ShowHours::WhenAny)
        return FormatMinSec(duration);
    const qint64 total = std::chrono::abs(duration).count();
    return QString::asprintf("%s%02lld:%02lld:%02lld", SignOf(duration), total / 3600, total / 60 % 60, total % 60);
}

QString FormatMinSec(seconds duration)
{
    const qint64 total = std::chrono::abs(duration).count();
    return QString::asprintf("%s%02lld:%02lld", SignOf(duration), total / 60, total % 60);
}

std::optional<qint64> ToKopecks(double amount)
{
    return RoundToWhole(RoundDecimal(amount, 2) * 100);
}

double CostWithVatAsShown(double cost, double vatAmount)
{
    return static_cast<double>(ToKopecks(cost).value_or(0) + ToKopecks(vatAmount).value_or(0)) / 100;
}

std::optional<qint64> RoundToWhole(double value)
{
    // 2^63 is the first double past the largest 64-bit number; the doubles below it are whole numbers already.
    constexpr double Beyond = 0x1p63;
    if (!(std::abs(value) < Beyond))
        return std::nullopt;
    return std::llround(value);
}

} // namespace velmora
