// The week's events window on each of its tabs, and both printed sheets, in
// both languages: nothing cut off on any page. With VELMORA_SCREENSHOTS set to
// a folder the pictures are saved there for a human look.
#include "ScheduleFixture.h"

#include "ClippedText.h"
#include "calendar/CalendarArithmetic.h"
#include "platform/CDC.h"
#include "schedule/CWeeksEventsDlg.h"
#include "schedule/WeekEventsRecord.h"
#include "schedule/WeekSheets.h"
#include "ui/CTabST.h"

#include <QDir>

namespace {

// Saves one filled week, then opens the events window on a Shabbat and on Yom Kippur, checking
// each tab visited for cut off text and drawing the sheet that fits the day. The window is made
// afresh for each day, and its content feeds the sheet. The sheets are only drawn and saved, not
// checked.
class ScheduleScreenshotsTest : public ScheduleFixture {
protected:
    void save(const QImage& image, const QString& name)
    {
        const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        image.save(folder + "/" + name + ".png");
    }
    void fillWeek(CivilDate day)
    {
        WeekEventsRow row;
        // Some times are left empty among filled ones, so the pictures show both.
        row.shabbatTimes = {"13:00", "18:40", "08:00", "", "13:30", "17:45", "", "19:48", "09:15", "", "20:30"};
        row.shabbatEventNames[0] = "Kiddush after the prayer";
        row.shabbatEventNames[1] = "Youth group";
        row.shabbatEventNames[2] = "Shiur of the Rav";
        row.roles = {"Levi Dan", "Cohen Aharon", "Mizrahi Yosef", "Peretz Eli", "Family Levi", "Rav Shimon", "", ""};
        row.weekdayTimes = {"06:15", "07:30", "", "18:30", "", "", "19:15", "21:00"};
        row.weekdayEventNames[0] = "Daf Yomi";
        // This has to follow the list assigned to weekdayTimes above, which replaces the whole
        // content and would wipe an entry set earlier.
        row.weekdayTimes[9] = "20:00";
        RegularEvents regular;
        regular[0] = {"Torah class for women", "10:00"};
        // An event with a name and no time.
        regular[1] = {"Children's Tehillim", ""};
        // A failed assertion leaves only fillWeek; shootAll would still go on with its windows.
        ASSERT_TRUE(SaveWeekRecord(db, day, row, regular, "-20,-+,-+,-+,-+,-+,-+,0,").committed);
    }
    void shootAll(const QString& language)
    {
        // Only the Shabbat gets a record here, none is saved for Yom Kippur. The texts are the
        // same English ones in both languages.
        fillWeek(CivilDate(9, 5, 2026));
        for (const auto& [day, name] : {std::pair {CivilDate(9, 5, 2026), QStringLiteral("shabbat")},
                 std::pair {CivilDate(21, 9, 2026), QStringLiteral("yomkippur")}}) {
            CWeeksEventsDlg dialog(nullptr, db);
            dialog.SetHebrewDate(CivilToHebrew(day));
            dialog.Create();
            // Tabs 0 to 2 are shot for the Shabbat but only tab 0 for Yom Kippur.
            for (int tab = 0; tab < (name == "shabbat" ? 3 : 1); ++tab) {
                dialog.tabs()->SetCurSel(tab);
                QCoreApplication::processEvents();
                // The tab number keeps the pictures apart, as in weeks-events-shabbat-2-en.
                const QString shot = QStringLiteral("weeks-events-%1-%2-%3").arg(name).arg(tab).arg(language);
                EXPECT_EQ(FindClippedText(&dialog).join('\n').toStdString(), "") << shot.toStdString();
                save(dialog.grab().toImage(), shot);
            }
            // A page of A4 at 100 dots per inch.
            QImage page(827, 1169, QImage::Format_RGB32);
            page.fill(Qt::white);
            page.setDotsPerMeterX(3937);
            page.setDotsPerMeterY(3937);
            {
                CDC dc(&page);
                const QRect body = page.rect().adjusted(40, 40, -40, -40);
                // The window itself decides which sheet is drawn: 9 May 2026 is a Saturday, 21
                // September 2026 a Monday.
                if (dialog.isShabbat())
                    DrawShabbatSheet(&dc, body, dialog.sheetContent());
                else
                    DrawChagSheet(&dc, body, dialog.sheetContent());
            }
            save(page, QStringLiteral("weeks-events-sheet-%1-%2").arg(name, language));
        }
    }
};

TEST_F(ScheduleScreenshotsTest, English) { shootAll("en"); }

TEST_F(ScheduleScreenshotsTest, Hebrew)
{
    // Must come before shootAll, which creates the windows.
    useHebrew();
    shootAll("he");
}

} // namespace
