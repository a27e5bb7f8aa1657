#include "tools/exchange/worker/ui/ScreenLogWindow.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace velmora {

ScreenLogWindow::ScreenLogWindow(QWidget* owner)
    : QDialog(owner)
    , m_text(new QPlainTextEdit(this))
{
    setWindowTitle("Протокол ошибок");
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(760, 300);

    m_text->setObjectName("log");
    m_text->setReadOnly(true);
    m_text->setUndoRedoEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_text);
}

void ScreenLogWindow::Append(std::span<const Piece> pieces)
{
    QScrollBar* scrollBar = m_text->verticalScrollBar();
    const bool follows = scrollBar->value() == scrollBar->maximum();

    QTextCursor cursor(m_text->document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    for (const Piece& piece : pieces)
    {
        QTextCharFormat format;
        format.setFontWeight(piece.weight);
        if (piece.colour.isValid())
            format.setForeground(piece.colour);
        cursor.insertText(piece.text, format);
    }
    cursor.endEditBlock();

    if (follows)
        scrollBar->setValue(scrollBar->maximum());
}

void ScreenLogWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        accept();
    else
        QDialog::keyPressEvent(event);
}

} // namespace velmora
