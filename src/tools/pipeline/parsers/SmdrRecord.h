#pragma once

#include "tools/pipeline/parsers/SmdrTemplate.h"

#include <bitset>

namespace velmora {

struct VLMCall;

/// The values that the lines of one record have given so far.
class SmdrRecord
{
public:
    /// Reads the fields that stand on this line of the record. The result says what was wrong, if anything was.
    std::optional<QString> ReadLine(const SmdrTemplate& layout, QStringView line, int lineNumber);
    /// A system record, and one without a date, only make the call a comment.
    void Fill(VLMCall& call) const;

private:
    bool Take(SmdrField field, const CFieldDescriptor& descriptor, QString value);
    bool Flag(SmdrField field) const { return m_flags[std::size_t(field)]; }
    const QString& Text(SmdrField field) const { return m_texts[std::size_t(field)]; }

    std::bitset<SmdrFieldCount> m_flags;
    std::array<QString, SmdrFieldCount> m_texts;
    DateTime m_startDate = DayZero;
    DateTime m_endDate = DayZero;
    TimeOfDay m_startTime;
    TimeOfDay m_endTime;
    seconds m_ring{};
    seconds m_duration{};
};

/// "Ошибка получения поля '…'"
QString MissingFieldText(SmdrField field);

} // namespace velmora
