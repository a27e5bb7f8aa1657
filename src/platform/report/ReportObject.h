#pragma once

#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPages.h"
#include "platform/report/ReportPrintout.h"

#include <QHash>

#include <memory>

class QPagedPaintDevice;
class QPainter;

namespace velmora {
class DbRecordset;
}

namespace velmora::report {

/// What the reports of a program share. Reports need a QGuiApplication, for their fonts.
class CReportEngine
{
public:
    CReportEngine() = default;
    virtual ~CReportEngine() = default;

    /// When the reports say they were printed; the clock by default.
    void SetPrintedTime(QString text) { m_printed = std::move(text); }
    QString PrintedTime() const;

private:
    QString m_printed;
};

/// One opened report: its layout, its parameters, its rows and its pages.
class CReportObject
{
public:
    /// Reads the layout afresh; a missing or broken file throws VLMCommonException with its name and line.
    static std::unique_ptr<CReportObject> OpenReportFile(CReportEngine& engine, const QString& path);
    virtual ~CReportObject();

    const ReportLayout& Layout() const { return m_layout; }

    /// Reads every row, from where the record set stands to its end. A field that the layout names and the rows
    /// lack throws VLMCommonException with the layout's line.
    void SetDataSource(DbRecordset& rows);
    /// Gives every "{?name}" field of the layout this text. A layout without such a field is left as it is.
    void SetParameter(const QString& name, const QString& value);
    QString Parameter(const QString& name) const { return m_parameters.value(name); }
    /// Lets the rows and pages go; the report then has no data.
    void Close();

    /// Lays the pages out when first asked after a change. Without data there are no pages.
    int PageCount();
    const ReportData* Data() const { return m_data.get(); }
    std::vector<GroupMark> Groups();
    /// The paper, in units of 1/720 inch.
    QSizeF PaperSize();
    QPageLayout PageLayout() const;

    /// Paints a page (0-based) onto a painter whose units are 1/720 inch of the paper.
    void PaintPage(QPainter& painter, int page);
    /// Prints on this thread; see `PrintPages`.
    void Print(QPagedPaintDevice& device, int first = 1, int last = std::numeric_limits<int>::max());
    /// Writes the whole report as a PDF file on this thread; see `WritePdfPages`.
    void ExportPdf(const QString& path);
    /// The report as it stands, to be printed on another thread while this one goes on.
    ReportPrintout Printout();

private:
    CReportObject(CReportEngine& engine, ReportLayout layout);
    ReportPages& Pages();

    CReportEngine& m_engine;
    ReportLayout m_layout;
    QHash<QString, QString> m_parameters;
    /// Shared with the printouts, which may still be printing it after the report has let it go.
    std::shared_ptr<const ReportData> m_data;
    std::unique_ptr<ReportPages> m_pages;
};

} // namespace velmora::report
