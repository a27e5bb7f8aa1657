#pragma once

#include <QItemSelectionModel>
#include <QTimer>

#include <functional>

namespace velmora::grid {

/// A selection that asks before its current cell moves, whether by key, mouse or code.
class GuardedSelection : public QItemSelectionModel
{
public:
    using Guard = std::function<bool(const QModelIndex& cell)>;

    GuardedSelection(QAbstractItemModel* model, Guard mayMoveTo)
        : QItemSelectionModel(model, model)
        , m_mayMoveTo(std::move(mayMoveTo))
    {}

    void setCurrentIndex(const QModelIndex& cell, SelectionFlags command) override
    {
        m_refused = cell != currentIndex() && !m_mayMoveTo(cell);
        if (m_refused)
            QTimer::singleShot(0, this, [this] { m_refused = false; });
        else
            QItemSelectionModel::setCurrentIndex(cell, command);
    }

    using QItemSelectionModel::select;
    /// The key or click that was refused goes on to select the cell that it aimed at.
    void select(const QItemSelection& selection, SelectionFlags command) override
    {
        if (!m_refused)
            QItemSelectionModel::select(selection, command);
    }

private:
    Guard m_mayMoveTo;
    bool m_refused = false;
};

} // namespace velmora::grid
