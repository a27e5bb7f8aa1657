#pragma once

#include <QLineEdit>

class QToolButton;

namespace velmora {

/// An edit for a path, with a "..." button inside its right border.
class BrowseEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit BrowseEdit(QWidget* parent = nullptr);

    /// Lets the user pick an existing file, beginning in the folder of the present path. Each filter is a label
    /// followed by its patterns in brackets, which are not shown.
    void ChooseFile(const QString& title, const QString& filters);

signals:
    void BrowseRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_button;
};

} // namespace velmora
