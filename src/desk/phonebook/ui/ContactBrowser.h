#pragma once

#include "desk/phonebook/Phonebook.h"

#include <QTimer>
#include <QWidget>

#include <memory>

namespace velmora {
class CAppEnvironment;
}

namespace velmora::phonebook {

namespace Ui {
class ContactBrowser;
}
class RecordListView;

/// Finds contacts by name, company, category and list, and adds, edits and deletes them. It starts empty, and follows
/// typing after a pause of a second. Its commands show their own failures.
class ContactBrowser : public QWidget
{
    Q_OBJECT

public:
    /// With a `contactId` above 0 no search finds anybody else.
    explicit ContactBrowser(CAppEnvironment& environment, int contactId = 0, QWidget* parent = nullptr);
    ~ContactBrowser() override;

    /// For a context menu, or to act on a double click.
    RecordListView& List() const;
    /// Its id is 0 when no row is selected.
    ContactSummary SelectedContact() const;

    void Refresh();
    /// Drops the search that typing has left pending, so that the selected contact stays selected.
    void StopSearch();
    /// The new contact starts with the company and the category of the selected one.
    void NewContact();
    void EditContact();
    void DeleteContact();

signals:
    /// 0 when the selection is gone.
    void ContactSelected(int contactId);

private:
    std::unique_ptr<Ui::ContactBrowser> m_ui;
    int m_onlyContactId;
    QTimer m_typingPause;
};

} // namespace velmora::phonebook
