#pragma once

#include <QTreeWidget>

namespace velmora {
class CAppEnvironment;
}

namespace velmora::phonebook {

/// A table of records with ids, whose columns stay as the user has arranged them.
class RecordListView : public QTreeWidget
{
    Q_OBJECT

public:
    struct Column
    {
        QString heading;
        int width;
    };

    explicit RecordListView(QWidget* parent = nullptr);

    /// Adds the columns. Their layout is kept under `layoutKey` in the section "misc" of the program's profile.
    void SetColumns(CAppEnvironment& environment, const QString& layoutKey, std::initializer_list<Column> columns);

    QTreeWidgetItem* AddRow(int id, const QStringList& texts);
    /// Null, and 0, when no row is selected.
    QTreeWidgetItem* SelectedRow() const;
    int SelectedId() const;
    void SetSelectedTexts(const QStringList& texts);
    void SelectFirstRow();
};

} // namespace velmora::phonebook
