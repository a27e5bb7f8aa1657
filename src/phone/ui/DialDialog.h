#pragma once

#include "phone/CallCenter.h"

#include <QDialog>
#include <QTimer>

#include <memory>

namespace velmora::phone {

namespace Ui {
class DialDialog;
}

/// Asks for a number to dial or to transfer to: typed, or picked from the contacts found by a part of their name.
class DialDialog : public QDialog
{
    Q_OBJECT

public:
    DialDialog(QWidget* owner, ClientSettings& settings);
    ~DialDialog() override;

    DialTarget Target() const;

private:
    void GuessKind();
    void Search();

    std::unique_ptr<Ui::DialDialog> m_ui;
    const ClientSettings& m_settings;
    QTimer m_typingPause;
    bool m_kindChosenByHand = false;
};

} // namespace velmora::phone
