#pragma once

#include <QColor>
#include <QDialog>

#include <span>

class QPlainTextEdit;

namespace velmora {

/// The window "Протокол ошибок". Enter, Escape and closing only hide it.
class ScreenLogWindow : public QDialog
{
    Q_OBJECT

public:
    struct Piece
    {
        QString text;
        QFont::Weight weight = QFont::Normal;
        /// The ordinary colour of text unless set.
        QColor colour = {};
    };

    explicit ScreenLogWindow(QWidget* owner);

    /// Follows the end of the text, unless the user has scrolled away from it.
    void Append(std::span<const Piece> pieces);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPlainTextEdit* m_text;
};

} // namespace velmora
