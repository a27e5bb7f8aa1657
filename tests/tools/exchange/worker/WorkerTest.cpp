#include "common/Files.h"
#include "support/FakeClock.h"
#include "support/Support.h"
#include "tools/exchange/worker/ui/FileMaskComboBox.h"
#include "tools/exchange/worker/ui/VLMScreenLog.h"
#include "tools/pipeline/core/VLMCall.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

namespace velmora::test {
namespace {

using testing::ElementsAre;

class ScreenLog : public testing::Test
{
protected:
    QString Text() const { return m_window.findChild<QPlainTextEdit*>("log")->toPlainText(); }
    QWidget* LogWindow() const { return m_window.findChild<QDialog*>(); }
    /// The look of the first character of `piece`.
    QTextCharFormat FormatOf(const QString& piece) const
    {
        QTextCursor cursor(m_window.findChild<QPlainTextEdit*>("log")->document());
        cursor.setPosition(int(Text().indexOf(piece)) + 1);
        return cursor.charFormat();
    }

    FakeClock m_clock{At("2024-05-15 09:30:00")};
    QWidget m_window;
    VLMScreenLog m_log{&m_window};
};

TEST_F(ScreenLog, WritesEachEntryWithItsTimeSourceAndLineAndComesBackAfterEscape)
{
    m_log.ReportMessage(LogMessageType::Warning, "Парсер", "Неизвестный формат даты");
    ASSERT_TRUE(WaitUntil([&] { return LogWindow()->isVisible(); }));
    EXPECT_EQ(Text(), "[15.05.2024 09:30:00]\nПредупреждение: Неизвестный формат даты\nИсточник: Парсер\n\n");

    QTest::keyClick(LogWindow(), Qt::Key_Escape);
    EXPECT_FALSE(LogWindow()->isVisible());
    m_log.WriteString("Подробности");
    m_log.ReportMessage(LogMessageType::Error, "DBDataWriter", "Звонок не сохранен", "15/05/24 09:29 101");
    ASSERT_TRUE(WaitUntil([&] { return LogWindow()->isVisible(); }));
    EXPECT_EQ(Text(), "[15.05.2024 09:30:00]\nПредупреждение: Неизвестный формат даты\nИсточник: Парсер\n\n"
                      "Подробности\n"
                      "[15.05.2024 09:30:00]\nОшибка: Звонок не сохранен\nИсточник: DBDataWriter\n"
                      "Параметры: 15/05/24 09:29 101\n\n");
}

TEST_F(ScreenLog, ReportsTheErrorsOfDataRecordsAndPassesEveryRecordOn)
{
    struct Next : CVLMCallProcessor
    {
        QStringList lines;
        void ProcessCall(VLMCall& call) override { lines << call.rawString; }
    } next;
    next.SetParent(m_log);

    VLMCall comment;
    comment.type = RecordType::Comment;
    comment.rawString = "---- Заголовок ----";
    comment.AddError({.source = "Парсер", .message = "Не запись"});
    VLMCall data;
    data.type = RecordType::Data;
    data.rawString = "15/05/24 09:29 101 0 88121234567";
    data.AddError({.source = "Тарификация", .message = "Не найден тариф"});
    m_log.ProcessCall(comment);
    m_log.ProcessCall(data);

    EXPECT_THAT(next.lines, ElementsAre("---- Заголовок ----", "15/05/24 09:29 101 0 88121234567"));
    ASSERT_TRUE(WaitUntil([&] { return LogWindow()->isVisible(); }));
    EXPECT_EQ(Text(), "[15.05.2024 09:30:00]\nОшибка: Не найден тариф\nИсточник: Тарификация\n"
                      "Параметры: 15/05/24 09:29 101 0 88121234567\n\n");
    EXPECT_EQ(FormatOf("[15.05").foreground().color(), QColor(128, 0, 0));
    EXPECT_EQ(FormatOf("[15.05").fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatOf("Параметры").fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatOf("15/05/24").foreground().color(), QColor(128, 128, 128));
    EXPECT_EQ(FormatOf("15/05/24").fontWeight(), QFont::Normal);
}

TEST(FileMaskComboBox, OffersTheMatchingFilesByTheirTitles)
{
    const QTemporaryDir temporary;
    const QString folder = temporary.path() + "/operator/";
    CreateDirPath(folder);
    for (const char* name : {"Счет по разделам.ini", "Билайн.ini", "readme.txt"})
        WriteFile(folder + name, "");

    FileMaskComboBox templates;
    templates.Fill(folder, "*.ini");
    QStringList titles;
    for (int item = 0; item < templates.count(); ++item)
        titles << templates.itemText(item);
    EXPECT_THAT(titles, ElementsAre("Билайн", "Счет по разделам"));
    EXPECT_EQ(templates.currentIndex(), 0);

    templates.Fill(folder, "*.cfg");
    EXPECT_EQ(templates.count(), 0);
}

} // namespace
} // namespace velmora::test
