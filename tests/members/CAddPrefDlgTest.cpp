// The preference dialog writes one member_prefs row in the stored encoding:
// every way of giving the date, the kinds and the refusals, as a table.
#include "MembersFixture.h"
#include "ThroughTheMembersWindow.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/CivilDateFormat.h"
#include "members/CAddPrefDlg.h"
#include "members/CMemberPreferencesDlg.h"
#include "members/CMembersDlg.h"
#include "members/PersonalDates.h"
#include "ui/CEditDate.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// The dialogs are mostly opened with Create, without a modal loop, so a test can press buttons one
// after another and look at the fields, isEnded and the stored row in between.
class CAddPrefDlgTest : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        run("insert into members (id, fname, lname, mname) values(1, 'Avraham', 'Cohen', 'Yitzchak'), (2, 'Moshe', "
            "'Levi', '')");
        // Leaves 4 as the sole queue type, so a stored kind that points to another one counts as
        // deleted.
        run("delete from queue_type");
        run("insert into queue_type (id, desc) values(4, 'Maftir')");
    }
    void TearDown() override
    {
        // The format code is global and one test changes it; without the reset later tests would
        // read typed dates in another order.
        CivilDateFormatCode = 0;
        MembersFixture::TearDown();
    }
    // A rowId of -1 stands for a new row, any other for the row to update. Both ids are set before
    // Create, which fills the fields from them.
    std::unique_ptr<CAddPrefDlg> open(int rowId = -1, int memberId = -1)
    {
        auto dialog = std::make_unique<CAddPrefDlg>(nullptr, &app->database);
        dialog->rowId = rowId;
        dialog->memberId = memberId;
        dialog->Create();
        return dialog;
    }
    static void leave(CAddPrefDlg& d, int id, const QString& text)
    {
        // setText does not emit editingFinished, so the signal that a user's leaving the field
        // would give is sent by hand.
        auto* edit = qobject_cast<QLineEdit*>(d.item(id));
        edit->setText(text);
        emit edit->editingFinished();
    }
    // Types into the date field over its mask and leaves it, as a user does.
    static void typeDate(Dialog& d, int id, const QString& keys)
    {
        // The helper takes a plain Dialog, so the same keystrokes can go to the members window's
        // birth date as well.
        auto* edit = qobject_cast<QLineEdit*>(d.item(id));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, keys);
        emit edit->editingFinished();
    }
    static QComboBox* box(CAddPrefDlg& d, int id) { return qobject_cast<QComboBox*>(d.item(id)); }
    // An entry chosen in the box's list, which then shows it.
    static void choose(CAddPrefDlg& d, int id, int index)
    {
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex. The index
        // is set first so that the handler finds the new entry.
        box(d, id)->setCurrentIndex(index);
        emit box(d, id)->activated(index);
    }
    static void chooseKind(CAddPrefDlg& d, qint64 code)
    {
        QComboBox* kinds = box(d, CAddPrefDlg::Kind);
        // The kind is looked up by its stored code, not by its text. For a code not in the list
        // findData gives -1, which would leave the box without a selection.
        kinds->setCurrentIndex(kinds->findData(code));
        emit kinds->activated(kinds->currentIndex());
    }
    // column returns a set, without order or duplicates, so this suits queries with a single
    // value. No row gives an empty string.
    QString cell(const QString& sql) { return column(sql).values().value(0); }
    QString rows()
    {
        // Cells are joined by '|' and rows by ';', so "1|2024-04-23|0||7|15|" is member 1, the
        // civil date, kind 0, no Hebrew year, month 7, day 15 and no comment. An empty table gives
        // an empty string.
        QStringList all;
        SQLite::Table table
            = db->QueryTable("select member_id, date, pref, hebyear, hebmonth, hebday, comment from member_prefs");
        for (bool more = table.ResetRow(); more; more = table.NextRow()) {
            QStringList cells;
            for (int c = 0; c < table.GetColumnCount(); ++c)
                cells << table.Value(c);
            all << cells.join('|');
        }
        return all.join(';');
    }
};

TEST_F(CAddPrefDlgTest, TheRowWrittenForEachWayOfGivingTheDate)
{
    // 15 Nisan 5784, a leap year, is 23 April 2024; 10 Adar I 5784 is 19 February 2024.
    using Steps = std::function<void(CAddPrefDlg&)>;
    const struct {
        const char* what;
        Steps steps;
        const char* row;
    } cases[] = {
        {"a leap year's Nisan every year", [](CAddPrefDlg& d) { typeDate(d, CAddPrefDlg::CivilDateEdit, "23042024"); },
            "1|2024-04-23|0||7|15|"},
        {"once, in the month counted through the year",
            [](CAddPrefDlg& d) {
                typeDate(d, CAddPrefDlg::CivilDateEdit, "23/4/2024");
                d.CheckDlgButton(CAddPrefDlg::OneTime, BST_CHECKED);
            },
            "1|2024-04-23|0|5784|8|15|"},
        {"unknown year from an Adar I date",
            [](CAddPrefDlg& d) {
                typeDate(d, CAddPrefDlg::CivilDateEdit, "19022024");
                // Switching the mode keeps the Hebrew day and month of the typed date but drops
                // the civil date from the row.
                d.pressButton(CAddPrefDlg::UnknownYearMode);
            },
            "1||0||20|10|"},
        {"unknown year from the boxes",
            [](CAddPrefDlg& d) {
                // Indexes start at 0, so entry 28 is the 29th day.
                choose(d, CAddPrefDlg::Day, 28);
                choose(d, CAddPrefDlg::Month, 13); // Adar II
            },
            "1||0||30|29|"},
        {"every Shabbat Mevarchim in a queue",
            [](CAddPrefDlg& d) {
                chooseKind(d, PersonalDates::QueuePreference(4));
                d.pressButton(CAddPrefDlg::MevarchimMode);
                // The blanks around the comment are trimmed, and the apostrophe must reach the row
                // without breaking the SQL.
                d.SetDlgItemText(CAddPrefDlg::Comment, "  Rav's wish ");
            },
            "1||5||100|0|Rav's wish"},
        {"a weekly reading",
            [](CAddPrefDlg& d) {
                chooseKind(d, PersonalDates::ReadingPreference(0));
                // Choosing a reading kind changes the mode by itself, and a reading cannot be
                // limited to one time.
                EXPECT_EQ(d.mode(), CAddPrefDlg::ModeReading);
                EXPECT_FALSE(d.IsDlgItemEnabled(CAddPrefDlg::OneTime));
                QComboBox* readings = box(d, CAddPrefDlg::Reading);
                // The first three letters of the fourth reading are enough: leaving the box
                // completes them to entry 3, which is stored in the kind as -103, that is -(100 +
                // 3).
                readings->setEditText(readings->itemText(3).left(3));
                d.OnBoxLeft(readings);
            },
            "1||-103||0|0|"},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty table, so rows() shows just the row this case wrote.
        run("delete from member_prefs");
        auto dialog = open(-1, 1);
        c.steps(*dialog);
        dialog->pressButton(IDOK);
        EXPECT_TRUE(dialog->isEnded()) << c.what;
        EXPECT_EQ(rows(), QString::fromUtf8(c.row)) << c.what;
        // After an insert the dialog holds the new row's id in place of -1.
        EXPECT_GT(dialog->rowId, 0) << c.what;
    }
}

TEST_F(CAddPrefDlgTest, DatesAreReadInTheOrderOfTheShortFormat)
{
    // Code 0 reads day, month, year; 10 reads month, day, year; 20 reads year, month, day. The
    // three inputs are the same day, 23 April 2024.
    const struct {
        int format;
        const char* typed;
    } cases[] = {{0, "23042024"}, {10, "04232024"}, {20, "20240423"}};
    for (const auto& c : cases) {
        CivilDateFormatCode = c.format;
        auto dialog = open(-1, 1);
        typeDate(*dialog, CAddPrefDlg::CivilDateEdit, c.typed);
        EXPECT_EQ(dialog->civilDate(), CivilDate(23, 4, 2024)) << c.format;
        EXPECT_EQ(dialog->GetDlgItemText(CAddPrefDlg::CivilDateEdit), FormatCivilDate(CivilDate(23, 4, 2024)));
        EXPECT_EQ(box(*dialog, CAddPrefDlg::Month)->currentIndex() + 1, 7) << "Nisan's entry";
    }
}

// The office types a date's digits alike into every date field: the
// personal date, reached from the preferences window's Add, reads them as
// the members window's birth date does.
TEST_F(CAddPrefDlgTest, TheDateFieldReadsTypedDigitsAsTheMembersWindowDoes)
{
    // The short form 1/2/26 is 1 February 2026: the day comes first, and the two-digit year falls
    // in this century.
    const struct {
        const char* keys;
        CivilDate read;
    } cases[] = {
        {"19122026", CivilDate(19, 12, 2026)},
        {"19/12/2026", CivilDate(19, 12, 2026)},
        {"1/2/26", CivilDate(1, 2, 2026)},
        {"30042025", CivilDate(30, 4, 2025)}, // the last of April (its 31st is refused)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        CMembersDlg members(nullptr, &app->database);
        members.Create();
        typeDate(members, CMembersDlg::BirthCivil, QString::fromLatin1(c.keys));
        CivilDate inMembers;
        dynamic_cast<CEditDate*>(members.item(CMembersDlg::BirthCivil))
            ->GetDate(inMembers.day, inMembers.month, inMembers.year);
        EXPECT_EQ(c.read, inMembers);

        CMemberPreferencesDlg preferences(nullptr, &app->database);
        preferences.Create();
        bool reached = false;
        // Pressing Add below blocks in the modal dialog's event loop, so the steps are queued
        // beforehand and run inside that loop. If no such dialog is active, reached stays false
        // and the test fails.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CAddPrefDlg*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            reached = true;
            typeDate(*dialog, CAddPrefDlg::CivilDateEdit, QString::fromLatin1(c.keys));
            EXPECT_TRUE(dialog->hasDate());
            EXPECT_EQ(c.read, dialog->civilDate());
            EXPECT_EQ(FormatCivilDate(c.read), dialog->GetDlgItemText(CAddPrefDlg::CivilDateEdit));
            // Ends the modal loop, so that the press of Add can return; Cancel keeps the date from
            // being stored.
            dialog->pressButton(IDCANCEL);
        });
        preferences.pressButton(CMemberPreferencesDlg::Add);
        EXPECT_TRUE(reached);
        members.EndDialog(IDCANCEL);
        preferences.EndDialog(IDCANCEL);
    }
}

TEST_F(CAddPrefDlgTest, ChoosingAnotherModeLeavesTheReadingKind)
{
    auto dialog = open(-1, 1);
    chooseKind(*dialog, PersonalDates::ReadingPreference(0));
    // A reading kind makes sense only in the reading mode, so another mode puts the kind back to
    // an obligation. One-time stays disabled for Shabbat Mevarchim and comes back with the date
    // mode.
    dialog->pressButton(CAddPrefDlg::MevarchimMode);
    EXPECT_EQ(box(*dialog, CAddPrefDlg::Kind)->currentData().toLongLong(), PersonalDates::Obligation);
    EXPECT_TRUE(dialog->IsDlgItemEnabled(CAddPrefDlg::OneTime) == false);
    dialog->pressButton(CAddPrefDlg::DateMode);
    EXPECT_TRUE(dialog->IsDlgItemEnabled(CAddPrefDlg::OneTime));
}

TEST_F(CAddPrefDlgTest, AnEmptiedDayOrMonthBoxKeepsTheDate)
{
    auto dialog = open(-1, 1);
    typeDate(*dialog, CAddPrefDlg::CivilDateEdit, "23042024");
    QComboBox* day = box(*dialog, CAddPrefDlg::Day);
    // An empty text names no day, so leaving the box changes nothing.
    day->setEditText("");
    dialog->OnBoxLeft(day);
    EXPECT_TRUE(dialog->hasDate());
    EXPECT_EQ(dialog->civilDate(), CivilDate(23, 4, 2024));
    // A day typed moves the date, rolling past the month's end.
    typeDate(*dialog, CAddPrefDlg::CivilDateEdit, "23052024"); // 15 Iyar, a month of 29 days
    day->setEditText("30");
    dialog->OnBoxLeft(day);
    // Iyar has 29 days, so day 30 becomes 1 Sivan. In the leap year 5784 Sivan is month 10,
    // counted from Tishri. Using the box also takes the dialog out of the civil date mode.
    EXPECT_EQ(dialog->hebrewDate(), HebrewDate(1, 10, 5784));
    EXPECT_EQ(dialog->mode(), CAddPrefDlg::ModeUnknownYear);
}

TEST_F(CAddPrefDlgTest, UpdatingARowShowsItAndWritesItBack)
{
    // Row 7 is a one-time date of queue type 4, stored as kind 5; row 8 has a kind without a queue
    // type; row 9 is a reading.
    run("insert into member_prefs (id, member_id, date, pref, comment, hebyear, hebmonth, hebday) values(7, 1, "
        "'2024-04-23', 5, 'note', 5784, 8, 15), (8, 2, '', 99, '', NULL, 100, 0), (9, 2, '', -105, '', NULL, 0, 0)");
    {
        auto dialog = open(7);
        EXPECT_EQ(dialog->windowTitle(), Translate("MemberPrefs", "UPDATE_PREF"));
        EXPECT_EQ(dialog->GetDlgItemText(CAddPrefDlg::LastName), "Cohen");
        EXPECT_EQ(dialog->GetDlgItemText(CAddPrefDlg::MiddleName), "Yitzchak");
        EXPECT_EQ(dialog->IsDlgButtonChecked(CAddPrefDlg::OneTime), BST_CHECKED);
        EXPECT_EQ(box(*dialog, CAddPrefDlg::Kind)->currentData().toLongLong(), 5);
        dialog->pressButton(IDOK);
        // Saved untouched, the row must keep month 8 of 5784, although the month box lists Nisan
        // as its seventh entry.
        EXPECT_EQ(cell("select hebmonth||'/'||hebyear from member_prefs where id=7"), "8/5784");
    }
    {
        // The queue type of this row was deleted since: it shows, and is saved, as an obligation.
        auto dialog = open(8);
        EXPECT_EQ(dialog->mode(), CAddPrefDlg::ModeMevarchim);
        EXPECT_EQ(box(*dialog, CAddPrefDlg::Kind)->currentData().toLongLong(), PersonalDates::Obligation);
        dialog->pressButton(IDOK);
        EXPECT_EQ(cell("select pref from member_prefs where id=8"), "0");
    }
    auto reading = open(9);
    EXPECT_EQ(reading->mode(), CAddPrefDlg::ModeReading);
    // The reading's number comes back out of the kind: -105 is entry 5.
    EXPECT_EQ(box(*reading, CAddPrefDlg::Reading)->currentData().toInt(), 5);
}

// The personal date window opens with the member's number shown, from his
// preferences (the members window's "Chiyuvim and Personal Preferences...",
// Add) or on a row to update: a number the user types there, where the
// window opens or back in the field by Shift+Tab, names the member typed in
// place of the one shown, and the date is stored for him.
TEST_F(CAddPrefDlgTest, ANumberTypedOverTheMemberShownNamesTheMemberTyped)
{
    // Member 12 exists so that a 2 typed after the shown 1, instead of over it, would name a real
    // member. The mistake would then end in a stored row and not in a refusal.
    run("insert into members (id, fname, lname) values(12, 'Twelve', 'Digits')");
    enum class Way { WhereTheWindowOpens, BackByShiftTab };
    enum class Road { AddFromHisPreferences, UpdateOfHisRow };
    const auto typeNumber = [](CAddPrefDlg& d, Way way) {
        auto* field = qobject_cast<QLineEdit*>(d.item(CAddPrefDlg::MemberIdEdit));
        QApplication::setActiveWindow(&d); // as the desktop gives the window opened the keys
        EXPECT_EQ(field->text(), "1");
        ASSERT_EQ(QApplication::focusWidget(), field) << "the window opens in the member's number";
        if (way == Way::BackByShiftTab) {
            // Tab leaves the number and Shift+Tab returns to it; the 1 must be selected again, or
            // the next key would be added to it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        }
        QTest::keyClicks(QApplication::focusWidget(), "2");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(field->text(), "2");
        EXPECT_EQ(d.GetDlgItemText(CAddPrefDlg::FirstName), "Moshe");
        // Shabbat Mevarchim needs no date, so OK can store the row at once.
        d.pressButton(CAddPrefDlg::MevarchimMode);
        d.pressButton(IDOK);
        EXPECT_TRUE(d.isEnded());
    };
    for (const bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        for (const Road road : {Road::AddFromHisPreferences, Road::UpdateOfHisRow}) {
            for (const Way way : {Way::WhereTheWindowOpens, Way::BackByShiftTab}) {
                SCOPED_TRACE(std::string(hebrew ? "Hebrew, " : "English, ")
                    + (road == Road::AddFromHisPreferences ? "added, " : "updated, ")
                    + (way == Way::WhereTheWindowOpens ? "typed where the window opens" : "typed back by Shift+Tab"));
                run("delete from member_prefs");
                if (road == Road::AddFromHisPreferences) {
                    // The preferences window runs inside the members window, and the date dialog
                    // inside that. Each must be ended for the one around it to go on, so the
                    // preferences are cancelled after the date dialog has closed.
                    const bool opened = ThroughTheMembersWindow<CMemberPreferencesDlg>(&app->database, 1,
                        CMembersDlg::Preferences, [&](CMemberPreferencesDlg& preferences) {
                            EXPECT_TRUE(StepsInModal<CAddPrefDlg>(
                                [&] { preferences.pressButton(CMemberPreferencesDlg::Add); },
                                [&](CAddPrefDlg& d) { typeNumber(d, way); }));
                            preferences.EndDialog(IDCANCEL);
                        });
                    EXPECT_TRUE(opened);
                } else {
                    // The row belongs to member 1 at first, so the update has to change its member
                    // too.
                    run("insert into member_prefs (id, member_id, date, pref, comment, hebyear, hebmonth, hebday) "
                        "values(7, 1, '', 0, '', NULL, 100, 0)");
                    auto dialog = std::make_unique<CAddPrefDlg>(nullptr, &app->database);
                    dialog->rowId = 7;
                    EXPECT_TRUE(StepsInModal<CAddPrefDlg>([&] { dialog->DoModal(); },
                        [&](CAddPrefDlg& d) { typeNumber(d, way); }));
                }
                // group_concat joins the members of all rows, so "2" means a single row, for the
                // member typed; a second row would show as a list.
                EXPECT_EQ(cell("select group_concat(member_id) from member_prefs"), "2");
            }
        }
    }
}

TEST_F(CAddPrefDlgTest, TheGuestCannotBeChosen)
{
    auto dialog = open();
    // The answer is set up before the field is left, because leaving it with number 0 brings up
    // the message at once.
    Dialog::answerNextModal(IDOK);
    leave(*dialog, CAddPrefDlg::MemberIdEdit, "0");
    EXPECT_EQ(Dialog::lastShownText(), Translate("Members", "CANT_PICK_UP_GUEST"));
    // The refused number is not taken over: the dialog still has no member, and a valid number is
    // accepted afterwards.
    EXPECT_EQ(dialog->memberId, -1);
    leave(*dialog, CAddPrefDlg::MemberIdEdit, "2");
    EXPECT_EQ(dialog->memberId, 2);
    EXPECT_EQ(dialog->GetDlgItemText(CAddPrefDlg::FirstName), "Moshe");
}

TEST_F(CAddPrefDlgTest, AMissingRowIsRefusedUntilAMemberIsChosenAndChangesNothing)
{
    // No row 42 exists. The dialog still opens for updating, with empty names and no member, so OK
    // is refused until one is chosen.
    auto dialog = open(42);
    EXPECT_EQ(dialog->windowTitle(), Translate("MemberPrefs", "UPDATE_PREF"));
    EXPECT_TRUE(dialog->GetDlgItemText(CAddPrefDlg::LastName).isEmpty());
    dialog->pressButton(CAddPrefDlg::MevarchimMode);
    dialog->pressButton(IDOK);
    EXPECT_FALSE(dialog->isEnded()) << "no member yet";
    leave(*dialog, CAddPrefDlg::MemberIdEdit, "1");
    dialog->pressButton(IDOK);
    EXPECT_TRUE(dialog->isEnded());
    EXPECT_EQ(dialog->endResult(), IDOK);
    // The update then finds no row to change, and the dialog does not insert one instead, though
    // it ends with IDOK.
    EXPECT_EQ(rows(), "");
}

TEST_F(CAddPrefDlgTest, AFailedStatementKeepsTheDialogOpenAndSaysSo)
{
    // The trigger aborts each insert into the table, which makes the dialog's statement fail while
    // its input is complete.
    run("create trigger no_prefs before insert on member_prefs begin select raise(abort, 'no'); end");
    auto dialog = open(-1, 1);
    dialog->pressButton(CAddPrefDlg::MevarchimMode);
    Dialog::answerNextModal(IDOK);
    dialog->pressButton(IDOK);
    EXPECT_FALSE(dialog->isEnded());
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "DB_ACCESS_ERROR"));
    // With rowId still -1 the dialog goes on standing for a new row, not for one that was never
    // written.
    EXPECT_EQ(dialog->rowId, -1);
    // Without a date the dialog stays open too.
    dialog->pressButton(CAddPrefDlg::DateMode);
    dialog->pressButton(IDOK);
    EXPECT_FALSE(dialog->isEnded());
}

} // namespace
