#pragma once

#include "vlmtable/files/ExportFields.h"
#include "vlmtable/files/GridLayout.h"

#include <QDialog>

#include <memory>

namespace velmora::grid {

namespace Ui {
class ExportCsvDlg;
}

class CGridDataSource;

/// Asks for the columns and the file, writes it, and remembers both. OK ends it whatever came of the export.
class CExportCsvDlg : public QDialog
{
    Q_OBJECT

public:
    CExportCsvDlg(const CGridDataSource& source, GridLayout layout, QString fieldListPath, QWidget* parent);
    ~CExportCsvDlg() override;

    /// Empty unless a file has just been written.
    const QString& WrittenFile() const { return m_writtenFile; }

    void accept() override;

private:
    QString AskFileName();
    void Export(const QString& path);

    std::unique_ptr<Ui::ExportCsvDlg> m_ui;
    const CGridDataSource& m_source;
    GridLayout m_layout;
    QString m_fieldListPath;
    /// An entry for each place of `m_layout`.
    ExportFields m_fields;
    QString m_writtenFile;
};

} // namespace velmora::grid
