// The build's tool that prints a manual: vlmmanual SOURCE.md TARGET.pdf

#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>

#include <iostream>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();

    QFile source(arguments.value(1));
    QFile target(arguments.value(2));
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
    {
        std::cerr << "usage: vlmmanual SOURCE.md TARGET.pdf, with a readable source and a writable target\n";
        return 1;
    }

    QTextDocument document;
    document.setDefaultFont(QFont("Liberation Sans", 11));
    document.setMarkdown(QString::fromUtf8(source.readAll()));

    QPdfWriter pdf(&target);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setTitle(document.begin().text());
    document.print(&pdf);
    return 0;
}
