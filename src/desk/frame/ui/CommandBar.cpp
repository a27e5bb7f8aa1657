#include "desk/frame/ui/CommandBar.h"

#include "common/ui/Appearance.h"
#include "common/ui/Messages.h"
#include "desk/frame/DeskEnvironment.h"
#include "desk/frame/ui/CommandTable.h"
#include "desk/frame/ui/DeskConfig.h"
#include "desk/frame/ui/DocumentArea.h"
#include "desk/frame/ui/DocumentFrame.h"
#include "desk/frame/ui/MainFrame.h"

#include <QAbstractEventDispatcher>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>

namespace velmora::desk {

CommandBar::CommandBar(CMainFrame& frame)
    : QObject(&frame)
    , m_frame(frame)
    , m_toolbar(frame.addToolBar("Панель инструментов"))
{
    for (const CommandGroup& group : CommandTable())
    {
        QMenu* menu = MenuAt(group.menu);
        if (menu)
            menu->addSeparator();
        for (const CommandInfo& info : group.commands)
        {
            if (!IsAllowed(info))
                continue;
            QAction* action = AddAction(info);
            if (menu)
                menu->addAction(action);
        }
    }
    FillToolbar();

    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &CommandBar::UpdateCommandStates);
}

void CommandBar::Run(Command command)
{
    const auto found = m_entries.find(command);
    if (found == m_entries.end() || !IsEnabled(*found->second.info))
        return;

    TryCommand(&m_frame, [&] {
        if (const auto run = found->second.info->run)
            run(m_frame);
        else
            m_frame.Documents().ActiveDocument()->DoCommand(command);
    });
}

void CommandBar::ShowContextMenu(std::span<const MenuItem> items)
{
    auto* menu = new QMenu(&m_frame);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const MenuItem& item : items)
    {
        const auto found = m_entries.find(item.command);
        if (item.command == Command::Separator)
            menu->addSeparator();
        if (found == m_entries.end())
            continue;

        const auto [info, action] = found->second;
        const QString text = QString(item.text ? item.text : info->text) + '\t' + action->shortcut().toString();
        menu->addAction(action->icon(), text, this, [this, item] { Run(item.command); })->setEnabled(IsEnabled(*info));
    }
    menu->popup(QCursor::pos());
}

void CommandBar::UpdateCommandStates()
{
    for (const auto& [command, entry] : m_entries)
    {
        entry.action->setVisible(!entry.info->isShown || entry.info->isShown(m_frame));
        entry.action->setEnabled(IsEnabled(*entry.info));
        entry.action->setChecked(entry.info->isChecked && entry.info->isChecked(m_frame));
        if (const char* otherText = entry.info->textWithoutDocument)
            entry.action->setText(m_frame.Documents().ActiveDocument() ? entry.info->text : otherText);
    }

    const auto isItem = [](const QAction* action) { return action->isVisible() && !action->isSeparator(); };
    for (auto menu = m_menus.rbegin(); menu != m_menus.rend(); ++menu)
        menu->second->menuAction()->setVisible(std::ranges::any_of(menu->second->actions(), isItem));

    for (QAction* button : m_toolbar->actions())
    {
        if (!button->isSeparator())
            button->setEnabled(m_entries.at(button->data().value<Command>()).action->isEnabled());
    }
}

bool CommandBar::IsAllowed(const CommandInfo& info) const
{
    return !m_frame.Config().omittedCommands.contains(info.id) &&
           (info.access == CommandAccess::Free || m_frame.Environment().User().HasFunction(qToUnderlying(info.access)));
}

bool CommandBar::IsEnabled(const CommandInfo& info) const
{
    const IDocumentFrame* document = m_frame.Documents().ActiveDocument();
    return info.run || (document && document->QueryCommandStatus(info.id));
}

QAction* CommandBar::AddAction(const CommandInfo& info)
{
    const auto& ownShortcuts = m_frame.Config().ownShortcuts;
    const QKeySequence shortcut(ownShortcuts.contains(info.id) ? ownShortcuts.at(info.id) : info.shortcut);
    QAction* action = m_frame.addAction(info.icon ? Icon(info.icon) : QIcon(), info.text, shortcut, this,
                                        [this, command = info.id] { Run(command); });
    action->setStatusTip(info.tip);
    action->setCheckable(info.isChecked != nullptr);
    m_entries[info.id] = {&info, action};
    return action;
}

QMenu* CommandBar::MenuAt(const QString& path)
{
    if (path.isEmpty())
        return nullptr;

    if (!m_menus.contains(path))
    {
        QMenu* parent = MenuAt(path.section('/', 0, -2));
        const QString title = path.section('/', -1);
        m_menus[path] = parent ? parent->addMenu(title) : m_frame.menuBar()->addMenu(title);
    }
    return m_menus[path];
}

void CommandBar::FillToolbar()
{
    m_toolbar->setIconSize({22, 22});
    for (const Command command : ToolbarCommands())
    {
        const auto found = m_entries.find(command);
        if (command == Command::Separator)
            m_toolbar->addSeparator();
        if (found == m_entries.end())
            continue;

        // A button stays, disabled, while its item is hidden from the menu.
        QAction* item = found->second.action;
        QAction* button = m_toolbar->addAction(item->icon(), item->text(), item, &QAction::trigger);
        button->setData(QVariant::fromValue(command));
        button->setStatusTip(item->statusTip());
        if (!item->shortcut().isEmpty())
            button->setToolTip(QString("%1 (%2)").arg(item->toolTip(), item->shortcut().toString()));
    }
}

} // namespace velmora::desk
