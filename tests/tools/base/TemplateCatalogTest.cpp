#include "tools/base/TemplateCatalog.h"

#include "support/Support.h"

#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace velmora {

using namespace test;
using testing::ElementsAre;

class TemplateCatalogTest : public testing::Test
{
protected:
    void Add(const QString& path) const { WriteFile(m_config.filePath(path), ""); }

    QTemporaryDir m_config;
    TemplateCatalog m_catalog{m_config.path()};
};

TEST_F(TemplateCatalogTest, ListsVendorsModelsAndVersionsInNameOrder)
{
    for (const char* path : {"Зенит/ZX 3.1.ini", "Зенит/ZX 2.5[1.0].ini", "Зенит/ZX 2.5.ini", "Зенит/ZX 2.5[2.1].ini",
                             "Зенит/ZX 2.5[0.9].ini", "Альфа/A.ini"})
        Add(path);
    ASSERT_TRUE(QDir(m_config.path()).mkpath("Зенит/ZX 2.5[9.9].ini"));

    EXPECT_THAT(m_catalog.Vendors(), ElementsAre("Альфа", "Зенит"));
    EXPECT_THAT(m_catalog.Models("Зенит"), ElementsAre("ZX 2.5", "ZX 3.1"));
    EXPECT_THAT(m_catalog.Versions("Зенит", "ZX 2.5"), ElementsAre("...", "0.9", "1.0", "2.1"));
}

TEST_F(TemplateCatalogTest, BeginsEveryListOfVersionsWithTheTemplateWithoutOne)
{
    Add("Зенит/M.ini");
    Add("Зенит/M[2.1].ini");
    Add("Зенит/N.ini");
    ASSERT_TRUE(QDir(m_config.path()).mkpath("Пусто"));

    EXPECT_THAT(m_catalog.Versions("Зенит", "M"), ElementsAre("...", "2.1"));
    EXPECT_THAT(m_catalog.Versions("Зенит", "N"), ElementsAre("..."));
    EXPECT_THAT(m_catalog.Models("Пусто"), ElementsAre());
    EXPECT_THAT(m_catalog.Versions("Пусто", ""), ElementsAre("..."));
    EXPECT_THAT(m_catalog.Versions("Нет такого", "M"), ElementsAre("..."));
}

} // namespace velmora
