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
    const QString file =
        QFileDialog::getOpenFileName(window(), title, QFileInfo(NormalizePath(text())).path(), filters);
    if (!file.isEmpty())
        setText(file);
}

void BrowseEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    const int side = height();
    m_button->setGeometry(width() - side, 0, side, side);
    setTextMargins(0, 0, side, 0);
}

} // namespace velmora
