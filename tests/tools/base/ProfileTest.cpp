#include "common/Files.h"
#include "common/TextFile.h"
#include "support/FakeClock.h"
#include "support/Printers.h"
#include "support/Support.h"
#include "tools/base/GostCipher.h"
#include "tools/base/SavedPassword.h"
#include "tools/base/VLMProfile.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <filesystem>

namespace velmora {

using namespace test;

class Profile : public testing::Test
{
protected:
    VLMProfile Load(const QByteArray& bytes) const
    {
        WriteFile(m_path, bytes);
        VLMProfile profile;
        EXPECT_TRUE(profile.Init(m_path));
        return profile;
    }

    QTemporaryDir m_folder;
    QString m_path = m_folder.filePath("test.ini");
};

TEST_F(Profile, ReadsValuesAndIsSavedInOneForm)
{
    VLMProfile profile = Load("early=1\n[Ze]d]\n; a = comment\nno pair\n Key = \"\"Ёж\"\" \nKey=second\nquote=\"\n"
                              "[A]\nempty=\n[ZED]\nsum = a=b");
    profile.SetSection("zEd");
    EXPECT_EQ(profile.GetParam("Key"), "\"Ёж\"");
    EXPECT_FALSE(profile.FindParam("key"));
    EXPECT_EQ(profile.GetLongParam("sum", 7), 0);
    EXPECT_EQ(profile.GetDateTimeParam("sum", At("2026-01-01")), DayZero);

    profile.SetParam("sum", "a=b");
    EXPECT_FALSE(profile.IsModified());
    profile.SetParam("Key", 2.5);
    profile.SetParam("lines", "a\n[b]");
    profile.Save();
    EXPECT_EQ(ReadWholeFile(m_path),
              EncodeTextFile(u"\r\n[a]\r\nempty = \"\"\r\n\r\n[default]\r\nearly = \"1\"\r\n\r\n[zed]\r\n"
                             "Key = \"2.500000\"\r\nKey = \"second\"\r\nquote = \"\"\r\nsum = \"a=b\"\r\n"
                             "lines = \"a [b]\"\r\n",
                             TextEncoding::Utf16));
}

TEST_F(Profile, IsReadInAnyOfItsEncodings)
{
    for (const auto encoding : {TextEncoding::Ansi, TextEncoding::Utf8, TextEncoding::Utf16})
        EXPECT_EQ(Load(EncodeTextFile(u"имя = Вельмора", encoding)).GetParam("имя"), "Вельмора");
}

TEST_F(Profile, KeepsItsPermissionsButHidesAPassword)
{
    using std::filesystem::perms;
    const std::filesystem::path path = m_path.toStdString();
    VLMProfile profile = Load("[connection]");
    permissions(path, perms(0664));
    profile.Save();
    EXPECT_EQ(status(path).permissions(), perms(0664));
    profile.SetParam("TcpPassword", "secret");
    profile.Save();
    EXPECT_EQ(status(path).permissions(), perms(0660));
}

TEST_F(Profile, ReportsAFailedSave)
{
    VLMProfile profile;
    EXPECT_FALSE(profile.Init(m_folder.filePath("missing/test.ini")));
    EXPECT_EQ(ThrownText([&] { profile.Save(); }), "Ошибка записи в файл '" + profile.FileName() + "'");
}

TEST(SavedPassword, ComesBackExactlyOrIsRefused)
{
    for (const QString& password : {QString(), QString("д'Артаньян;1"), QString(32, u'я')})
    {
        const QString scrambled = EncryptPassword(password).value();
        EXPECT_EQ(DecryptPassword(scrambled), password);
        EXPECT_NE(DecryptPassword(scrambled.toLower()), password);
        EXPECT_FALSE(DecryptPassword(scrambled.chopped(1)));
    }
    EXPECT_FALSE(EncryptPassword(QString(33, u'a')));
    EXPECT_FALSE(EncryptPassword("Müller"));
}

TEST(SavedPassword, AnotherMachinesKeyDoesNotReadIt)
{
    QByteArray block = "8 bytes.tail";
    CGostCipher("1234key").EncryptBlocks(block);
    EXPECT_TRUE(block.endsWith("tail"));
    CGostCipher("1235key").DecryptBlocks(block);
    EXPECT_NE(block, "8 bytes.tail");
}

} // namespace velmora
