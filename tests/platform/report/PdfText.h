#pragma once

#include <QString>

namespace velmora::test {

/// The text of a page (1-based) of a PDF file, laid out as on the page, as pdftotext gives it.
QString PdfPageText(const QString& path, int page);
/// The number of pages of a PDF file, as pdfinfo gives it.
int PdfPageCount(const QString& path);

} // namespace velmora::test
