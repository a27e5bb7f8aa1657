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
    /// `NoVersion` alone for a model that has none.
    QStringList Versions(const QString& vendor, const QString& model) const;

private:
    QStringList Files(const QString& vendor) const;

    QString m_configDir;
};

} // namespace velmora
