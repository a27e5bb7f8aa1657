#pragma once

#include "desk/frame/MdLinkDeleter.h"

class QWidget;

namespace velmora::desk {

/// The questions of a deletion as modal dialogs.
class DeletionPrompts : public IDeletionPrompts
{
public:
    explicit DeletionPrompts(QWidget* owner)
        : m_owner(owner)
    {}

    LinkAnswer Ask(const LinkQuestion& question) override;
    bool ContinueAfter(const QString& error) override;

private:
    QWidget* m_owner;
};

} // namespace velmora::desk
