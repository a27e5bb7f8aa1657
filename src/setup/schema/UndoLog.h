#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace velmora::setup {

/// Takes back a step that has succeeded.
using Undo = std::function<void()>;

/// A transaction over what has none: unless it is committed, its steps are taken back, the last one first.
class UndoLog
{
public:
    UndoLog() = default;
    ~UndoLog();
    Q_DISABLE_COPY_MOVE(UndoLog)

    void Add(Undo undo);
    /// Creates the folder with its missing parents.
    void CreateFolder(const QString& path);
    /// Call it before a file is created or replaced.
    void WillWriteFile(const QString& path);

    /// Keeps the steps. The result takes all of them back.
    Undo Commit();

private:
    std::vector<Undo> m_steps;
};

} // namespace velmora::setup
