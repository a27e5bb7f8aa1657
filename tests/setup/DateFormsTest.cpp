#include "setup/schema/DateForms.h"

#include "common/db/DbCommand.h"
#include "common/db/DbException.h"
#include "common/db/DbTransaction.h"
#include "support/Printers.h"
#include "support/TestInstallation.h"

#include <QDate>

#include <gmock/gmock.h>

#include <set>

namespace velmora::setup {
namespace {

/// The years whose days SQLite's date functions are likeliest to get wrong: the first and the last, and those around
/// each century, where the calendar skips a leap day or keeps it.
std::vector<int> YearsAroundTheCenturies()
{
    std::vector<int> years{1, 2, 9998, 9999};
    for (int century = 100; century < 10'000; century += 100)
        years.insert(years.end(), {century - 1, century, century + 1});
    return years;
}

QString DayText(int year, int month, int day)
{
    return QString("%1-%2-%3").arg(year, 4, 10, QChar('0')).arg(month, 2, 10, QChar('0')).arg(day, 2, 10, QChar('0'));
}

TEST(DateForms, TakesEveryDayOfTheCalendarAndRefusesEveryOtherAroundEachCentury)
{
    const test::TestInstallation installation;
    DbConnection& db = installation.Db();
    // [Read] is what the row's dated columns must read as; it is kept as written.
    db.Run("CREATE TABLE [day] ([Date] DATE, [Time] TIME, [DateTime] DATETIME, [Read] TEXT)");
    const DatedColumn columns[] = {{"Date", DbType::Date}, {"Time", DbType::Time}, {"DateTime", DbType::DateTime}};
    for (const QString& statement : DateFormTriggers("day", columns))
        db.Run(statement);

    // Every text of a day, in and out of the calendar: the days of the years around the centuries, and in every year
    // those around the leap day.
    std::set<QString> inCalendar, notInCalendar;
    const auto add = [&](int year, int month, int day) {
        (QDate(year, month, day).isValid() ? inCalendar : notInCalendar).insert(DayText(year, month, day));
    };
    for (const int year : YearsAroundTheCenturies())
    {
        for (int month = 1; month <= 12; ++month)
        {
            for (int day = 1; day <= 31; ++day)
                add(year, month, day);
        }
    }
    for (int year = 1; year <= 9999; ++year)
    {
        for (const auto& [month, day] : {std::pair{2, 28}, {2, 29}, {3, 1}})
            add(year, month, day);
    }

    // Each day as the database layer writes it, and the last day of each month in other forms, whose time goes on to
    // the next month; the last day of all has none. Bound as JSON arrays, in a statement for each.
    QStringList days, monthEnds;
    for (const QString& day : inCalendar)
    {
        days << '"' + day + '"';
        const QDate next = QDate::fromString(day, Qt::ISODate).addDays(1);
        if (next.day() == 1 && next.year() <= 9999)
            monthEnds << QString(R"(["%1", "%2"])").arg(day, DayText(next.year(), next.month(), next.day()));
    }
    DbTransaction transaction(db);
    db.Run("INSERT INTO [day] SELECT [value], NULL, [value] || ' 23:59:59', [value] || ' - ' || [value] || ' 23:59:59' "
           "FROM json_each(@Days)",
           {{"@Days", '[' + days.join(',') + ']'}});
    db.Run("INSERT INTO [day] SELECT [value] ->> 0 || 'T24:00', [value] ->> 0 || ' 23:59:59.5', "
           "[value] ->> 0 || ' 23:59:59.5', [value] ->> 0 || ' 24:00:00 ' || ([value] ->> 1) FROM json_each(@Ends)",
           {{"@Ends", '[' + monthEnds.join(',') + ']'}});
    const QString read = "[Date] || ' ' || ifnull([Time], '-') || ' ' || [DateTime]";
    QStringList misread;
    for (const DbRecordset& row : db.OpenRecordset(
             QString("SELECT [Read], %1 AS [Stored] FROM [day] WHERE [Read] IS NOT %1 LIMIT 10").arg(read)))
        misread << row.GetString("Read") + " as " + row.GetString("Stored");
    EXPECT_EQ(misread, QStringList());
    EXPECT_EQ(db.ScalarInt("SELECT COUNT(*) FROM [day] WHERE [Time] IS NULL"), inCalendar.size());

    // A day out of the calendar is refused, and the statement that wrote it changes nothing. Each is a statement of its
    // own, prepared anew after the last one failed: in a date and time column only those of the years around the
    // centuries.
    const std::vector<int> aroundTheCenturies = YearsAroundTheCenturies();
    DbCommand date(db, "INSERT INTO [day] ([Date]) VALUES (@Day)");
    DbCommand dateTime(db, "INSERT INTO [day] ([DateTime]) VALUES (@Day)");
    for (const QString& day : notInCalendar)
    {
        date.SetParam("@Day", day);
        EXPECT_THROW(date.Execute(), DbException) << day.toStdString();
        if (std::ranges::find(aroundTheCenturies, day.left(4).toInt()) == aroundTheCenturies.end())
            continue;
        dateTime.SetParam("@Day", day);
        EXPECT_THROW(dateTime.Execute(), DbException) << day.toStdString();
    }
    EXPECT_EQ(db.ScalarInt("SELECT COUNT(*) FROM [day] WHERE [Read] IS NULL"), 0);
    transaction.Commit();
}

} // namespace
} // namespace velmora::setup
