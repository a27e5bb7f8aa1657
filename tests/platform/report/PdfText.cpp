#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>

#include <stdexcept>

namespace velmora::test {

namespace {

QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        throw std::runtime_error((program + " failed: " + process.readAllStandardError()).toStdString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QString PdfPageText(const QString& path, int page)
{
    return Run("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), path, "-"});
}

int PdfPageCount(const QString& path)
{
    const QRegularExpressionMatch match = QRegularExpression(R"(Pages:\s+(\d+))").match(Run("pdfinfo", {path}));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace velmora::test
