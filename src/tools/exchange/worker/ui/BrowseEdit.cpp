#include "tools/exchange/worker/ui/BrowseEdit.h"

#include "common/Files.h"

#include <QFileDialog>
#include <QToolButton>

namespace velmora {

BrowseEdit::BrowseEdit(QWidget* parent)
    : QLineEdit(parent)
    , m_button(new QToolButton(this))
{
    m_button->setObjectName("browse");
    m_button->setText("...");
    m_button->setCursor(Qt::ArrowCursor);
    connect(m_button, &QToolButton::clicked, this, &BrowseEdit::BrowseRequested);
}

void BrowseEdit::ChooseFile(const QString& title, const QString& filters)
{
    // Each filter's label names its files already; the pattern that Qt reads from its end is not shown twice.
    const QString file = QFileDialog::getOpenFileName(window(), title, QFileInfo(NormalizePath(text())).path(), filters,
                                                      nullptr, QFileDialog::HideNameFilterDetails);
    if (!file.isEmpty())
        setText(file);
}

void BrowseEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    const int buttonWidth = height() * 8 / 10;
    m_button->setGeometry(width() - buttonWidth, 0, buttonWidth, height());
    setTextMargins(0, 0, buttonWidth, 0);
}

} // namespace velmora
