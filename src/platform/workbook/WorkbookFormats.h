#pragma once

#include <QString>

#include <memory>

class QByteArray;
// The names that libgsf gives its types.
struct _GsfInfile; // NOLINT(bugprone-reserved-identifier)
struct _GsfInput;  // NOLINT(bugprone-reserved-identifier)

namespace velmora {

class Workbook;

/// Why a file could not be read, in the user's words ("файл повреждён"); only the readers below throw it.
struct WorkbookFormatError
{
    QString reason;
};

/// The damage that a reader found, worded once.
WorkbookFormatError DamagedWorkbook();

/// Excel 97 and later: the records of the "Workbook" stream in a compound document.
void ReadBiffWorkbook(const QString& path, Workbook& workbook);
/// Office Open XML: the parts of a zip archive.
void ReadXlsxWorkbook(const QString& path, Workbook& workbook);

/// Day 0 of the 1904 date system, which old Macintosh workbooks use, is day 1462 of the usual one.
inline constexpr double DaysBefore1904System = 1462;

/// Whether a number format shows dates or times: the built-in ones by their number, the others by their code.
bool IsDateFormat(int formatId, QStringView code);

struct GObjectRelease
{
    void operator()(void* object) const;
};
using GsfInputPtr = std::unique_ptr<_GsfInput, GObjectRelease>;
using GsfInfilePtr = std::unique_ptr<_GsfInfile, GObjectRelease>;

/// The file, opened for reading through libgsf.
GsfInputPtr OpenGsfFile(const QString& path);
/// The whole content of a stream or of an archive member.
QByteArray ReadGsfInput(_GsfInput* input);

} // namespace velmora
