#pragma once

#include "common/DateTime.h"

#include <QStringList>

#include <optional>

namespace velmora {

class VLMProfile;

/// One section of a record template: where a field stands in a line, how it is cleaned, and how it is decoded.
/// docs/templates.md describes the keys.
class CFieldDescriptor
{
public:
    /// A field that is not used.
    CFieldDescriptor() = default;
    /// A missing or empty section gives a field that is not used; a misspelt word leaves its key's default.
    static CFieldDescriptor Load(VLMProfile& recordTemplate, const QString& section);

    bool IsUsed() const { return m_isUsed; }
    /// The line of a multi-line record that holds the field, from 1.
    int Line() const { return m_line; }
    /// In upper case.
    const QString& Format() const { return m_format; }
    void SetFormat(const QString& format);

    /// The cleaned value; nothing when the line has no such field. A field that is not used is empty.
    std::optional<QString> Extract(QStringView line) const;

    // These take a value that `Extract` gave.
    /// Whether the field is used and its keyword list accepts the value.
    bool MatchValue(QStringView value) const;
    /// A date without a year is of this year, unless that puts it more than half a year ahead.
    std::optional<DateTime> GetDate(QStringView value) const;
    std::optional<TimeOfDay> GetTime(const QString& value) const;
    seconds GetDuration(QStringView value) const;

private:
    enum class Start
    {
        Offset,
        AfterKeyword,
        AtKeyword,
        Token,
    };
    enum class End
    {
        Length,
        SpecChar,
        Keyword,
        KeywordLength,
    };
    /// Where a letter first stands in the format, and how often it occurs.
    struct Letter
    {
        qsizetype position = 0;
        qsizetype count = 0;
    };

    std::optional<QStringView> Locate(QStringView line) const;
    std::optional<QStringView> LocateToken(QStringView line) const;
    std::optional<QStringView> CutAtEnd(QStringView rest, qsizetype keywordLength) const;
    QString Clean(QStringView value) const;

    bool m_isUsed = false;
    int m_line = 1;

    Start m_start = Start::Offset;
    int m_offset = -1;
    QStringList m_keywords;
    int m_tokenNumber = -1;
    QString m_tokenSeparators;

    End m_end = End::Length;
    int m_length = -1;
    QString m_specChars;
    QString m_endKeyword;

    bool m_trimLeft = false;
    bool m_trimRight = false;
    QString m_charsToRemove;
    std::optional<QChar> m_leftFill;
    std::optional<QChar> m_rightFill;
    int m_maxLength = -1;
    bool m_cutFromLeft = false;

    QString m_format;
    /// "M" is the month of a date, and the minutes of a time or a duration.
    Letter m_d, m_m, m_y, m_h, m_s;
};

} // namespace velmora
