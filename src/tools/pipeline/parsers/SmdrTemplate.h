#pragma once

#include "tools/pipeline/parsers/FieldDescriptor.h"
#include "tools/pipeline/sources/LineAssembler.h"

#include <array>

namespace velmora {

/// The fields of an exchange's record. Those up to `Duration` are read from a line in this order.
enum class SmdrField
{
    Incoming,
    Internal,
    System,
    Partial,

    // These may have a twin for incoming calls.
    CallDate,
    CallTime,
    Transfer,
    Forward,
    NotAnswer,
    Disa,
    Trunk,
    Ext,
    DialedNumber,
    Code,
    AddCode,
    Phone,
    Ring,
    Tenant,
    AcctCode,
    Comment,
    Line,
    EndDate,
    EndTime,
    Duration,

    TrunkPartial,
    ExtPartial,
    DialedNumberPartial,
};
inline constexpr std::size_t SmdrFieldCount = std::size_t(SmdrField::DialedNumberPartial) + 1;

/// No exchange prints a call on more lines. A template that says more holds no record for longer than this.
inline constexpr int MaxRecordLines = 100;

/// An exchange's record template; see docs/templates.md.
class SmdrTemplate
{
public:
    /// Throws "Ошибка чтения файла '…'".
    explicit SmdrTemplate(const QString& fileName);

    int LineCount() const { return m_lineCount; }
    bool TrimLineLeft() const { return m_trimLineLeft; }
    LineSeparators Separators() const { return m_separators; }

    /// For an incoming call, the field's twin if the template has one.
    const CFieldDescriptor& Field(SmdrField field, bool incoming = false) const;
    /// What messages call the field.
    static QString Title(SmdrField field);

    /// Imposes the format on both start dates, and on the end dates that are laid out like the start date.
    void SetDateFormat(const QString& format);

private:
    struct Twins
    {
        CFieldDescriptor usual;
        CFieldDescriptor incoming;
    };

    int m_lineCount = 1;
    bool m_trimLineLeft = false;
    LineSeparators m_separators;
    std::array<Twins, SmdrFieldCount> m_fields;
};

} // namespace velmora
