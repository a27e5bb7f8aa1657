#pragma once

#include "platform/report/ReportLayout.h"

#include <QHash>

#include <functional>
#include <limits>
#include <memory>

class QPagedPaintDevice;

namespace velmora::report {

class ReportData;
class ReportPages;

/// Told before each page is painted: how many pages are done, and how many there are to do. It may throw to stop the
/// work, which then ends at once.
using PageProgress = std::function<void(int done, int count)>;

/// The paper and the orientation of a layout, without margins: reports print the whole paper.
QPageLayout PageLayoutOf(const ReportLayout& layout);

/// Paints pages `first` to `last` (1-based, inclusive; clamped) onto a printer or PDF writer that prints the whole
/// paper. Throws VLMCommonException when the device refuses.
void PrintPages(const ReportPages& pages, const ReportLayout& layout, QPagedPaintDevice& device, int first, int last,
                const PageProgress& progress = {});
/// Writes those pages as a PDF file. The file is written aside and takes its name only once it is whole, so a stop or
/// a failure leaves what stood there before. Throws "Ошибка записи в файл '…'".
void WritePdfPages(const ReportPages& pages, const ReportLayout& layout, const QString& path, int first, int last,
                   const PageProgress& progress = {});

/// A report as it stood when it was handed over for printing, for work on another thread: whatever the report's window
/// shows or rebuilds after that changes nothing here. It shares the report's rows, which nobody changes, and copies its
/// pages as they were laid out, so that the page numbers are those that the window shows. One thread at a time may use
/// it.
class ReportPrintout
{
public:
    /// Made on the thread that painted `laidOut`, which then goes on as before.
    ReportPrintout(ReportLayout layout, std::shared_ptr<const ReportData> data, QHash<QString, QString> parameters,
                   const ReportPages& laidOut);
    ReportPrintout(ReportPrintout&&) noexcept;
    ReportPrintout& operator=(ReportPrintout&&) noexcept;
    ~ReportPrintout();

    int PageCount() const;

    /// As `PrintPages`.
    void Print(QPagedPaintDevice& device, int first = 1, int last = std::numeric_limits<int>::max(),
               const PageProgress& progress = {}) const;
    /// As `WritePdfPages`.
    void WritePdf(const QString& path, int first = 1, int last = std::numeric_limits<int>::max(),
                  const PageProgress& progress = {}) const;

private:
    struct Contents;

    /// On the heap, since the pages refer to it.
    std::unique_ptr<Contents> m_contents;
    std::unique_ptr<ReportPages> m_pages;
};

} // namespace velmora::report
