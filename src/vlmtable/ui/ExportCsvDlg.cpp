#include "vlmtable/ui/ExportCsvDlg.h"

#include "common/Exception.h"
#include "common/Files.h"
#include "common/ui/Messages.h"
#include "common/ui/WaitCursor.h"
#include "ui_ExportCsvDlg.h"
#include "vlmtable/data/GridDataSource.h"
#include "vlmtable/files/CsvExport.h"

#include <QFileDialog>

namespace velmora::grid {

CExportCsvDlg::CExportCsvDlg(const CGridDataSource& source, GridLayout layout, QString fieldListPath, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::ExportCsvDlg>())
    , m_source(source)
    , m_layout(std::move(layout))
    , m_fieldListPath(std::move(fieldListPath))
    , m_fields(ExportFields::Load(m_fieldListPath))
{
    m_ui->setupUi(this);

    std::erase_if(m_layout, [&](const ColumnPlace& place) { return !source.FindField(place.fieldName); });
    std::vector<ExportFields::Entry> columns;
    for (const ColumnPlace& place : m_layout)
        columns.push_back(
            {.title = source.GetField(*source.FindField(place.fieldName)).displayName, .hidden = place.hidden});
    m_fields.ReplaceEntries(std::move(columns));

    for (const ExportFields::Entry& entry : m_fields.entries)
    {
        if (!entry.hidden)
            (new QListWidgetItem(entry.title, m_ui->fields))
                ->setCheckState(entry.exported ? Qt::Checked : Qt::Unchecked);
    }
}

CExportCsvDlg::~CExportCsvDlg() = default;

void CExportCsvDlg::accept()
{
    if (const QString path = AskFileName(); !path.isEmpty())
        TryCommand(this, [&] { Export(path); });
    QDialog::accept();
}

QString CExportCsvDlg::AskFileName()
{
    QFileDialog dialog(this, windowTitle(), {}, "CSV Files (*.csv);;All Files (*)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix("csv");
    dialog.selectFile(NormalizePath(m_fields.csvPath));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

void CExportCsvDlg::Export(const QString& path)
{
    const WaitCursor wait;
    std::vector<int> columns;
    for (int place = 0, item = 0; place < std::ssize(m_layout); ++place)
    {
        ExportFields::Entry& entry = m_fields.entries[place];
        if (entry.hidden)
            continue;
        entry.exported = m_ui->fields->item(item++)->checkState() == Qt::Checked;
        if (entry.exported)
            columns.push_back(*m_source.FindField(m_layout[place].fieldName));
    }
    ExportCsv(m_source, columns, path);
    m_writtenFile = path;

    m_fields.csvPath = path;
    try
    {
        CreateDirPath(QFileInfo(m_fieldListPath).path());
        m_fields.Save(m_fieldListPath);
    }
    catch (const VLMCommonException&)
    {
        // The export itself is done; the choices will only have to be made again.
    }
}

} // namespace velmora::grid
