#pragma once

#include <QWidget>

#include <memory>

namespace velmora::phonebook {
class ContactBrowser;
}

namespace velmora::phone {

namespace Ui {
class PhonebookTab;
}
class CallCenter;

/// The page "Контакты": the shared phone book, and under it the numbers of the selected contact, ready to be dialled.
class CPhonebookTab : public QWidget
{
    Q_OBJECT

public:
    CPhonebookTab(CallCenter& callCenter, QWidget* parent);
    ~CPhonebookTab() override;

private:
    void LoadPhones();
    /// 0 adds a number.
    void RunPhoneDialog(int phoneId);
    void EditPhone();
    void DeletePhone();
    void Dial();
    void ShowContactMenu();
    void ShowPhoneMenu();

    std::unique_ptr<Ui::PhonebookTab> m_ui;
    CallCenter& m_callCenter;
    phonebook::ContactBrowser* m_contacts;
};

} // namespace velmora::phone
