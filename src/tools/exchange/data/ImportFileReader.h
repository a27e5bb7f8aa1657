#pragma once

#include "common/TextFile.h"
#include "common/db/DbValue.h"

#include <memory>

namespace velmora {

class IWorkerContext;

/// Reads the sections of a data exchange file, Windows-1251 or UTF-16 with its mark, line by line:
///
///     while (auto table = reader.NextTable())
///         while (reader.NextRow())
///             name = reader.GetField(), note = reader.GetVariant(), …
///
/// Each read takes the next field of the row; past the last one the fields are empty. Lines that break the layout are
/// skipped or end their section. Every line read is a check point of the worker, which a stop leaves by WorkStopped.
class ImportFileReader
{
public:
    explicit ImportFileReader(IWorkerContext& worker);
    ~ImportFileReader();

    /// False, with "Неправильный тип файла.", unless the first line carries the signature; a missing file too.
    /// Throws "Ошибка чтения файла '…'".
    bool Open(const QString& fileName);
    const QString& GetVersion() const { return m_version; }
    const QString& GetErrorText() const { return m_errorText; }

    /// The name of the next section; nothing at the end of the file.
    std::optional<QString> NextTable();
    /// False at the end of the section, which it then has read.
    bool NextRow();

    /// "NULL" reads as empty; the text is cut to `maxLength` characters unless that is 0, and trimmed.
    QString GetField(int maxLength = 0);
    /// NULL for an empty field.
    DbValue GetVariant();
    /// Day zero for a field shorter than 5 characters. Throws for a text that is no date.
    DateTime GetDate();
    /// The integer that the field begins with is not 0.
    bool GetBool();
    /// A point or a comma before the decimals.
    double GetDouble();
    /// NULL for an empty field.
    DbValue GetNumberOrNull();
    int GetLong();

    /// The line read last, trimmed.
    const QString& GetCurrentLine() const { return m_line; }

private:
    bool ReadLine();

    IWorkerContext& m_worker;
    std::unique_ptr<CTextFile> m_file;
    QString m_version;
    QString m_errorText;
    QString m_line;
    qsizetype m_fieldPosition = 0;
};

} // namespace velmora
