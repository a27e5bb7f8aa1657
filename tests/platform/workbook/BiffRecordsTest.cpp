// Records that a spreadsheet program writes but LibreOffice's files lack: a text from a formula, a text that runs on
// into a CONTINUE record, formulas that give a flag or an error, the 1904 date system, and numbers packed as RK values.

#include "common/DateTime.h"
#include "platform/workbook/Workbook.h"
#include "support/Support.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gmock/gmock.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

namespace velmora {
namespace {

using Type = WorkbookCell::Type;

class Records
{
public:
    Records& U8(quint8 value) { return Raw(QByteArray(1, char(value))); }
    Records& U16(quint16 value)
    {
        char bytes[2];
        qToLittleEndian(value, bytes);
        return Raw(QByteArray(bytes, 2));
    }
    Records& U32(quint32 value)
    {
        char bytes[4];
        qToLittleEndian(value, bytes);
        return Raw(QByteArray(bytes, 4));
    }
    Records& F64(double value)
    {
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        char bytes[8];
        qToLittleEndian(bits, bytes);
        return Raw(QByteArray(bytes, 8));
    }
    /// UTF-16 characters, without count or flags.
    Records& Wide(const QString& text)
    {
        for (const QChar c : text)
            U16(c.unicode());
        return *this;
    }
    Records& Raw(const QByteArray& bytes)
    {
        m_body += bytes;
        return *this;
    }
    /// Ends the record begun by the calls before.
    Records& End(quint16 type)
    {
        U16Into(m_stream, type);
        U16Into(m_stream, quint16(m_body.size()));
        m_stream += m_body;
        m_body.clear();
        return *this;
    }
    qsizetype Size() const { return m_stream.size(); }
    QByteArray& Stream() { return m_stream; }

private:
    static void U16Into(QByteArray& bytes, quint16 value)
    {
        char raw[2];
        qToLittleEndian(value, raw);
        bytes += QByteArray(raw, 2);
    }

    QByteArray m_stream, m_body;
};

void CellHeader(Records& records, int row, int column, int style)
{
    records.U16(quint16(row - 1)).U16(quint16(column - 1)).U16(quint16(style));
}

/// A formula of no tokens with its stored result.
void Formula(Records& records, int row, int column, const QByteArray& result)
{
    CellHeader(records, row, column, 0);
    records.Raw(result).U16(0).U32(0).U16(0).End(0x0006);
}

QByteArray BiffStream()
{
    Records r;
    r.U16(0x0600).U16(0x0005).Raw(QByteArray(12, '\0')).End(0x0809);
    r.U16(1).End(0x0022);
    r.U16(164).U16(10).U8(0).Raw("dd/mm/yyyy").End(0x041E);
    for (const int format : {0, 164})
        r.U16(0).U16(quint16(format)).Raw(QByteArray(16, '\0')).End(0x00E0);
    const qsizetype sheetOffset = r.Size() + 4;
    r.U32(0).U8(0).U8(0).U8(4).U8(0).Raw("data").End(0x0085);
    // "Ёлки-палки" breaks after four characters; the rest follows as single bytes, a flag byte in front.
    r.U32(2).U32(2).U16(10).U8(1).Wide("Ёлки").End(0x00FC);
    r.U8(0).Raw("-palki").End(0x003C);
    r.U16(3).U8(0).Raw("abc").End(0x003C);
    r.End(0x000A);

    const qsizetype sheetStart = r.Size();
    r.U16(0x0600).U16(0x0010).Raw(QByteArray(12, '\0')).End(0x0809);
    CellHeader(r, 1, 1, 0);
    r.U32(0).End(0x00FD);
    CellHeader(r, 1, 2, 0);
    r.U32(1).End(0x00FD);
    Formula(r, 2, 1, QByteArray::fromHex("000000000000FFFF"));
    r.U16(4).U8(1).Wide("Итог").End(0x0207);
    Formula(r, 2, 2, QByteArray::fromHex("010001000000FFFF"));
    Formula(r, 2, 3, QByteArray::fromHex("020007000000FFFF"));
    CellHeader(r, 3, 1, 1);
    r.F64(0).End(0x0203);
    CellHeader(r, 3, 2, 0);
    r.U32((1234u << 2) | 0x3).End(0x027E);
    r.U16(3).U16(0).U16(0).U32((7u << 2) | 0x2).U16(0).U32(quint32(-3 * 4) | 0x2).U16(1).End(0x00BD);
    r.End(0x000A);

    QByteArray stream = r.Stream();
    qToLittleEndian(quint32(sheetStart), stream.data() + sheetOffset);
    return stream;
}

void WriteCompoundDocument(const QString& path, const QByteArray& workbook)
{
    gsf_init();
    GError* error = nullptr;
    GsfOutput* file = gsf_output_stdio_new(QFile::encodeName(path).constData(), &error);
    ASSERT_NE(file, nullptr);
    GsfOutfile* document = gsf_outfile_msole_new(file);
    GsfOutput* stream = gsf_outfile_new_child(document, "Workbook", FALSE);
    gsf_output_write(stream, size_t(workbook.size()), reinterpret_cast<const guint8*>(workbook.constData()));
    gsf_output_close(stream);
    g_object_unref(stream);
    // Closing the document closes the file.
    gsf_output_close(GSF_OUTPUT(document));
    g_object_unref(document);
    g_object_unref(file);
}

TEST(BiffRecords, ReadsWhatOtherProgramsWrite)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("written.xls");
    WriteCompoundDocument(path, BiffStream());

    const Workbook workbook = Workbook::Read(path);
    const WorkbookSheet& data = *workbook.FindSheet(u"data");
    const struct
    {
        int row, column;
        Type type;
        double number;
        QString text;
    } expected[] = {
        {1, 1, Type::Text, 0, "Ёлки-palki"},
        {1, 2, Type::Text, 0, "abc"},
        {2, 1, Type::Text, 0, "Итог"},
        {2, 2, Type::Boolean, 1, ""},
        {2, 3, Type::Error, 0, "#DIV/0!"},
        // Day 0 of the 1904 system is 1 January 1904.
        {3, 1, Type::Date, ToDayCount(*MakeDateTime(1904, 1, 1)), ""},
        {3, 2, Type::Number, 12.34, ""},
        {4, 1, Type::Number, 7, ""},
        {4, 2, Type::Number, -3, ""},
    };
    for (const auto& cell : expected)
    {
        const WorkbookCell& read = data.Cell(cell.row, cell.column);
        EXPECT_EQ(read.type, cell.type) << cell.row << ":" << cell.column;
        EXPECT_DOUBLE_EQ(read.number, cell.number) << cell.row << ":" << cell.column;
        EXPECT_EQ(read.text, cell.text) << cell.row << ":" << cell.column;
    }
}

TEST(BiffRecords, RefusesProtectedAndOldWorkbooks)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("locked.xls");
    Records locked;
    locked.U16(0x0600).U16(0x0005).Raw(QByteArray(12, '\0')).End(0x0809).U16(1).End(0x002F).End(0x000A);
    WriteCompoundDocument(path, locked.Stream());
    EXPECT_THAT(test::ThrownText([&] { Workbook::Read(path); }).toStdString(),
                testing::EndsWith("книга защищена паролем"));

    Records old;
    old.U16(0x0500).U16(0x0005).Raw(QByteArray(12, '\0')).End(0x0809).End(0x000A);
    WriteCompoundDocument(path, old.Stream());
    EXPECT_THAT(test::ThrownText([&] { Workbook::Read(path); }).toStdString(),
                testing::HasSubstr("книги Excel 95 и старше не читаются"));
}

} // namespace
} // namespace velmora
