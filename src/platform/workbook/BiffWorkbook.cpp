// Excel 97 to 2003 workbooks: a compound document whose "Workbook" stream is a sequence of records. The globals come
// first (strings, formats, cell styles, the list of sheets); each sheet follows as records of its own.

#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookFormats.h"

#include <QByteArray>
#include <QtEndian>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>

#include <cstring>
#include <map>

namespace velmora {
namespace {

enum RecordType : quint16
{
    Formula = 0x0006,
    EndOfFile = 0x000A,
    DateMode = 0x0022,
    FilePass = 0x002F,
    Continue = 0x003C,
    BoundSheet = 0x0085,
    MulRk = 0x00BD,
    RichString = 0x00D6,
    ExtendedFormat = 0x00E0,
    SharedStrings = 0x00FC,
    LabelSst = 0x00FD,
    Number = 0x0203,
    Label = 0x0204,
    BoolErr = 0x0205,
    FormulaString = 0x0207,
    Rk = 0x027E,
    Format = 0x041E,
    BeginOfFile = 0x0809,
};

/// A record with the CONTINUE records after it: strings that cross from one to the next start the new part with their
/// flags again.
struct Record
{
    quint16 type = 0;
    std::vector<QByteArrayView> parts;
};

/// The records from an offset of the stream up to the end of their substream.
class RecordStream
{
public:
    RecordStream(const QByteArray& stream, qsizetype offset)
        : m_stream(stream)
        , m_offset(offset)
    {
        if (offset < 0 || offset > stream.size())
            throw DamagedWorkbook();
    }

    /// False at the end of the stream.
    bool Next(Record& record)
    {
        if (m_offset + 4 > m_stream.size())
            return false;
        record.type = ReadHeader(record);
        while (m_offset + 4 <= m_stream.size() &&
               qFromLittleEndian<quint16>(m_stream.constData() + m_offset) == Continue)
            ReadHeader(record);
        return true;
    }

private:
    quint16 ReadHeader(Record& record)
    {
        const char* header = m_stream.constData() + m_offset;
        const quint16 type = qFromLittleEndian<quint16>(header);
        const quint16 length = qFromLittleEndian<quint16>(header + 2);
        if (m_offset + 4 + length > m_stream.size())
            throw DamagedWorkbook();
        if (type != Continue)
            record.parts.clear();
        record.parts.emplace_back(header + 4, length);
        m_offset += 4 + length;
        return type;
    }

    const QByteArray& m_stream;
    qsizetype m_offset;
};

/// Reads a record's fields across its parts; running past the end means a damaged file.
class RecordReader
{
public:
    explicit RecordReader(const Record& record)
        : m_parts(record.parts)
    {}

    quint8 U8() { return quint8(Take(1)[0]); }
    quint16 U16() { return qFromLittleEndian<quint16>(Take(2)); }
    quint32 U32() { return qFromLittleEndian<quint32>(Take(4)); }
    double F64()
    {
        const quint64 bits = qFromLittleEndian<quint64>(Take(8));
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    void Skip(qsizetype count)
    {
        while (count > 0)
        {
            const qsizetype step = std::min(count, Left());
            if (step == 0)
                NextPart();
            m_position += step;
            count -= step;
        }
    }

    /// A string whose character count has `countBytes` bytes, with its flags, its formatting runs and its phonetic
    /// text after it.
    QString String(int countBytes)
    {
        const quint16 count = countBytes == 1 ? U8() : U16();
        quint8 flags = U8();
        const quint16 runs = (flags & 0x08) ? U16() : 0;
        const quint32 phonetic = (flags & 0x04) ? U32() : 0;

        QString text;
        text.reserve(count);
        while (text.size() < count)
        {
            if (Left() == 0)
            {
                NextPart();
                flags = U8();
            }
            const bool wide = flags & 0x01;
            const qsizetype fits = std::min<qsizetype>(count - text.size(), Left() / (wide ? 2 : 1));
            if (fits == 0)
                throw DamagedWorkbook();
            const char* chars = Take(fits * (wide ? 2 : 1));
            for (qsizetype i = 0; i < fits; ++i)
                text.append(wide ? QChar(qFromLittleEndian<quint16>(chars + 2 * i)) : QChar(quint8(chars[i])));
        }
        Skip(4 * qsizetype(runs) + phonetic);
        return text;
    }

private:
    qsizetype Left() const { return m_parts[m_part].size() - m_position; }
    void NextPart()
    {
        if (m_part + 1 >= m_parts.size())
            throw DamagedWorkbook();
        ++m_part;
        m_position = 0;
    }
    const char* Take(qsizetype count)
    {
        if (Left() == 0 && m_part + 1 < m_parts.size())
            NextPart();
        if (Left() < count)
            throw DamagedWorkbook();
        const char* data = m_parts[m_part].data() + m_position;
        m_position += count;
        return data;
    }

    const std::vector<QByteArrayView>& m_parts;
    size_t m_part = 0;
    qsizetype m_position = 0;
};

double DecodeRk(quint32 rk)
{
    double value;
    if (rk & 0x02)
        value = double(qint32(rk) >> 2);
    else
    {
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

QString ErrorCode(quint8 code)
{
    switch (code)
    {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    default:
        return QStringLiteral("#N/A");
    }
}

struct Globals
{
    std::vector<QString> strings;
    std::map<int, QString> formats;
    std::vector<int> cellFormats;
    bool from1904 = false;
    std::vector<std::pair<QString, quint32>> sheets;

    WorkbookCell NumberCell(int cellStyle, double value) const
    {
        WorkbookCell cell{.type = WorkbookCell::Type::Number, .number = value};
        if (cellStyle >= 0 && size_t(cellStyle) < cellFormats.size())
        {
            const int formatId = cellFormats[size_t(cellStyle)];
            const auto code = formats.find(formatId);
            if (IsDateFormat(formatId, code == formats.end() ? QString() : code->second))
            {
                cell.type = WorkbookCell::Type::Date;
                if (from1904)
                    cell.number += DaysBefore1904System;
            }
        }
        return cell;
    }
};

void CheckBeginning(const Record& record)
{
    if (record.type != BeginOfFile)
        throw DamagedWorkbook();
    RecordReader reader(record);
    if (reader.U16() != 0x0600)
        throw WorkbookFormatError{
            QStringLiteral("книги Excel 95 и старше не читаются, сохраните её в формате Excel 97")};
}

Globals ReadGlobals(const QByteArray& stream)
{
    Globals globals;
    RecordStream records(stream, 0);
    Record record;
    if (!records.Next(record))
        throw DamagedWorkbook();
    CheckBeginning(record);
    while (true)
    {
        if (!records.Next(record))
            throw DamagedWorkbook();
        RecordReader reader(record);
        switch (record.type)
        {
        case EndOfFile:
            return globals;
        case FilePass:
            throw WorkbookFormatError{QStringLiteral("книга защищена паролем")};
        case DateMode:
            globals.from1904 = reader.U16() != 0;
            break;
        case Format:
        {
            const int id = reader.U16();
            globals.formats[id] = reader.String(2);
            break;
        }
        case ExtendedFormat:
            reader.U16();
            globals.cellFormats.push_back(reader.U16());
            break;
        case BoundSheet:
        {
            const quint32 offset = reader.U32();
            reader.U8();
            const quint8 kind = reader.U8();
            QString name = reader.String(1);
            if (kind == 0)
                globals.sheets.emplace_back(std::move(name), offset);
            break;
        }
        case SharedStrings:
        {
            reader.U32();
            const quint32 unique = reader.U32();
            globals.strings.reserve(std::min<quint32>(unique, 1 << 20));
            for (quint32 i = 0; i < unique; ++i)
                globals.strings.push_back(reader.String(2));
            break;
        }
        default:
            break;
        }
    }
}

void ReadSheet(const QByteArray& stream, const Globals& globals, quint32 offset, WorkbookSheet& sheet)
{
    RecordStream records(stream, qsizetype(offset));
    Record record;
    if (!records.Next(record))
        throw DamagedWorkbook();
    CheckBeginning(record);

    // A formula with a text result leaves the text to the record after it.
    int formulaRow = -1, formulaColumn = -1;
    while (true)
    {
        if (!records.Next(record))
            throw DamagedWorkbook();
        if (record.type == EndOfFile)
            return;
        RecordReader reader(record);
        switch (record.type)
        {
        case Number:
        case Rk:
        case LabelSst:
        case Label:
        case RichString:
        case BoolErr:
        case Formula:
        {
            const int row = reader.U16() + 1;
            const int column = reader.U16() + 1;
            const int style = reader.U16();
            WorkbookCell cell;
            if (record.type == Number)
                cell = globals.NumberCell(style, reader.F64());
            else if (record.type == Rk)
                cell = globals.NumberCell(style, DecodeRk(reader.U32()));
            else if (record.type == LabelSst)
            {
                const quint32 index = reader.U32();
                if (index >= globals.strings.size())
                    throw DamagedWorkbook();
                cell = {.type = WorkbookCell::Type::Text, .text = globals.strings[index]};
            }
            else if (record.type == Label || record.type == RichString)
                cell = {.type = WorkbookCell::Type::Text, .text = reader.String(2)};
            else if (record.type == BoolErr)
            {
                const quint8 value = reader.U8();
                if (reader.U8())
                    cell = {.type = WorkbookCell::Type::Error, .text = ErrorCode(value)};
                else
                    cell = {.type = WorkbookCell::Type::Boolean, .number = value ? 1.0 : 0.0};
            }
            else
            {
                RecordReader result(record);
                result.Skip(6);
                quint8 bytes[8];
                for (quint8& byte : bytes)
                    byte = result.U8();
                if (bytes[6] != 0xFF || bytes[7] != 0xFF)
                    cell = globals.NumberCell(style, reader.F64());
                else if (bytes[0] == 0)
                {
                    formulaRow = row;
                    formulaColumn = column;
                    break;
                }
                else if (bytes[0] == 1)
                    cell = {.type = WorkbookCell::Type::Boolean, .number = bytes[2] ? 1.0 : 0.0};
                else if (bytes[0] == 2)
                    cell = {.type = WorkbookCell::Type::Error, .text = ErrorCode(bytes[2])};
            }
            sheet.SetCell(row, column, std::move(cell));
            break;
        }
        case FormulaString:
            if (formulaRow > 0)
                sheet.SetCell(formulaRow, formulaColumn, {.type = WorkbookCell::Type::Text, .text = reader.String(2)});
            formulaRow = -1;
            break;
        case MulRk:
        {
            const int row = reader.U16() + 1;
            int column = reader.U16() + 1;
            const qsizetype size = record.parts.front().size();
            for (qsizetype left = size - 6; left >= 6; left -= 6)
            {
                const int style = reader.U16();
                sheet.SetCell(row, column++, globals.NumberCell(style, DecodeRk(reader.U32())));
            }
            break;
        }
        default:
            break;
        }
    }
}

} // namespace

void ReadBiffWorkbook(const QString& path, Workbook& workbook)
{
    const GsfInputPtr file = OpenGsfFile(path);
    GError* error = nullptr;
    const GsfInfilePtr document(gsf_infile_msole_new(file.get(), &error));
    g_clear_error(&error);
    if (!document)
        throw DamagedWorkbook();
    const GsfInputPtr stream(gsf_infile_child_by_name(document.get(), "Workbook"));
    if (!stream)
    {
        const GsfInputPtr old(gsf_infile_child_by_name(document.get(), "Book"));
        if (old)
            throw WorkbookFormatError{
                QStringLiteral("книги Excel 95 и старше не читаются, сохраните её в формате Excel 97")};
        throw WorkbookFormatError{QStringLiteral("это не книга Excel")};
    }

    const QByteArray content = ReadGsfInput(stream.get());
    const Globals globals = ReadGlobals(content);
    for (const auto& [name, offset] : globals.sheets)
        ReadSheet(content, globals, offset, workbook.AddSheet(name));
}

} // namespace velmora
