#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>

#include <functional>
#include <optional>
#include <vector>

class QTableView;

namespace velmora {
class CAppEnvironment;
}

namespace velmora::phone {

/// What is not given stays as the style has it.
struct RowStyle
{
    QColor background;
    QColor text;
    /// Before the first column. It must outlive the list.
    const QIcon* icon = nullptr;

    bool operator==(const RowStyle&) const = default;
};

/// The part of `ListCtrl` that does not depend on what the rows are. A row is asked for its look when it first comes
/// into sight, and painted again only when that look has changed.
class ListModel : public QAbstractTableModel
{
public:
    /// Stores the order and the widths of the columns.
    ~ListModel() override;

    /// Asks the rows in sight for their look again; the others are asked when they come into sight.
    void Refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    struct Heading
    {
        QString title;
        int width;
    };

    struct RowLook
    {
        QStringList texts;
        RowStyle style;

        bool operator==(const RowLook&) const = default;
    };

    /// The view must outlive the model. The layout is kept under `layoutKey` in the section "misc" of the profile.
    ListModel(QTableView& view, CAppEnvironment& environment, QString layoutKey, std::vector<Heading> headings);

    virtual RowLook LookOf(int row) const = 0;

    /// From the top down.
    std::vector<int> SelectedRows() const;

    /// Each has `change` do the same to the rows themselves, at the moment at which views allow it.
    void InsertRow(int row, const std::function<void()>& change);
    void RemoveRow(int row, const std::function<void()>& change);
    void ResetRows(std::size_t count, const std::function<void()>& change);

private:
    QTableView& m_view;
    CAppEnvironment& m_environment;
    QString m_layoutKey;
    std::vector<Heading> m_headings;
    mutable std::vector<std::optional<RowLook>> m_looks;
};

} // namespace velmora::phone
