#include "Bench.h"
#include "common/Exception.h"
#include "common/Files.h"
#include "common/Text.h"
#include "common/ui/Appearance.h"

#include <QApplication>
#include <QFile>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>

namespace velmora::bench {

namespace {

struct Registered
{
    const char* summary;
    std::function<void()> run;
};

std::map<QString, Registered>& Cases()
{
    static std::map<QString, Registered> cases;
    return cases;
}

double Megabytes(qint64 processId, const char* field)
{
    const QString status =
        ReadWholeFile(QString("/proc/%1/status").arg(processId ? QString::number(processId) : "self"));
    return ParseInt(status.section(field, 1)) / 1024.0;
}

int Run(const QString& name)
{
    const auto found = Cases().find(name);
    if (found == Cases().end())
    {
        std::cerr << "usage: vlmbench CASE\n\n";
        for (const auto& [each, registered] : Cases())
            std::cerr << "  " << each.leftJustified(20).toStdString() << registered.summary << '\n';
        return 2;
    }

    try
    {
        found->second.run();
        return 0;
    }
    catch (const std::exception& error)
    {
        std::cerr << "vlmbench: " << error.what() << '\n';
        return 1;
    }
}

} // namespace

Case::Case(const char* name, const char* summary, std::function<void()> run)
{
    Cases()[name] = {summary, std::move(run)};
}

void Print(const QString& name, double value)
{
    const int decimals = std::abs(value) >= 100 || value == std::floor(value) ? 0 : 3;
    std::cout << name.toStdString() << ": " << QString::number(value, 'f', decimals).toStdString() << std::endl;
}

double Seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::ranges::nth_element(values, values.begin() + values.size() / 2);
    return values[values.size() / 2];
}

double PeakMegabytes(qint64 processId)
{
    return Megabytes(processId, "VmHWM:");
}

void ResetPeakMemory()
{
    malloc_trim(0);
    QFile clear("/proc/self/clear_refs");
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        throw VLMCommonException("the peak of memory cannot be reset");
}

double ResidentMegabytes(qint64 processId)
{
    return Megabytes(processId, "VmRSS:");
}

} // namespace velmora::bench

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VELMORA_DURABLE_POSTGRES", "1");
    const QApplication application(argc, argv);
    velmora::SetUpAppearance();
    return velmora::bench::Run(QApplication::arguments().value(1));
}
