#pragma once

#include "desk/frame/DeskEnvironment.h"
#include "desk/frame/ui/DeskConfig.h"
#include "desk/frame/ui/GridWindow.h"
#include "desk/frame/ui/MainFrame.h"
#include "setup/schema/CallKopecks.h"
#include "support/DatabaseTest.h"
#include "support/ui/Dialogs.h"
#include "support/ui/Widgets.h"

class QTreeWidgetItem;

namespace velmora::desk {

class CFilterPane;

/// The whole desktop on the books of the demonstration office, which has been set up and has no calls.
class DeskTest : public test::DatabaseTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Six calls: five of last month, by the extensions 201 (twice), 202 (twice) and 601, and one of this month.
    void AddLastMonthCalls();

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
    CFilterPane& Filter() const;
    /// Chooses an item of a list of the filter pane.
    void Pick(const char* list, const QString& text) const;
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
    enum Direction
    {
        Incoming = 1,
        Outgoing = 2,
    };

    std::vector<QAction*> MenuActions() const;
    void AddCall(DateTime start, const char* ext, Direction direction, seconds duration, double cost);

    std::unique_ptr<CDeskEnvironment> m_environment;
    std::unique_ptr<CMainFrame> m_frame;
};

} // namespace velmora::desk
