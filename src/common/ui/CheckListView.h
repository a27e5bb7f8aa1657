#pragma once

#include <QListWidget>

namespace velmora {

/// Rows with an id, a name and a check box. Ticking one of several selected rows ticks them all.
class CCheckListView : public QListWidget
{
    Q_OBJECT

public:
    explicit CCheckListView(QWidget* parent = nullptr);

    /// Adds the rows of a query with the columns `Id` and `Name`. A failure is shown, not thrown.
    void Fill(const QString& sql, Qt::CheckState state = Qt::Unchecked);
    void AddRow(int id, const QString& name, Qt::CheckState state);
    static int IdOf(const QListWidgetItem& row);

    /// In the order of the rows.
    QList<int> CheckedIds() const;
    QStringList CheckedNames() const;
    void SetCheckedIds(const QList<int>& ids);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    QList<QListWidgetItem*> CheckedRows() const;
};

} // namespace velmora
