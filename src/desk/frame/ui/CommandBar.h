#pragma once

#include "desk/frame/ui/Command.h"

#include <QObject>

#include <map>
#include <span>

class QAction;
class QMenu;
class QToolBar;

namespace velmora::desk {

class CMainFrame;
struct CommandInfo;

/// The frame's menus, toolbar and keys, made from the command table. A command that the program omits, or that the
/// user has no right to, does not exist here.
class CommandBar : public QObject
{
    Q_OBJECT

public:
    explicit CommandBar(CMainFrame& frame);

    QToolBar& Toolbar() const { return *m_toolbar; }
    /// Runs the command if it exists and is enabled, and shows what it throws.
    void Run(Command command);
    void ShowContextMenu(std::span<const MenuItem> items);
    /// Runs by itself whenever the program is idle.
    void UpdateCommandStates();

private:
    struct Entry
    {
        const CommandInfo* info;
        QAction* action;
    };

    bool IsAllowed(const CommandInfo& info) const;
    bool IsEnabled(const CommandInfo& info) const;
    QAction* AddAction(const CommandInfo& info);
    QMenu* MenuAt(const QString& path);
    void FillToolbar();

    CMainFrame& m_frame;
    QToolBar* m_toolbar;
    std::map<Command, Entry> m_entries;
    /// By path, so that a menu comes after the one that holds it.
    std::map<QString, QMenu*> m_menus;
};

} // namespace velmora::desk
