// Renders the calendar window (both tabs and a menu), its settings and its
// explanation in both languages. With VELMORA_SCREENSHOTS set to a folder the
// pictures are saved there for a human look.
#include "CalendarWindowFixture.h"

#include "calendar_window/CVEKDetails.h"
#include "calendar_window/CVEKDlg.h"
#include "calendar_window/CVEKLocationDlg.h"
#include "calendar_window/CVEKReportMonthlyDlg.h"
#include "calendar_window/CVEKTimeZonesDlg.h"
#include "calendar_window/CVEKSettingsDlg.h"
#include "calendar_window/CalendarMenu.h"
#include "ui/CMenuBarST.h"
#include "ui/CTabST.h"

#include <QMenu>

namespace {

class CalendarScreenshotsTest : public CalendarWindowFixture {
protected:
    void save(const QImage& image, const QString& name)
    {
        // The width is checked before the folder is looked at, so a run without the variable still
        // proves that each picture came out wider than 100 pixels.
        EXPECT_GT(image.width(), 100) << name.toStdString();
        const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            image.save(folder + "/" + name + ".png");
        }
    }
    void shoot(Dialog& dialog, const QString& name)
    {
        dialog.Create();
        // Events that Create left waiting, such as layout and painting, are handled before the
        // grab; an earlier picture could show a half-arranged window.
        QCoreApplication::processEvents();
        save(dialog.grab().toImage(), name);
    }
    void shootAll(const QString& language)
    {
        CVEKDlg calendar(nullptr, 0);
        shoot(calendar, "calendar-month-" + language);
        // The same calendar is shot twice, so shoot calls Create on it again; changing the tab in
        // between gives the second picture its other page.
        calendar.tabs()->SetCurSel(1);
        shoot(calendar, "calendar-times-" + language);
        QMenu* settings = CalendarMenu::SettingsMenu(calendar.menuBar()->GetMenu()).handle();
        // popup returns at once, where exec would wait for a choice before the grab could run.
        settings->popup(calendar.mapToGlobal(QPoint(40, 40)));
        QCoreApplication::processEvents();
        save(settings->grab().toImage(), "calendar-menu-" + language);
        settings->hide();
        CVEKSettingsDlg times(&calendar);
        times.settings = calendar.vekSettings();
        shoot(times, "calendar-settings-" + language);
        CVEKDetails details(&calendar);
        shoot(details, "calendar-details-" + language);
        QList<VekLocation> places {VekBuiltinLocations().at(27)};
        // The place dialog below finds its place by this id, through m_nId. Both dialogs are given
        // a pointer to the list, so it is declared before them and outlives them.
        places[0].id = 1;
        CVEKTimeZonesDlg chooser(&calendar, &app->database, &places);
        chooser.m_nLocationId = 81;
        shoot(chooser, "calendar-places-" + language);
        CVEKLocationDlg place(&calendar, &app->database, &places);
        place.m_nId = 1;
        shoot(place, "calendar-place-" + language);
        CVEKReportMonthlyDlg monthly(&calendar);
        shoot(monthly, "calendar-monthly-" + language);
    }
};

TEST_F(CalendarScreenshotsTest, English) { shootAll("en"); }

TEST_F(CalendarScreenshotsTest, Hebrew)
{
    // The language changes before shootAll, which builds its windows itself.
    useHebrew();
    shootAll("he");
}

} // namespace
