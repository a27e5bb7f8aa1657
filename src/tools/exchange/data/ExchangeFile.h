#pragma once

#include "common/TextFile.h"
#include "common/db/DbValue.h"

#include <QFile>

// The data exchange file, in which one database hands its books, settings and users to another:
//
//     <Velmora::Ver 2.81>
//     <table>
//     operator
//     <Ростелеком	7	-1	NULL	-1>
//     <endtable>
//
// A row is its values joined by TAB between "<" and ">", with a backslash before every "<", ">" and "\" of the text.
// It is Windows-1251 with CR LF, numbers with a decimal comma and dates the Russian way, whatever the locale.
namespace velmora {

inline constexpr const char* ExchangeSignature = "Velmora::Ver";
/// The schema version that this build writes.
inline constexpr const char* ExchangeVersion = "2.81";

/// "NULL"; "-1" and "0" for a flag; six decimals after a comma; "26.12.2026 9:05:00", the date alone at midnight and
/// the time alone on day zero. TAB, CR and LF, which the format can't carry, become blanks.
QString ExchangeValueText(const DbValue& value, DbType type);
/// Reads what `ExchangeValueText` writes of a date or time; nothing for any other text.
std::optional<DateTime> ParseExchangeDate(QStringView text);

/// Writes a data exchange file, creating or emptying it. Once a character does not fit Windows-1251, the whole file,
/// what was written before included, becomes UTF-16 with its byte-order mark.
class ExchangeFileWriter
{
public:
    /// Throws "Ошибка записи в файл '…'".
    explicit ExchangeFileWriter(const QString& fileName);
    /// Writes what is still buffered.
    ~ExchangeFileWriter();
    Q_DISABLE_COPY_MOVE(ExchangeFileWriter)

    void WriteHeader();
    /// A line as it stands.
    void WriteLine(QStringView line);
    /// "<", the escaped text, ">".
    void WriteRow(QStringView text);
    /// Throws "Ошибка записи в файл '…'".
    void Flush();

private:
    void SwitchToUtf16();
    void WriteBytes(QByteArrayView bytes);

    QFile m_file;
    TextEncoding m_encoding = TextEncoding::Ansi;
    QString m_pending;
};

} // namespace velmora
