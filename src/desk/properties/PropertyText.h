#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace velmora {
class DbConnection;
}

namespace velmora::desk {

/// A page of the properties window: runs of text, each in a style.
class PropertyText
{
public:
    enum class Style
    {
        Label,
        Value,
        Plain,
        Heading,
        ErrorHeading,
        CriticalHeading,
        Detail,
    };

    struct Run
    {
        QString text;
        Style style;
    };

    void AppendText(const QString& text, Style style) { m_runs.push_back({text, style}); }
    void AppendNewLine() { AppendText("\n", Style::Plain); }
    /// The label, its value and the end of the line.
    void AppendField(const QString& label, const QString& value);

    const std::vector<Run>& Runs() const { return m_runs; }

private:
    std::vector<Run> m_runs;
};

/// A tab of the properties window. What `render` has written before it throws is shown.
struct PropertyTab
{
    QString title;
    std::function<void(DbConnection& db, int callId, PropertyText& text)> render;
};

} // namespace velmora::desk
