#include "desk/frame/ui/DeletionPrompts.h"

#include "common/ui/ConfirmBox.h"
#include "common/ui/Messages.h"
#include "desk/frame/ui/LinkActionDialog.h"

#include <QGuiApplication>
#include <QScopeGuard>

namespace velmora::desk {

namespace {

/// Lifts the wait cursor of the deletion while it lives.
auto ArrowCursor()
{
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    return qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
}

} // namespace

LinkAnswer DeletionPrompts::Ask(const LinkQuestion& question)
{
    const auto cursor = ArrowCursor();
    if (!question.isStrongLink)
        return CLinkActionDialog(m_owner, question).DoModal();

    CConfirmBox box(m_owner, "Удаление",
                    QString("Для %1 есть связанные записи в таблице \"%2\", которые также будут удалены. \n"
                            "Удалить эту запись?")
                        .arg(question.master, question.detailDisplayName),
                    question.canSkip ? QMessageBox::No : QMessageBox::Yes, question.canSkip);
    switch (box.DoModal())
    {
    case QMessageBox::Yes:
        return {LinkAction::DeleteLinked, box.GetApplyToAll()};
    case QMessageBox::No:
        return {LinkAction::Skip, box.GetApplyToAll()};
    default:
        return {LinkAction::Stop};
    }
}

bool DeletionPrompts::ContinueAfter(const QString& error)
{
    const auto cursor = ArrowCursor();
    return ShowMessage(m_owner, error, QMessageBox::Critical, {}, QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

} // namespace velmora::desk
