#include "tools/exchange/graph/ui/GraphPrinting.h"

#include "common/Exception.h"
#include "tools/exchange/graph/DayLoadProfile.h"
#include "tools/exchange/graph/ui/LoadChart.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace velmora {
namespace {

/// In the printer's pixels.
constexpr QPoint PageOrigin(100, 100);

std::size_t ChartsPerPage(const QPrinter& printer)
{
    // Fewer than the 254 that an inch has, which leaves room for the margins.
    constexpr double UnitsPerInch = 250;
    const int pageHeight = qRound(printer.pageLayout().fullRect(QPageLayout::Inch).height() * UnitsPerInch);
    return static_cast<std::size_t>(std::max(pageHeight / ChartHeight, 1));
}

} // namespace

int GetPageCount(const QPrinter& printer, std::span<const DayLoadProfile> profiles)
{
    const std::size_t perPage = ChartsPerPage(printer);
    return static_cast<int>((profiles.size() + perPage - 1) / perPage);
}

void PrintCharts(QPrinter& printer, std::span<const DayLoadProfile> profiles)
{
    const std::size_t perPage = ChartsPerPage(printer);
    const int pageCount = GetPageCount(printer, profiles);
    const bool isRange = printer.printRange() == QPrinter::PageRange;
    const int first = isRange ? std::clamp(printer.fromPage(), 1, pageCount) : 1;
    const int last = isRange ? std::clamp(printer.toPage(), first, pageCount) : pageCount;
    const auto require = [](bool succeeded) {
        if (!succeeded)
            throw VLMCommonException("Не удалось напечатать график.");
    };

    QPainter painter;
    require(painter.begin(&printer));
    painter.translate(PageOrigin);
    for (int page = first; page <= last; ++page)
    {
        require(page == first || printer.newPage());
        const auto rest = profiles.subspan(static_cast<std::size_t>(page - 1) * perPage);
        DrawCharts(painter, rest.first(std::min(perPage, rest.size())));
    }
    require(painter.end());
}

} // namespace velmora
