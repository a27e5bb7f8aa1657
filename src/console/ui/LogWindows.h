#pragma once

#include <QDialog>

#include <memory>

class QPlainTextEdit;

namespace velmora::console {

struct DeviceLink;

/// A window that is all one read-only text.
class TextWindow : public QDialog
{
    Q_OBJECT

protected:
    TextWindow(QWidget* owner, const QString& title, const QString& deviceName);

    QPlainTextEdit* const m_text;
};

/// An exchange's raw lines, as they arrive.
class TerminalWindow : public TextWindow
{
    Q_OBJECT

public:
    /// Older lines leave the window.
    static constexpr int MaxLines = 10'000;

    TerminalWindow(QWidget* owner, std::unique_ptr<DeviceLink> link);
    ~TerminalWindow() override;

    void done(int result) override;

private:
    void OnDataReady(const QStringList& lines);

    std::unique_ptr<DeviceLink> m_link;
};

/// A connection's error log as it was when the window opened.
class ErrorLogWindow : public TextWindow
{
    Q_OBJECT

public:
    /// Throws when the log can't be read.
    ErrorLogWindow(QWidget* owner, DeviceLink& link);
};

} // namespace velmora::console
