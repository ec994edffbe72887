/*
 * Exercises the dialog that writes a prefix and a suffix to members in bulk, and the SQL statement
 * behind it, against a members table. The usual path is to add rows, run the dialog through
 * update(), and read back with titled() which ids now carry the prefix. The confirmation is
 * answered in advance, because the question opens while the OK button is still being handled. The
 * clock is fixed in SetUp, so the Hebrew age limits come out the same on whatever day the tests
 * run. The last test skips the dialog and compares the composed SQL as text.
 */
#include "MembersFixture.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewDateText.h"
#include "members/CPreSufCollDlg.h"
#include "members/HebrewAgeCutoff.h"
#include "members/MemberRecord.h"
#include "members/PrefixSuffixUpdate.h"
#include "core/TextQuoting.h"

namespace {

class CPreSufCollDlgTest : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        // Set after the base set-up, so this is the day in force when a test starts.
        LocalClock::setToday(QDate(2025, 4, 10)); // 12 Nisan 5785
    }

    // The values go into the SQL unescaped, so an apostrophe in a prefix or suffix would break the
    // insert. A title left out is stored as an empty string, not as NULL.
    void addMember(int id, const QString& birth, int afterSunset, int sex = 0, int dead = 0, int deleted = 0,
        const QString& prefix = QString(), const QString& suffix = QString())
    {
        run(QStringLiteral("insert into members (id, fname, lname, birth, birth_as, sex, dead, deleted, prefix, suffix) "
                           "values(%1, 'First', 'Last', '%2', %3, %4, %5, %6, '%7', '%8')")
                .arg(id)
                .arg(birth)
                .arg(afterSunset)
                .arg(sex)
                .arg(dead)
                .arg(deleted)
                .arg(prefix, suffix));
    }
    QSet<QString> titled(const QString& prefix)
    {
        // Escaped here, so callers pass the prefix as it should read in the data.
        return column(QStringLiteral("select id from members where prefix='%1'").arg(SqlQuote(prefix)));
    }
    // Runs the dialog with the choices made by `choose`, answering the
    // confirmation with `answer`.
    int update(const std::function<void(CPreSufCollDlg&)>& choose, int answer = IDYES)
    {
        CPreSufCollDlg dialog(nullptr, db);
        dialog.Create();
        choose(dialog);
        Dialog::answerNextModal(answer);
        dialog.pressButton(IDOK);
        // Zero stands for a dialog still open. It differs from IDOK, so a caller that expects IDOK
        // also checks that the dialog closed.
        return dialog.isEnded() ? dialog.endResult() : 0;
    }
};

TEST_F(CPreSufCollDlgTest, OpensWithTheFourBoxesTicked)
{
    CPreSufCollDlg dialog(nullptr, db);
    dialog.Create();
    for (int id : {CPreSufCollDlg::UpdateMales, CPreSufCollDlg::UpdateFemales, CPreSufCollDlg::IgnoreDeceased,
             CPreSufCollDlg::IgnoreTitled})
        EXPECT_TRUE(dialog.IsDlgButtonChecked(id)) << id;
    EXPECT_FALSE(dialog.IsDlgButtonChecked(CPreSufCollDlg::OnlyAge));
    EXPECT_EQ(dialog.GetDlgItemText(CPreSufCollDlg::Prefix), "");
}

TEST_F(CPreSufCollDlgTest, OneSexBoxAlwaysStaysTicked)
{
    CPreSufCollDlg dialog(nullptr, db);
    dialog.Create();
    dialog.pressButton(CPreSufCollDlg::UpdateFemales);
    EXPECT_FALSE(dialog.IsDlgButtonChecked(CPreSufCollDlg::UpdateFemales));
    // This click would leave both boxes clear, so the dialog keeps it and ticks the other box
    // again.
    dialog.pressButton(CPreSufCollDlg::UpdateMales);
    EXPECT_FALSE(dialog.IsDlgButtonChecked(CPreSufCollDlg::UpdateMales));
    EXPECT_TRUE(dialog.IsDlgButtonChecked(CPreSufCollDlg::UpdateFemales));
}

TEST_F(CPreSufCollDlgTest, AgeCutOffCountsHebrewYearsAndTheAfterSunsetDay)
{
    // 13 Hebrew years before 12 Nisan 5785 is 12 Nisan 5772, month 7 being Nisan, and that is 4
    // April 2012. Counting civil years would give 10 April 2012 and let in the child born on 5
    // April, who turns 13 only tomorrow.
    const HebrewAgeCutoff cutoff = HebrewAgeCutoffFor(13);
    EXPECT_EQ(cutoff.bornBy, HebrewToCivil(HebrewDate(12, 7, 5772)));
    EXPECT_EQ(cutoff.bornAfterSunsetBy, PrevCivilDay(cutoff.bornBy));

    const QString c1 = MemberRecord::StoredDate(cutoff.bornBy);
    const QString c0 = MemberRecord::StoredDate(cutoff.bornAfterSunsetBy);
    const QString dayAfter = MemberRecord::StoredDate(NextCivilDay(cutoff.bornBy));
    const struct {
        const char* who;
        QString birth;
        int afterSunset;
        bool included;
    } cases[] = {
        {"13 Hebrew years today", c1, 0, true},
        {"after sunset the civil day before", c0, 1, true},
        {"after sunset that very day: his birthday is tomorrow", c1, 1, false},
        {"born the day after", dayAfter, 0, false},
        {"no birth date", "", 0, true},
        {"born long ago", "1950-01-01", 1, true},
    };
    int id = 1;
    for (const auto& c : cases)
        addMember(id++, c.birth, c.afterSunset);
    run("insert into members (id, fname, lname) values(20, 'No', 'Date')"); // birth NULL

    ASSERT_EQ(update([](CPreSufCollDlg& d) {
        d.SetDlgItemText(CPreSufCollDlg::Prefix, "Mr.");
        d.CheckDlgButton(CPreSufCollDlg::OnlyAge, BST_CHECKED);
        d.SetDlgItemText(CPreSufCollDlg::Age, "13");
    }),
        IDOK);
    const QSet<QString> reached = titled("Mr.");
    id = 1;
    // Ids run from 1 in table order, as when the rows were added. EXPECT_EQ evaluates its
    // arguments once, so id++ moves one step a row.
    for (const auto& c : cases)
        EXPECT_EQ(reached.contains(QString::number(id++)), c.included) << c.who;
    EXPECT_TRUE(reached.contains("20"));
    EXPECT_TRUE(reached.contains("0")) << "the guest has no birth date either";
}

TEST_F(CPreSufCollDlgTest, ConditionsLeaveOutWhatTheBoxesSay)
{
    addMember(1, "", 0, 0);
    addMember(2, "", 0, 1);
    addMember(3, "", 0, 0, 1); // deceased
    addMember(4, "", 0, 0, 0, 1); // deleted
    addMember(5, "", 0, 0, 0, 0, "Dr.");
    addMember(6, "", 0, 0, 0, 0, "", "Jr.");
    const struct {
        const char* what;
        std::function<void(CPreSufCollDlg&)> choose;
        QSet<QString> reached;
    } cases[] = {
        {"the defaults", [](CPreSufCollDlg&) {}, {"0", "1", "2", "4"}},
        {"no condition: everyone, the guest and deleted members too",
            [](CPreSufCollDlg& d) {
                d.CheckDlgButton(CPreSufCollDlg::IgnoreDeceased, BST_UNCHECKED);
                d.CheckDlgButton(CPreSufCollDlg::IgnoreTitled, BST_UNCHECKED);
            },
            {"0", "1", "2", "3", "4", "5", "6"}},
        {"women only", [](CPreSufCollDlg& d) { d.CheckDlgButton(CPreSufCollDlg::UpdateMales, BST_UNCHECKED); },
            {"2"}},
        {"men only", [](CPreSufCollDlg& d) { d.CheckDlgButton(CPreSufCollDlg::UpdateFemales, BST_UNCHECKED); },
            {"0", "1", "4"}},
    };
    for (const auto& c : cases) {
        // The rows are put back before each case, because the previous update gave the members it
        // reached a prefix, and the next run would then skip them as titled.
        run("update members set prefix='', suffix='' where id in (0, 1, 2, 3, 4)");
        run("update members set prefix='Dr.', suffix='' where id=5");
        run("update members set prefix='', suffix='Jr.' where id=6");
        ASSERT_EQ(update([&](CPreSufCollDlg& d) {
            d.SetDlgItemText(CPreSufCollDlg::Prefix, "R'");
            c.choose(d);
        }),
            IDOK)
            << c.what;
        EXPECT_EQ(titled("R''"), QSet<QString>()) << "the apostrophe is kept, not doubled in the data";
        EXPECT_EQ(titled("R'"), c.reached) << c.what;
    }
    // The suffix is always written: left empty, it clears the suffix of everyone reached.
    ASSERT_EQ(update([](CPreSufCollDlg& d) {
        d.SetDlgItemText(CPreSufCollDlg::Prefix, "X");
        // Member 6 still has his Jr. from the last case, and a suffix alone counts as a title, so
        // this box must be cleared for the update to reach him.
        d.CheckDlgButton(CPreSufCollDlg::IgnoreTitled, BST_UNCHECKED);
    }),
        IDOK);
    EXPECT_EQ(column("select suffix from members where id=6"), QSet<QString> {""});
}

TEST_F(CPreSufCollDlgTest, AnsweringNoChangesNothingAndKeepsTheDialogOpen)
{
    addMember(1, "", 0);
    CPreSufCollDlg dialog(nullptr, db);
    dialog.Create();
    dialog.SetDlgItemText(CPreSufCollDlg::Prefix, "Mr.");
    Dialog::answerNextModal(IDNO);
    dialog.pressButton(IDOK);
    EXPECT_FALSE(dialog.isEnded());
    // Shows that the question was really asked, so the unchanged data comes from the answer and
    // not from an OK button that did nothing.
    EXPECT_EQ(Dialog::lastShownText(), Translate("Members", "UPDATE_TITLES_PROMPT"));
    EXPECT_TRUE(titled("Mr.").isEmpty());
}

TEST_F(CPreSufCollDlgTest, AFailedUpdateChangesNothingAndKeepsTheDialogOpen)
{
    addMember(1, "", 0);
    // The trigger fires for each row about to be updated, so at least one member must meet the
    // conditions for the statement to fail.
    run("create trigger refuse before update on members begin select raise(abort, 'refused'); end");
    CPreSufCollDlg dialog(nullptr, db);
    dialog.Create();
    dialog.SetDlgItemText(CPreSufCollDlg::Prefix, "Mr.");
    Dialog::answerNextModal(IDYES);
    dialog.pressButton(IDOK);
    EXPECT_FALSE(dialog.isEnded());
    EXPECT_TRUE(titled("Mr.").isEmpty());
}

TEST_F(CPreSufCollDlgTest, TheStatementIsComposedInItsFixedOrder)
{
    PrefixSuffixUpdate update;
    update.prefix = "a'b";
    update.suffix = "";
    update.males = false;
    // An age of 0 is still a condition and puts the birth test first in the statement. The
    // deceased and titled conditions come from the defaults, as neither is set here.
    update.minimumAge = 0;
    const HebrewAgeCutoff today = HebrewAgeCutoffFor(0);
    EXPECT_EQ(BuildPrefixSuffixUpdate(update),
        "update members set prefix='a''b', suffix='' where " + HebrewAgeCondition(today)
            + " and sex=1 and dead=0 and ((prefix='' or prefix is null) and (suffix='' or suffix is null))");
    // The dates are compared as text, which works because year, month and day stand in that order,
    // padded with zeros.
    EXPECT_EQ(HebrewAgeCondition({CivilDate(10, 4, 2012), CivilDate(9, 4, 2012)}),
        "((birth <= '2012-04-10' AND birth_as = 0) OR (birth <= '2012-04-09' AND birth_as = 1) OR birth = '' OR birth "
        "is NULL)");
}

} // namespace
