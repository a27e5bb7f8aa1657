#include "tools/base/TemplateCatalog.h"

#include "common/Files.h"

#include <QDir>

namespace velmora {
namespace {

QStringList SortedOnce(QStringList names)
{
    names.sort();
    names.removeDuplicates();
    return names;
}

} // namespace

TemplateCatalog::TemplateCatalog(const QString& configDir)
    : m_configDir(AsFolder(configDir))
{}

QStringList TemplateCatalog::Vendors() const
{
    return SortedOnce(QDir(m_configDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot));
}

QStringList TemplateCatalog::Models(const QString& vendor) const
{
    QStringList models;
    for (const QString& file : Files(vendor))
        models << (file.contains('[') ? file.section('[', 0, 0) : QFileInfo(file).completeBaseName());
    return SortedOnce(models);
}

QStringList TemplateCatalog::Versions(const QString& vendor, const QString& model) const
{
    const QString prefix = model + '[';
    QStringList versions;
    for (const QString& file : Files(vendor))
    {
        if (file.startsWith(prefix) && file.indexOf(']') >= prefix.size())
            versions << file.section(']', 0, 0).sliced(prefix.size());
    }
    versions = SortedOnce(versions);
    versions.removeAll(NoVersion);
    versions.prepend(NoVersion);
    return versions;
}

QStringList TemplateCatalog::Files(const QString& vendor) const
{
    return Vendors().contains(vendor) ? QDir(m_configDir + vendor).entryList(QDir::Files) : QStringList();
}

} // namespace velmora
