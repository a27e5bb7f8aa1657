#pragma once

#include <QStringList>

namespace velmora {

/// The record templates "Vendor/Model[Version].ini" under the configuration folder. Every list is in name order.
class TemplateCatalog
{
public:
    /// Stands for a template without a version.
    static constexpr const char* NoVersion = "...";

    explicit TemplateCatalog(const QString& configDir);

    QStringList Vendors() const;
    QStringList Models(const QString& vendor) const;
    /// `NoVersion` first, so that the template without a version can always be chosen, then the model's versions.
    QStringList Versions(const QString& vendor, const QString& model) const;

private:
    QStringList Files(const QString& vendor) const;

    QString m_configDir;
};

} // namespace velmora
