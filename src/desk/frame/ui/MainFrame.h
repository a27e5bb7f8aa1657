#pragma once

#include "desk/frame/ui/DocumentHost.h"
#include "desk/query/CallQuery.h"

#include <QMainWindow>

#include <map>

namespace velmora::desk {

class CommandBar;
class DocumentArea;
class TotalsBar;

/// The desktop's window. It is made after logon, and opens the calls once the event loop runs.
class CMainFrame : public QMainWindow, public IDocumentHost
{
    Q_OBJECT

public:
    /// What the user can hide.
    enum class Part
    {
        Toolbar,
        StatusBar,
        Refbooks,
        Reports,
        Filter,
    };

    /// Both must outlive the frame.
    CMainFrame(const DeskConfig& config, CDeskEnvironment& environment);
    ~CMainFrame() override;

    DocumentArea& Documents() const { return *m_documents; }
    CommandBar& Commands() const { return *m_commands; }
    bool ShowsPart(Part part) const { return !m_parts.at(part)->isHidden(); }
    void TogglePart(Part part);

    const DeskConfig& Config() const override { return m_config; }
    CDeskEnvironment& Environment() const override { return m_environment; }
    CCallQuery& Query() override { return m_query; }
    void OpenDocument(const QString& caption, const OpenDocumentRequest& request) override;
    bool CanCloseDocument(const QString& caption) override;
    void ShowContextMenu(std::span<const MenuItem> items) override;
    void UpdateTotals(CutWarning warning) override;

    /// The menu "Вид" shows and hides the parts.
    QMenu* createPopupMenu() override { return nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreatePanes();
    QDockWidget* AddPane(Part part, const QString& title, const char* icon, QWidget* content);
    void OnPostCreate();

    const DeskConfig& m_config;
    CDeskEnvironment& m_environment;
    CCallQuery m_query;
    DocumentArea* m_documents;
    TotalsBar* m_totals;
    CommandBar* m_commands;
    std::map<Part, QWidget*> m_parts;
};

} // namespace velmora::desk
