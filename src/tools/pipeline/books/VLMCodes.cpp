#include "tools/pipeline/books/VLMCodes.h"

#include "common/db/DbConnection.h"

namespace velmora {

VLMCodes::VLMCodes(DbConnection& db)
{
    for (const DbRecordset& row :
         db.OpenRecordset("SELECT * FROM [full_tel_code_vw] ORDER BY [FullCode], [Id]", {}, DbFetch::Stream))
    {
        const auto digits = [&row](const char* column) { return row.GetString(column).trimmed().remove(' '); };
        m_codes.AddRecord(digits("FullCode"), {.id = row.GetInt("Id"),
                                               .isMobile = row.GetBool("IsMobile"),
                                               .countryCode = digits("Country_code"),
                                               .cityCode = digits("City_code"),
                                               .regionCode = digits("Region_code")});
    }
}

FoundCode VLMCodes::FindCode(const QString& number) const
{
    const auto [code, length] = m_codes.FindLongest(number);
    return {code, number.mid(code && code->isMobile ? code->CodeLength() : length)};
}

} // namespace velmora
