/*
 * Exercises the member dialog as a user would, by pressing its buttons and typing in its fields,
 * and then compares the widgets with the rows in the database. A test opens a dialog through
 * open(), feeds it with type() or typeDate(), and reads the stored result with cell(). Questions
 * the dialog will ask are answered in advance with Dialog::answerNextModal, so the answer has to
 * be queued before the press that raises the question. The date picker and the file chooser are
 * replaced through global hooks, which the fixture clears after each test.
 */
#include "MembersFixture.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/CivilDateFormat.h"
#include "calendar/HebrewDateText.h"
#include "core/PictureBlob.h"
#include "members/CMembersDlg.h"
#include "members/MemberNavigation.h"
#include "members/MemberPicture.h"
#include "members/MemberRecord.h"
#include "ui/CEditDate.h"
#include "ui/ChooseFileToOpen.h"
#include "ui/ListHelpers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

class CMembersDlgTest : public MembersFixture {
protected:
    // The hooks are globals and the tests put lambdas in them, one of which refers to a local
    // variable of its test. Left set, they would outlive that variable and be called by a later
    // test.
    void TearDown() override
    {
        DatePicker = nullptr;
        ChooseFileToOpenAnswer = nullptr;
        MembersFixture::TearDown();
    }
    // The id is set before Create(), so that the dialog comes up with that member loaded; -1
    // stands for a new record. The caller owns the dialog, and two may be open on the same
    // database.
    std::unique_ptr<CMembersDlg> open(int memberId = -1)
    {
        auto dialog = std::make_unique<CMembersDlg>(nullptr, &app->database);
        dialog->memberId = memberId;
        dialog->Create();
        return dialog;
    }
    // QLineEdit::setText does not emit textEdited, which Qt keeps for the user's own edits, nor
    // editingFinished. Both are emitted by hand here, in the order real typing gives them, so that
    // the dialog's handlers run.
    static void type(CMembersDlg& dialog, int id, const QString& text)
    {
        auto* edit = qobject_cast<QLineEdit*>(dialog.item(id));
        edit->setText(text);
        emit edit->textEdited(text);
        emit edit->editingFinished();
    }
    // The date goes in as numbers through SetDate, so the tests do not depend on the date format
    // in force. The signals then follow as in type().
    static void typeDate(CMembersDlg& dialog, int id, CivilDate date)
    {
        auto* edit = dynamic_cast<CEditDate*>(dialog.item(id));
        edit->SetDate(date.day, date.month, date.year);
        emit edit->textEdited(edit->text());
        emit edit->editingFinished();
    }
    // When the query finds no row, value(0) gives an empty string, so a missing row fails the
    // comparison instead of stopping the test.
    QString cell(const QString& sql) { return column(sql).values().value(0); }
    // Names are pasted between single quotes in the SQL, so they must not contain an apostrophe.
    // Each arg() call fills the lowest numbered markers left, which is why the calls follow the
    // order of the columns.
    void addMember(int id, const QString& first, const QString& last, int deleted = 0)
    {
        run(QStringLiteral("insert into members (id, fname, lname, deleted) values(%1, '%2', '%3', %4)")
                .arg(id)
                .arg(first, last)
                .arg(deleted));
    }
};

TEST_F(CMembersDlgTest, ANewMemberIsSavedWithHisIdAndBirthdayRow)
{
    auto dialog = open();
    EXPECT_EQ(dialog->GetDlgItemText(CMembersDlg::MemberIdField), Translate("Global", "NEW"));
    type(*dialog, CMembersDlg::FirstName, QStringLiteral("  Dina "));
    type(*dialog, CMembersDlg::LastName, QStringLiteral("Levi"));
    // Both buttons are set, so the test does not rely on one of them clearing the other.
    dialog->CheckDlgButton(CMembersDlg::Female, BST_CHECKED);
    dialog->CheckDlgButton(CMembersDlg::Male, BST_UNCHECKED);
    dialog->CheckDlgButton(CMembersDlg::BirthAfterSunset, BST_CHECKED);
    // 14 Nisan 5784 is 22 April 2024; after sunset the birthday is 15 Nisan.
    typeDate(*dialog, CMembersDlg::BirthCivil, CivilDate(22, 4, 2024));
    // Month 8 is Nisan in this numbering. The civil field keeps 22 April, and only the Hebrew text
    // moves on by a day.
    EXPECT_EQ(dialog->GetDlgItemText(CMembersDlg::BirthHebrew), FormatHebrewDate(HebrewDate(15, 8, 5784)));
    EXPECT_TRUE(dialog->modified);

    dialog->pressButton(CMembersDlg::Save);
    EXPECT_TRUE(dialog->saved);
    EXPECT_FALSE(dialog->modified);
    ASSERT_GT(dialog->memberId, 0);
    EXPECT_EQ(dialog->GetDlgItemText(CMembersDlg::MemberIdField), QString::number(dialog->memberId));
    const QString id = QString::number(dialog->memberId);
    // Four columns are joined into one string to be checked together; a null in any of them would
    // make the whole result null and fail. The name has lost its outer spaces, and the birth is
    // stored as the civil day typed, with the sunset flag beside it.
    EXPECT_EQ(cell("select fname || '|' || birth || '|' || birth_as || '|' || sex from members where id=" + id),
        "Dina|2024-04-22|1|1");
    // The row stores the month as one less than the number HebrewDate takes, 7 for month 8, while
    // the day stays 15.
    EXPECT_EQ(cell("select hebmonth || '/' || hebday from member_prefs where pref=-1 and member_id=" + id), "7/15");
    // A girl's bat mitzvah is at twelve, and the stored date says so.
    const CivilDate batMitzva = HebrewToCivil(AddHebrewYears(HebrewDate(15, 8, 5784), 12));
    EXPECT_EQ(cell("select mitzva from members where id=" + id), MemberRecord::StoredDate(batMitzva));
}

TEST_F(CMembersDlgTest, AFailedSaveKeepsTheRecordAndWritesNothing)
{
    // In SQLite, raise(abort) undoes only the statement that fired the trigger. A members row
    // inserted earlier in the same save would remain unless the save itself rolled it back, and
    // that is what the count at the end tests.
    run("create trigger refuse_prefs before insert on member_prefs begin select raise(abort, 'no'); end");
    auto dialog = open();
    type(*dialog, CMembersDlg::FirstName, QStringLiteral("Dina"));
    type(*dialog, CMembersDlg::LastName, QStringLiteral("Levi"));
    typeDate(*dialog, CMembersDlg::BirthCivil, CivilDate(1, 1, 2000));
    // A pending fee choice must still be there after the failure, so that a second attempt at
    // saving can use it.
    dialog->feeChoice.feesToAdd << 7;
    dialog->pressButton(CMembersDlg::Save);
    EXPECT_FALSE(dialog->saved);
    EXPECT_TRUE(dialog->modified);
    EXPECT_EQ(dialog->memberId, -1);
    EXPECT_EQ(dialog->feeChoice.feesToAdd, QList<qint64> {7});
    // The guest has id 0, so id>0 counts the real members only.
    EXPECT_EQ(cell("select count(*) from members where id>0"), "0");
}

TEST_F(CMembersDlgTest, WithoutBothNamesNothingIsSaved)
{
    auto dialog = open();
    type(*dialog, CMembersDlg::FirstName, QStringLiteral("Dina"));
    // A last name made of spaces counts as no name.
    type(*dialog, CMembersDlg::LastName, QStringLiteral("   "));
    EXPECT_FALSE(dialog->SaveMember());
    EXPECT_EQ(cell("select count(*) from members where id>0"), "0");
}

TEST_F(CMembersDlgTest, BackAndForwardInEachOrderTakeEqualNamesById)
{
    // The two Avi Cohens differ only in id and are inserted with the higher one first. By last
    // name the Adlers come first, Ben (4) before Zev (2), then the Cohens as 3 and 5.
    addMember(5, "Avi", "Cohen");
    addMember(3, "Avi", "Cohen");
    addMember(4, "Ben", "Adler");
    addMember(2, "Zev", "Adler");
    addMember(6, "Gil", "Baum", 1); // deleted: never reached
    const struct {
        int order;
        QList<int> forward;
    } orders[] = {
        {MemberOrder::ById, {2, 3, 4, 5}},
        {MemberOrder::ByLastName, {4, 2, 3, 5}},
        {MemberOrder::ByFirstName, {3, 5, 4, 2}},
    };
    for (const auto& o : orders) {
        auto dialog = open();
        dialog->sortOrder = o.order;
        QList<int> visited;
        // Four members can be reached, so the fifth step finds nothing further and leaves the id
        // as it was, which ends the loop. The fixed limit also stops a navigation that goes round
        // in circles.
        for (int i = 0; i < 5; ++i) {
            dialog->OnForward();
            if (!visited.isEmpty() && visited.last() == dialog->memberId)
                break;
            visited << dialog->memberId;
        }
        EXPECT_EQ(visited, o.forward) << o.order;
        // The way back starts from the last member reached going forward, so once reversed it must
        // give the same list.
        QList<int> back {dialog->memberId};
        for (int i = 0; i < 5; ++i) {
            dialog->OnBack();
            if (back.last() == dialog->memberId)
                break;
            back << dialog->memberId;
        }
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(back, o.forward) << o.order;
    }
}

TEST_F(CMembersDlgTest, FromANewRecordBackFindsNothingInIdOrder)
{
    addMember(2, "Avi", "Cohen");
    auto dialog = open();
    dialog->sortOrder = MemberOrder::ById;
    // No id is below the -1 of a new record, so the dialog stays where it is. In name order the
    // same step back reaches the only member.
    dialog->OnBack();
    EXPECT_EQ(dialog->memberId, -1);
    dialog->sortOrder = MemberOrder::ByLastName;
    dialog->OnBack();
    EXPECT_EQ(dialog->memberId, 2);
}

// The personal fields are narrow: an address wider than its field is shown
// from its start ("avraham.cohen@..."), not as its last letters.
TEST_F(CMembersDlgTest, AnAddressWiderThanItsFieldShowsItsStart)
{
    run("insert into members (id, fname, lname, email, comment) values(5, 'Avraham', 'Cohen', "
        "'avraham.cohen.haifa@example.com', 'Reads the Haftarah on the Shabbatot of the winter')");
    // The English round has to come first, because nothing in the loop switches the language back.
    for (const bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        if (hebrew)
            useHebrew();
        auto dialog = open(5);
        dialog->show();
        for (int id : {CMembersDlg::Email, CMembersDlg::Comment}) {
            auto* edit = qobject_cast<QLineEdit*>(dialog->item(id));
            ASSERT_NE(edit, nullptr);
            // Without this condition the cursor check would prove nothing, as a text that fits is
            // shown whole wherever the cursor stands.
            ASSERT_GT(edit->fontMetrics().horizontalAdvance(edit->text()), edit->width()) << "wider than the field";
            EXPECT_EQ(edit->cursorPosition(), 0) << id;
        }
    }
}

// Typed, then saved: the address and the Hebrew date, wider than their
// fields, show their start again, as they do when the member is opened.
TEST_F(CMembersDlgTest, AfterSavingTheWideTextsShowTheirStart)
{
    useHebrew();
    auto dialog = open();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    type(*dialog, CMembersDlg::FirstName, "Avraham");
    type(*dialog, CMembersDlg::LastName, "Cohen");
    auto* email = qobject_cast<QLineEdit*>(dialog->item(CMembersDlg::Email));
    email->setFocus();
    // Typing leaves the cursor after the last letter, so a position of 0 after the save can only
    // come from the dialog.
    QTest::keyClicks(email, QStringLiteral("avraham.cohen.haifa@example.com"));
    auto* hebrewDate = qobject_cast<QLineEdit*>(dialog->item(CMembersDlg::BirthHebrew));
    type(*dialog, CMembersDlg::BirthHebrew, QStringLiteral("כ\"ג בתשרי תשמ\"ה"));
    dialog->pressButton(CMembersDlg::Save);
    ASSERT_TRUE(dialog->saved);
    ASSERT_GT(email->fontMetrics().horizontalAdvance(email->text()), email->width()) << "wider than its field";
    for (QLineEdit* edit : {email, hebrewDate})
        EXPECT_EQ(edit->cursorPosition(), 0) << edit->text().toStdString();
}

TEST_F(CMembersDlgTest, TheGuestIsNeverOpened)
{
    auto dialog = open();
    // The refusal is a modal message, so its answer is queued before LoadMember is called.
    Dialog::answerNextModal(IDOK);
    EXPECT_FALSE(dialog->LoadMember(0));
    EXPECT_EQ(Dialog::lastShownText(), Translate("Members", "CANT_PICK_UP_GUEST"));
    EXPECT_EQ(dialog->memberId, -1);
}

TEST_F(CMembersDlgTest, AStoredReadingOutsideTheListedPlaceIsStillShown)
{
    app->settings.Vek_Parsha_Mode = 1; // Israel only: the split readings are not listed
    run("insert into members (id, fname, lname, parasha, parasha_id) values(2, 'Avi', 'Cohen', 'Shown text', 99)");
    auto dialog = open(2);
    auto* reading = qobject_cast<QComboBox*>(dialog->item(CMembersDlg::Reading));
    // The stored id must be the current item's data and not just its text, since 99 has no entry
    // in the list.
    EXPECT_EQ(reading->currentData().toInt(), 99);
    EXPECT_EQ(reading->currentText(), "Shown text");
}

TEST_F(CMembersDlgTest, AnAfterSunsetBirthShowsAndPicksTheNextDay)
{
    run("insert into members (id, fname, lname, birth, birth_as) values(2, 'Avi', 'Cohen', '2024-01-01', 1)");
    auto dialog = open(2);
    EXPECT_EQ(dialog->GetDlgItemText(CMembersDlg::BirthHebrew), FormatHebrewDate(CivilToHebrew(CivilDate(2, 1, 2024))));
    CivilDate offered;
    // The picker is offered 2 January, the day whose Hebrew date is on show, and returns it
    // unchanged. The dialog has to step back a day to keep 1 January as the civil birth; otherwise
    // each confirmation would move it forward.
    DatePicker = [&offered](QWidget*, CivilDate& date) {
        offered = date;
        return true; // the same day chosen again
    };
    dialog->pressButton(CMembersDlg::BirthPick);
    EXPECT_EQ(offered, CivilDate(2, 1, 2024));
    EXPECT_EQ(dialog->GetDlgItemText(CMembersDlg::BirthCivil), FormatCivilDate(CivilDate(1, 1, 2024)));
    EXPECT_EQ(dialog->GetDlgItemText(CMembersDlg::BirthHebrew), FormatHebrewDate(CivilToHebrew(CivilDate(2, 1, 2024))));
}

TEST_F(CMembersDlgTest, APictureIsFittedStoredAndReadBack)
{
    EXPECT_EQ(MemberPictureDrawSize(210, 302), QSize(105, 151)); // exactly 105:151 fills the frame
    // The picture is scaled by the tighter side and the other side is rounded down: 200 wide to
    // 105 makes a height of 100 into 52.5, so 52. In the next case 200 high to 151 makes a width
    // of 100 into 75.5, so 75.
    EXPECT_EQ(MemberPictureDrawSize(200, 100), QSize(105, 52));
    EXPECT_EQ(MemberPictureDrawSize(100, 200), QSize(75, 151));

    QImage red(210, 302, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString path = program.file("red.png");
    ASSERT_TRUE(red.save(path));
    addMember(2, "Avi", "Cohen");
    auto dialog = open(2);
    ChooseFileToOpenAnswer = [path] { return path; };
    dialog->pressButton(CMembersDlg::LoadPicture);
    ASSERT_TRUE(dialog->hasPicture);
    EXPECT_EQ(dialog->pictureBitmap.pixelColor(0, 0), QColor(Qt::red));
    // The last pixel of the 105 by 151 frame; red here as well as at 0,0 shows that the picture
    // reaches both corners.
    EXPECT_EQ(dialog->pictureBitmap.pixelColor(104, 150), QColor(Qt::red));
    ASSERT_TRUE(dialog->SaveMember());

    auto reopened = open(2);
    ASSERT_TRUE(reopened->hasPicture);
    // QImage equality also compares the pixel format, so both sides are brought to the same one
    // first.
    EXPECT_EQ(reopened->pictureBitmap.convertToFormat(QImage::Format_RGB32),
        dialog->pictureBitmap.convertToFormat(QImage::Format_RGB32));
}

TEST_F(CMembersDlgTest, ACorruptPictureShowsThePlaceholder)
{
    addMember(2, "Avi", "Cohen");
    // Five bytes that are no image. The rest of the record must still load, which the last name
    // shows.
    run("update members set picture=x'0102030405' where id=2");
    auto dialog = open(2);
    EXPECT_FALSE(dialog->hasPicture);
    EXPECT_EQ(dialog->GetDlgItemText(CMembersDlg::LastName), "Cohen");
}

TEST_F(CMembersDlgTest, DeletingAsksAndLeavesANewRecord)
{
    addMember(2, "Avi", "Cohen");
    addMember(3, "Ben", "Cohen");
    run("update members set father_id=2 where id=3");
    run("insert into debts (member_id, amount) values(3, 10)");
    // Member 2 has no debts, so the row itself goes and the link from his child is cleared. Member
    // 3 has a debt and is only marked as deleted. The unsaved comment raises no second question,
    // as one answer is enough.
    auto hard = open(2);
    type(*hard, CMembersDlg::Comment, QStringLiteral("an unsaved edit"));
    Dialog::answerNextModal(IDYES);
    hard->pressButton(CMembersDlg::Delete);
    EXPECT_EQ(hard->memberId, -1);
    EXPECT_FALSE(hard->modified);
    EXPECT_EQ(cell("select count(*) from members where id=2"), "0");
    // ifnull turns a cleared link into the word null, which sets it apart from the empty string
    // cell() gives for a missing row.
    EXPECT_EQ(cell("select ifnull(father_id, 'null') from members where id=3"), "null");

    auto soft = open(3);
    Dialog::answerNextModal(IDYES);
    soft->pressButton(CMembersDlg::Delete);
    EXPECT_EQ(cell("select deleted from members where id=3"), "1");

    // A new record asks nothing.
    soft->pressButton(CMembersDlg::Delete);
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
}

TEST_F(CMembersDlgTest, ClosingWithEditsAsksFirst)
{
    auto dialog = open();
    type(*dialog, CMembersDlg::Comment, QStringLiteral("typed"));
    // IDCANCEL plays two parts here: as the answer it means staying in the dialog, and as the
    // button below it asks to close.
    Dialog::answerNextModal(IDCANCEL);
    dialog->pressButton(IDCANCEL);
    EXPECT_FALSE(dialog->isEnded());

    Dialog::answerNextModal(IDYES); // save, but there is no name
    dialog->pressButton(IDCANCEL);
    EXPECT_FALSE(dialog->isEnded());

    Dialog::answerNextModal(IDNO);
    dialog->pressButton(IDCANCEL);
    EXPECT_TRUE(dialog->isEnded());
}

} // namespace
