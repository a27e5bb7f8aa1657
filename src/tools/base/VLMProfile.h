#pragma once

#include "common/DateTime.h"

#include <QString>

#include <map>
#include <optional>
#include <span>
#include <vector>

namespace velmora {

/// An ini-style file in memory: sections of `name = "value"` lines. A copyable value; not synchronized.
///
/// Section names ignore case and parameter names don't. Of two parameters with one name the first counts. Every get and
/// set works on the current section; without one, gets give their default and sets do nothing.
class VLMProfile
{
public:
    struct Param
    {
        QString name;
        QString value;

        bool operator==(const Param&) const = default;
    };

    /// Adds the file's sections to what is held; the last one becomes current. False when the file is missing or can't
    /// be read. The name is kept either way, so that `Save` creates the file.
    bool Init(const QString& fileName);
    const QString& FileName() const { return m_fileName; }
    /// Replaces the file atomically with UTF-16 text, without its comments. A file with a password or secret is closed
    /// to other users. Throws "Ошибка записи в файл '…'".
    void Save();
    /// True when a set has changed something since `Init` or `Save`.
    bool IsModified() const { return m_modified; }

    /// Creates the section when it is missing.
    void SetSection(const QString& name);
    void ClearCurrentSection();

    /// The parameters of the current section in their order.
    std::span<const Param> GetParams() const;
    std::optional<QString> FindParam(const QString& name) const;
    QString GetParam(const QString& name, const QString& fallback = {}) const;
    /// The value, or `fallback` when the name is missing or its value is empty.
    QString GetTextOr(const QString& name, const QString& fallback) const;
    /// `fallback` is for a missing name; a value that is no number or date gives 0 or `DayZero`.
    int GetLongParam(const QString& name, int fallback = 0) const;
    double GetDoubleParam(const QString& name, double fallback = 0) const;
    bool GetBoolParam(const QString& name, bool fallback = false) const;
    DateTime GetDateTimeParam(const QString& name, DateTime fallback = DayZero) const;

    /// A line break in a value, which would begin another line of the file, becomes a blank.
    void SetParam(const QString& name, const QString& value);
    void SetParam(const QString& name, const char* value);
    void SetParam(const QString& name, int value);
    void SetParam(const QString& name, double value);
    void SetParam(const QString& name, bool value);
    void SetParam(const QString& name, DateTime value);

private:
    void ParseLine(const QString& line);

    QString m_fileName;
    std::map<QString, std::vector<Param>> m_sections;
    std::optional<QString> m_currentSection;
    bool m_modified = false;
};

} // namespace velmora
