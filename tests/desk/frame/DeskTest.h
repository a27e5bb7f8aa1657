#pragma once

#include "desk/frame/DeskEnvironment.h"
#include "desk/frame/ui/DeskConfig.h"
#include "desk/frame/ui/GridWindow.h"
#include "desk/frame/ui/MainFrame.h"
#include "support/DatabaseTest.h"
#include "support/ui/Dialogs.h"
#include "support/ui/Widgets.h"

class QTreeWidgetItem;

namespace velmora::desk {

/// The whole desktop on the books of the demonstration office, which has been set up and has no calls.
class DeskTest : public test::DatabaseTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Closes the desktop if it runs, and starts it anew as this user, whose password is the administrator's.
    void Start(const QString& login = "admin");
    void Quit();

    CMainFrame& Frame() const { return *m_frame; }
    /// The texts of the menus' items, without "&".
    QStringList MenuItems() const;
    /// Chooses an item of the menus; throws when it is missing or disabled.
    void Choose(const QString& item) const;
    QString Totals() const;

    QTreeWidgetItem& TreeItem(const QString& name) const;
    /// The main grid of the active document.
    CGridWindow& MainGrid() const;
    /// The texts of the column with this title.
    static QStringList Column(const CGridWindow& window, const QString& title);
    /// Puts the focus on the first cell of that column with this text.
    static void GoTo(CGridWindow& window, const QString& title, const QString& text);
    /// The columns of the first row as the database has them, joined by "|".
    QString Stored(const QString& select) const;

    DeskConfig m_config = PbxDeskConfig();
    test::MessageBoxes m_boxes;

private:
    std::vector<QAction*> MenuActions() const;

    std::unique_ptr<CDeskEnvironment> m_environment;
    std::unique_ptr<CMainFrame> m_frame;
};

} // namespace velmora::desk
