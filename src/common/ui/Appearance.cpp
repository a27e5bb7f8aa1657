#include "common/ui/Appearance.h"

#include "common/Files.h"
#include "common/ui/Messages.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QUrl>

namespace velmora {

void SetUpAppearance()
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);
    auto* translator = new QTranslator(qApp);
    if (translator->load(russian, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);

    // One theme whatever the desktop's own, as no other has all the names that we use.
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << "/usr/share/icons");
    QIcon::setThemeName("breeze");
    QApplication::setWindowIcon(Icon("velmora"));
}

QIcon Icon(const QString& name)
{
    const QString own = ":/icons/" + name + ".svg";
    return FileExists(own) ? QIcon(own) : QIcon::fromTheme(name);
}

bool OpenWithDesktop(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void OpenDocument(QWidget* owner, const QString& path)
{
    if (!QFileInfo::exists(path))
        ShowMessage(owner, QString("Не найден файл '%1'").arg(path), QMessageBox::Warning);
    else if (!OpenWithDesktop(path))
        ShowMessage(owner, QString("В системе нет программы, которая открывает файл '%1'").arg(path),
                    QMessageBox::Warning);
}

} // namespace velmora
