/*
 * Runs the place chooser and the place editor without a user and checks that the database table,
 * the shared in-memory list and the rows on screen agree. Tests store places through the fixture,
 * open a dialog on the same list, set fields or press buttons, then read the table afresh to
 * compare. A place's number is its row for the 80 built-in places and 80 plus its database id for
 * a user's own, so row and number can differ there. Answers to modal dialogs are queued before the
 * press that opens them, because the press does not return until they are closed.
 */
#include "CalendarWindowFixture.h"

#include "calendar/VekLocationRows.h"
#include "calendar_window/CVEKDlg.h"
#include "calendar_window/CVEKLocationDlg.h"
#include "calendar_window/CVEKTimeZonesDlg.h"
#include "calendar_window/CalendarMenu.h"
#include "calendar_window/CoordinateText.h"

#include <QApplication>
#include <QFocusEvent>
#include <QListWidget>

namespace {

class LocationDialogsTest : public CalendarWindowFixture {
protected:
    void SetUp() override
    {
        CalendarWindowFixture::SetUp();
        // The hook captures this fixture and hands out a pointer to its list, so it must not
        // outlive the test; TearDown clears it before anything else.
        CVEKDlg::UserLocations = [this] { return &locations; };
    }
    void TearDown() override
    {
        CVEKDlg::UserLocations = nullptr;
        // Static, so it would carry over into later tests. Resetting it here also covers a test
        // that ends early on a failed ASSERT.
        SQLite::Database::OpenAllReadOnly = false;
        CalendarWindowFixture::TearDown();
    }
    // The values are chosen to split evenly: longitude 34.75 is 34 degrees 45 minutes. The 30
    // candle minutes differ from a new place's 22, so "(30)" in a row's text shows that the stored
    // value was used.
    VekLocation place(const QString& english, float distance = 2)
    {
        VekLocation location;
        location.name_eng = english;
        location.name_heb = QStringLiteral("מקום");
        location.latitude = 31.5;
        location.longitude = 34.75;
        location.distance = distance;
        location.candle_dif = 30;
        return location;
    }
    // Inserts into the table and the shared list together; the id is read from the list's last
    // entry. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    int addPlace(const VekLocation& location)
    {
        EXPECT_EQ(InsertVekLocation(&app->database, locations, location), 1);
        return locations.last().id;
    }
    // Reads the table itself, not the shared list, so comparing the two shows whether they agree.
    // The guard lives until the load has finished.
    QList<VekLocation> stored()
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        return LoadVekLocations(app->database.GetDatabase());
    }
    // The event is delivered synchronously, so the fields that follow from this one can be checked
    // on the next line. The window needs no real keyboard focus.
    static void leave(Dialog& dialog, int id)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(dialog.item(id), &out);
    }
    // Setting the text alone is not enough: the editor recalculates or limits a value when its
    // field is left.
    static void type(Dialog& dialog, int id, const QString& text)
    {
        dialog.SetDlgItemText(id, text);
        leave(dialog, id);
    }

    QList<VekLocation> locations;
};

TEST_F(LocationDialogsTest, TheGivenIdSelectsItsRowAndOkGivesTheChosenId)
{
    addPlace(place("First"));
    const int second = addPlace(place("Second"));
    struct Case {
        int given;
        int row;
        QString text;
        bool editable;
    };
    // The last case tells number from row: if the second place has id 2, it is given as 82 but
    // sits on row 81, after rows 0 to 79 and the first place.
    const Case cases[] = {
        {3, 3, "Ashkelon (22)", false},
        {0, 0, "Jerusalem (40)", false},
        {80 + second, 81, "Second (30)", true},
    };
    for (const Case& c : cases) {
        CVEKTimeZonesDlg chooser(nullptr, &app->database, &locations);
        chooser.m_nLocationId = c.given;
        chooser.Create();
        // 80 built-in rows and the two places just added. ASSERT, as the lines below use the
        // current item.
        ASSERT_EQ(chooser.list()->count(), 82);
        EXPECT_EQ(chooser.list()->currentRow(), c.row) << c.given;
        EXPECT_EQ(chooser.list()->currentItem()->text(), c.text);
        EXPECT_EQ(chooser.IsDlgItemEnabled(CVEKTimeZonesDlg::Update), c.editable);
        EXPECT_EQ(chooser.IsDlgItemEnabled(CVEKTimeZonesDlg::Delete), c.editable);
        chooser.pressButton(IDOK);
        EXPECT_EQ(chooser.m_nLocationId, c.given);
    }
    CVEKTimeZonesDlg chooser(nullptr, &app->database, &locations);
    chooser.Create();
    chooser.list()->setCurrentRow(26);
    chooser.pressButton(IDOK);
    EXPECT_EQ(chooser.m_nLocationId, 26) << "Odessa";
}

TEST_F(LocationDialogsTest, BuiltInRowsCannotBeChangedAndTheFirstRowNeverGoes)
{
    CVEKTimeZonesDlg chooser(nullptr, &app->database, &locations);
    chooser.Create();
    // Both ends of the built-in range, 0 and 79, and two rows between them.
    for (int row : {0, 1, 40, 79}) {
        chooser.list()->setCurrentRow(row);
        EXPECT_FALSE(chooser.IsDlgItemEnabled(CVEKTimeZonesDlg::Update)) << row;
        EXPECT_FALSE(chooser.IsDlgItemEnabled(CVEKTimeZonesDlg::Delete)) << row;
    }
    chooser.list()->setCurrentRow(0);
    // The button is disabled on this row, so the command is dispatched directly: the handler has
    // to refuse by itself.
    chooser.dispatchCommand(CVEKTimeZonesDlg::Delete);
    EXPECT_EQ(chooser.list()->count(), 80);
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "no question was asked";
}

TEST_F(LocationDialogsTest, AddUpdateAndDeleteKeepTheTableTheListAndTheChooserInStep)
{
    CVEKTimeZonesDlg chooser(nullptr, &app->database, &locations);
    chooser.Create();
    Dialog::answerNextModal(IDOK); // the editor, empty
    chooser.pressButton(CVEKTimeZonesDlg::Add);
    ASSERT_EQ(locations.size(), 1);
    EXPECT_EQ(chooser.list()->count(), 81);
    EXPECT_EQ(chooser.list()->currentRow(), 80);
    EXPECT_TRUE(chooser.IsDlgItemEnabled(CVEKTimeZonesDlg::Update));
    EXPECT_EQ(stored(), locations);

    // The chooser shows the row as the editor left it in the list.
    VekLocation renamed = place("Renamed");
    // Changes the place behind the open chooser. The editor is then closed with OK and no edits,
    // so the new row text can only come from rereading the list.
    ASSERT_EQ(UpdateVekLocation(&app->database, locations, renamed, locations[0].id), 1);
    Dialog::answerNextModal(IDOK);
    chooser.pressButton(CVEKTimeZonesDlg::Update);
    EXPECT_EQ(chooser.list()->item(80)->text(), "Renamed (30)");

    Dialog::answerNextModal(IDYES);
    chooser.pressButton(CVEKTimeZonesDlg::Delete);
    EXPECT_EQ(chooser.list()->count(), 80);
    EXPECT_TRUE(locations.isEmpty());
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(LocationDialogsTest, AnApostropheInANameIsStoredAndReadBackUnchanged)
{
    CVEKLocationDlg editor(nullptr, &app->database, &locations);
    editor.Create();
    editor.SetDlgItemText(CVEKLocationDlg::EnglishName, QStringLiteral("Be'er Sheva"));
    // Two apostrophes in a row matter: inside an SQL literal a doubled quote stands for one, so
    // text pasted into a statement would come back one shorter.
    editor.SetDlgItemText(CVEKLocationDlg::HebrewName, QStringLiteral("כפר חב''ד"));
    editor.pressButton(IDOK);
    ASSERT_TRUE(editor.isEnded());
    EXPECT_EQ(editor.m_nResult, 0);
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored()[0].name_eng, "Be'er Sheva");
    EXPECT_EQ(stored()[0].name_heb, "כפר חב''ד");
    EXPECT_EQ(stored()[0].candle_dif, 22) << "a new place starts at 22 minutes";
    EXPECT_EQ(stored()[0].refraction, 0) << "and the world's refraction";
}

TEST_F(LocationDialogsTest, CoordinatesFollowEachOtherWhenAFieldIsLeft)
{
    CVEKLocationDlg editor(nullptr, &app->database, &locations);
    editor.Create();
    // 0.7833 of a degree is 46 minutes 59.88 seconds; the seconds round to 60 and carry, giving 47
    // minutes 0 seconds.
    type(editor, CVEKLocationDlg::Latitude, "31.7833");
    EXPECT_EQ(editor.GetDlgItemText(CVEKLocationDlg::LatitudeDegrees), "31");
    EXPECT_EQ(editor.GetDlgItemText(CVEKLocationDlg::LatitudeMinutes), "47");
    EXPECT_EQ(editor.GetDlgItemText(CVEKLocationDlg::LatitudeSeconds), "0");

    // Just west of Greenwich: the degrees carry the sign even when they are 0.
    editor.SetDlgItemText(CVEKLocationDlg::LongitudeDegrees, "-0");
    editor.SetDlgItemText(CVEKLocationDlg::LongitudeMinutes, "30");
    type(editor, CVEKLocationDlg::LongitudeSeconds, "0");
    EXPECT_EQ(editor.GetDlgItemText(CVEKLocationDlg::Longitude), "-0.500000");
    leave(editor, CVEKLocationDlg::Longitude);
    EXPECT_EQ(editor.GetDlgItemText(CVEKLocationDlg::LongitudeDegrees), "-0");
    leave(editor, CVEKLocationDlg::LongitudeDegrees);
    EXPECT_EQ(editor.GetDlgItemText(CVEKLocationDlg::Longitude), "-0.500000") << "tabbing through keeps west";

    // Minutes 47 and seconds 0 remain from the first step and count away from zero: -(33 + 47/60)
    // = -33.783333.
    type(editor, CVEKLocationDlg::LatitudeDegrees, "-33");
    EXPECT_EQ(editor.GetDlgItemText(CVEKLocationDlg::Latitude), "-33.783333");
}

TEST(CoordinateTextTest, DegreesMinutesSecondsRoundTrip)
{
    struct Case {
        double value;
        // Text, because a whole number cannot hold "-0", the only sign a place less than a degree
        // west or south has.
        QString degrees;
        int minutes, seconds;
    };
    const Case cases[] = {
        {31.7833, "31", 47, 0},
        {-0.5, "-0", 30, 0},
        {-73.96, "-73", 57, 36},
        {0, "0", 0, 0},
        {34.999999, "35", 0, 0}, // a rounded minute carries into the degrees
    };
    for (const Case& c : cases) {
        const DegreesMinutesSeconds parts = SplitDegrees(c.value);
        EXPECT_EQ(parts.degrees, c.degrees) << c.value;
        EXPECT_EQ(parts.minutes, c.minutes) << c.value;
        EXPECT_EQ(parts.seconds, c.seconds) << c.value;
        // Half a second, in degrees, is the most that rounding to whole seconds can lose.
        EXPECT_NEAR(JoinDegrees(parts.degrees, parts.minutes, parts.seconds), c.value, 0.5 / 3600) << c.value;
    }
}

TEST_F(LocationDialogsTest, TheTimeZoneShowsHoursAndMinutesAndStaysWithinRealClocks)
{
    const int id = addPlace(place("West", -3.5f));
    CVEKLocationDlg editor(nullptr, &app->database, &locations);
    editor.m_nId = id;
    editor.Create();
    EXPECT_EQ(editor.GetDlgItemText(CVEKLocationDlg::ZoneHours), "-3");
    // Unlike a coordinate's minutes, the zone's minutes carry the sign too: -3.5 hours is -3 and
    // -30.
    EXPECT_EQ(editor.GetDlgItemText(CVEKLocationDlg::ZoneMinutes), "-30");
    EXPECT_EQ(editor.GetDlgItemText(CVEKLocationDlg::Latitude), "31.500000");
    EXPECT_EQ(editor.GetDlgItemText(CVEKLocationDlg::LongitudeMinutes), "45");
    editor.pressButton(IDOK);
    ASSERT_TRUE(editor.isEnded());
    EXPECT_FLOAT_EQ(stored()[0].distance, -3.5f);

    CVEKLocationDlg again(nullptr, &app->database, &locations);
    again.m_nId = id;
    again.Create();
    type(again, CVEKLocationDlg::ZoneHours, "5");
    type(again, CVEKLocationDlg::ZoneMinutes, "75");
    EXPECT_EQ(again.GetDlgItemText(CVEKLocationDlg::ZoneMinutes), "59") << "minutes keep within the hour";
    // Minutes go back to 0 first, so the hours limit is tested alone and the stored value is
    // exactly 14.
    type(again, CVEKLocationDlg::ZoneMinutes, "0");
    type(again, CVEKLocationDlg::ZoneHours, "-20");
    EXPECT_EQ(again.GetDlgItemText(CVEKLocationDlg::ZoneHours), "-14");
    type(again, CVEKLocationDlg::ZoneHours, "20");
    EXPECT_EQ(again.GetDlgItemText(CVEKLocationDlg::ZoneHours), "14") << "14 hours is the furthest";
    EXPECT_EQ(again.GetDlgItemText(CVEKLocationDlg::ZoneMinutes), "0");
    again.pressButton(IDOK);
    EXPECT_FLOAT_EQ(stored()[0].distance, 14.0f);
}

TEST_F(LocationDialogsTest, AnUnknownIdClosesTheEditorAtOnce)
{
    CVEKLocationDlg editor(nullptr, &app->database, &locations);
    editor.m_nId = 999;
    // No answer is queued: the call returns because the editor closes itself when the id is not in
    // the list.
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
}

TEST_F(LocationDialogsTest, AReadOnlyFileKeepsTheListAndWhatWasTypedAndSaysSo)
{
    // Stored before the read-only switch is set, since the insert has to succeed.
    const int id = addPlace(place("Kept"));
    const QList<VekLocation> before = locations;
    SQLite::Database::OpenAllReadOnly = true;
    const QString readOnlyWords
        = Translate("Settings", "NOTHING_SAVED") + ' ' + Translate("Global", "REFUSED_FILE_READ_ONLY");

    CVEKLocationDlg adding(nullptr, &app->database, &locations);
    adding.Create();
    adding.SetDlgItemText(CVEKLocationDlg::EnglishName, QStringLiteral("New place"));
    // Answers the refusal message, not the editor, which was opened with Create and is not modal.
    Dialog::answerNextModal(IDOK);
    adding.pressButton(IDOK);
    EXPECT_FALSE(adding.isEnded()) << "the editor stays open";
    EXPECT_EQ(adding.GetDlgItemText(CVEKLocationDlg::EnglishName), "New place");
    EXPECT_EQ(Dialog::lastShownText(), readOnlyWords) << "told by its cause";

    CVEKLocationDlg updating(nullptr, &app->database, &locations);
    updating.m_nId = id;
    updating.Create();
    updating.SetDlgItemText(CVEKLocationDlg::EnglishName, QStringLiteral("Changed"));
    Dialog::answerNextModal(IDOK);
    updating.pressButton(IDOK);
    EXPECT_FALSE(updating.isEnded());
    EXPECT_EQ(updating.GetDlgItemText(CVEKLocationDlg::EnglishName), "Changed");

    CVEKTimeZonesDlg chooser(nullptr, &app->database, &locations);
    chooser.m_nLocationId = 80 + id;
    chooser.Create();
    // Two answers, used in order: Yes to the delete question, then OK to the refusal message.
    Dialog::answerNextModal(IDYES);
    Dialog::answerNextModal(IDOK);
    chooser.pressButton(CVEKTimeZonesDlg::Delete);
    EXPECT_EQ(Dialog::lastShownText(), readOnlyWords) << "told by its cause";
    EXPECT_EQ(chooser.list()->count(), 81) << "the row stays with its stored place";
    // A refused write must leave the shared list alone as well, or the screen would show what the
    // file does not hold.
    EXPECT_EQ(locations, before);
    SQLite::Database::OpenAllReadOnly = false;
    EXPECT_EQ(stored(), before);
}

TEST_F(LocationDialogsTest, TheWindowsTimeZoneItemOpensTheChooserOnTheCurrentPlace)
{
    const int id = addPlace(place("Own place"));
    CVEKDlg window(nullptr, 0);
    window.Create();
    Dialog::answerNextModal(IDCANCEL);
    window.dispatchCommand(CalendarMenu::TimeZone);
    EXPECT_EQ(window.vekSettings().iTimeZone, 0);

    // The chooser opens on the current place; OK on another row takes it.
    app->settings.Vek.iTimeZone = 80 + id;
    CVEKDlg again(nullptr, 0);
    again.Create();
    EXPECT_EQ(again.currentLocation().name_eng, "Own place");
    Dialog::answerNextModal(IDOK);
    again.dispatchCommand(CalendarMenu::TimeZone);
    // The setting keeps 80 plus the id, not the row: a first place with id 1 is on row 80 but is
    // kept as 81.
    EXPECT_EQ(again.vekSettings().iTimeZone, 80 + id) << "OK keeps the selected row";
}

} // namespace
