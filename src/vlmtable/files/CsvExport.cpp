#include "vlmtable/files/CsvExport.h"

#include "common/Exception.h"
#include "vlmtable/data/GridDataSource.h"

#include <QSaveFile>

namespace velmora::grid {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t WriteBlock = 1 << 18;

void AppendQuoted(std::string& line, QString text)
{
    const QByteArray utf8 = text.replace('"', u"\"\""_qs).toUtf8();
    line.append(1, '"').append(utf8.data(), utf8.size()).append(1, '"');
}

/// The fields of one column. Most cells repeat a recent one, which need not be formatted again.
class ColumnFields
{
public:
    ColumnFields(const CGridDataSource& source, int column)
        : m_source(source)
        , m_column(column)
    {}

    const std::string& At(int row)
    {
        const ValueColumn::Cell cell = m_source.GetCell(row, m_column);
        Recent& recent = m_recent[cell % RecentCount];
        if (recent.field.empty() || recent.cell != cell)
        {
            recent.cell = cell;
            recent.field.clear();
            AppendQuoted(recent.field, m_source.GetText(row, m_column));
        }
        return recent.field;
    }

private:
    struct Recent
    {
        ValueColumn::Cell cell = 0;
        std::string field;
    };
    /// A prime, as cells differ little in their low bits.
    static constexpr std::size_t RecentCount = 2039;

    const CGridDataSource& m_source;
    int m_column;
    std::vector<Recent> m_recent{RecentCount};
};

} // namespace

void ExportCsv(const CGridDataSource& source, const std::vector<int>& columns, const QString& path)
{
    const auto require = [](bool done) {
        if (!done)
            throw VLMCommonException("Ошибка при создании файла.");
    };
    QSaveFile file(path);
    require(file.open(QIODevice::WriteOnly));

    std::string block(ByteOrderMark);
    const auto flush = [&] {
        require(file.write(block.data(), std::ssize(block)) == std::ssize(block));
        block.clear();
    };
    const auto writeLine = [&](const auto& appendField) {
        for (std::size_t i = 0; i < columns.size(); ++i)
        {
            if (i > 0)
                block += ';';
            appendField(i);
        }
        block += "\r\n";
        if (block.size() >= WriteBlock)
            flush();
    };

    std::vector<ColumnFields> fields;
    fields.reserve(columns.size());
    for (const int column : columns)
        fields.emplace_back(source, column);

    writeLine([&](std::size_t i) { AppendQuoted(block, source.GetField(columns[i]).displayName); });
    for (int row = 0; row < source.GetRecordCount(); ++row)
        writeLine([&](std::size_t i) { block += fields[i].At(row); });
    flush();
    require(file.commit());
}

} // namespace velmora::grid
