#pragma once

#include "desk/properties/PropertyText.h"

#include <QDialog>

#include <memory>

class QPrinter;

namespace velmora {
class VLMProfile;
}

namespace velmora::desk {

namespace Ui {
class PropertyWindow;
}

/// All that is known of the grid's current call. Modeless; unless pinned it hides when another window is activated.
class CPropertyWindow : public QDialog
{
    Q_OBJECT

public:
    /// The profile keeps the window's place and must outlive it.
    CPropertyWindow(QWidget* owner, VLMProfile& profile, std::vector<PropertyTab> tabs);
    ~CPropertyWindow() override;

    /// -1 for no call.
    void OnRecordChanged(int callId);
    /// Prints the page that is shown.
    void Print(QPrinter& printer) const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void RefreshPage();
    void PrintOnDefaultPrinter();
    void SavePlacement();

    std::unique_ptr<Ui::PropertyWindow> m_ui;
    VLMProfile& m_profile;
    std::vector<PropertyTab> m_tabs;
    int m_callId = -1;
};

} // namespace velmora::desk
