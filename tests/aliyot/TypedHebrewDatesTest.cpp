// Dates typed into the aliyah entry, opened from the honours list with Add:
// the honour keeps the day meant, or the field refuses the text with a
// balloon, keeps it, and nothing is saved, however often Add is pressed.
#include "../common/TypedDates.h"
#include "../members/MembersFixture.h"
#include "aliyot/CAddAliaDlg.h"
#include "aliyot/CManageQueuesDlg.h"
#include "platform/widgets/CGridCtrl.h"

#include <QComboBox>

namespace {

class TypedHebrewDatesTest : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        LocalClock::setToday(QDate(2024, 12, 11));
        CManageQueuesDlg::period() = {};
        run("insert into members (id, fname, lname, status) values(1, 'Avraham', 'Cohen', 2)");
        run("insert into Minyan (MinyanId, Name, StartDate) values(5, 'Early', '2024-01-01')");
    }
    void TearDown() override
    {
        memberballoons::closeAll();
        list.reset();
        MembersFixture::TearDown();
    }
    typeddates::DateWindow aliyah()
    {
        list = std::make_unique<CManageQueuesDlg>(nullptr, &app->database);
        list->Create();
        typeddates::DateWindow w;
        w.name = "aliyah";
        w.open = [this](const std::function<void(Dialog&)>& steps) {
            typeddates::inModal([this] { list->pressButton(CManageQueuesDlg::Add); }, steps);
        };
        w.civil = CAddAliaDlg::CivilDateEdit;
        w.hebrew = CAddAliaDlg::HebrewDateEdit;
        w.picker = CAddAliaDlg::PickDate;
        w.fillTheRest = [](Dialog& dialog) {
            qobject_cast<QComboBox*>(dialog.item(CAddAliaDlg::Minyan))->setCurrentIndex(1);
            typeddates::typeAndLeave(dialog, CAddAliaDlg::MemberIdEdit, QStringLiteral("1"));
        };
        w.save = w.saveAndStay = CAddAliaDlg::Add; // the entry stays open for the next honour
        w.stored = [this] { return QStringList(column("select date from aliot").values()).join(QLatin1Char('\n')); };
        w.forget = [this] { run("delete from aliot"); };
        return w;
    }
    // The honour's entry as the table meets it: each honour added is the
    // only one stored, so that a day added twice is told apart.
    typeddates::DateWindow aliyahAddedAlone()
    {
        typeddates::DateWindow w = aliyah();
        const auto stored = w.stored;
        w.stored = [this, stored] {
            const QString dates = stored();
            run("delete from aliot");
            return dates;
        };
        return w;
    }

    // A day of the honours list's period, taken as the field is left; the
    // other day first set wide, so that the period holds every day typed.
    typeddates::DateWindow queuesPeriod(const char* name, int id)
    {
        list = std::make_unique<CManageQueuesDlg>(nullptr, &app->database);
        list->Create();
        const int other = id == CManageQueuesDlg::FromDate ? CManageQueuesDlg::ToDate : CManageQueuesDlg::FromDate;
        typeddates::DateWindow w;
        w.name = name;
        w.open = [this](const std::function<void(Dialog&)>& steps) { steps(*list); };
        w.civil = id;
        w.fillTheRest = [other](Dialog& dialog) {
            typeddates::typeAndLeave(dialog, other,
                FormatCivilDate(other == CManageQueuesDlg::ToDate ? CivilDate(31, 12, 9999) : CivilDate(1, 1, 1000)));
        };
        w.save = 0;
        w.stored = [id] {
            const CManageQueuesDlg::Period& p = CManageQueuesDlg::period();
            return FormatCivilDate(id == CManageQueuesDlg::FromDate ? p.from : p.to, 21);
        };
        w.forget = [] {};
        return w;
    }
    // The honour's date, and each day of the honours list's period.
    void checkEveryDateField()
    {
        typeddates::checkTypingFromEveryCaretPlace(aliyahAddedAlone());
        typeddates::checkTypingFromEveryCaretPlace(queuesPeriod("honours list's From", CManageQueuesDlg::FromDate));
        typeddates::checkTypingFromEveryCaretPlace(queuesPeriod("honours list's To", CManageQueuesDlg::ToDate));
    }

    std::unique_ptr<CManageQueuesDlg> list;
};

TEST_F(TypedHebrewDatesTest, AnHonourKeepsTheDayTypedOrTheFieldRefusesItInEnglish)
{
    LoadLanguageFile(program.file("Languages/English.xml"));
    typeddates::checkEveryTypedDate(aliyah());
}

TEST_F(TypedHebrewDatesTest, AnHonourKeepsTheDayTypedOrTheFieldRefusesItInHebrew)
{
    useHebrew();
    typeddates::checkEveryTypedDate(aliyah());
}

// The honour's date corrected in the field that shows it, by every way the
// office corrects one: the day typed is stored, or the field says why not.
TEST_F(TypedHebrewDatesTest, ACorrectedHonourDateIsTheDayTypedInHebrew)
{
    useHebrew();
    typeddates::checkEveryFilledDate(aliyah());
}

// Keys typed after a click anywhere in a date field that shows a day: one
// digit corrected where it stands, a part typed whole or selected and typed
// over, a whole day in each form people type one. The honour is stored on the
// day meant, and the honours list's period takes it.
TEST_F(TypedHebrewDatesTest, KeysTypedFromAnyPlaceInADateAreTheDayMeantInEnglish)
{
    LoadLanguageFile(program.file("Languages/English.xml"));
    checkEveryDateField();
}

TEST_F(TypedHebrewDatesTest, KeysTypedFromAnyPlaceInADateAreTheDayMeantInHebrew)
{
    useHebrew();
    checkEveryDateField();
}

TEST_F(TypedHebrewDatesTest, EveryAddWithoutADateSaysSoAgainInHebrew)
{
    useHebrew();
    typeddates::checkSaveAfterTheRefusalHasGone(aliyah());
}

// A date refused in either field, then the focus through the other field
// and out: the refused text stays, and Add says so again.
TEST_F(TypedHebrewDatesTest, ARefusedDateStaysRefusedPastTheOtherFieldInHebrew)
{
    useHebrew();
    typeddates::checkRefusedTextsThroughTheOtherField(aliyah());
}

TEST_F(TypedHebrewDatesTest, ThePickerPastARefusedTextIsTheDayStoredInHebrew)
{
    useHebrew();
    typeddates::checkPickerPastARefusedText(aliyah());
}

TEST_F(TypedHebrewDatesTest, ADateSetByAScreenReaderIsTheDayStoredInHebrew)
{
    useHebrew();
    typeddates::checkDateSetByAScreenReader(aliyah());
}

// The member's number set whole by a screen reader, the focus never in the
// field: Add takes the member the field shows, as it takes one typed.
TEST_F(TypedHebrewDatesTest, AnHonourTakesAMemberSetByAScreenReaderInHebrew)
{
    useHebrew();
    for (typeddates::Reader reader : {typeddates::Reader::EditableText, typeddates::Reader::Value}) {
        typeddates::DateWindow w = aliyah();
        w.forget();
        w.open([&](Dialog& dialog) {
            qobject_cast<QComboBox*>(dialog.item(CAddAliaDlg::Minyan))->setCurrentIndex(1);
            typeddates::setByAScreenReader(
                qobject_cast<QLineEdit*>(dialog.item(CAddAliaDlg::MemberIdEdit)), reader, QStringLiteral("1"));
            dialog.pressButton(w.save);
            EXPECT_EQ(memberballoons::at(dialog, CAddAliaDlg::MemberIdEdit), QString());
        });
        EXPECT_EQ(QStringList(column("select member_id from aliot").values()), QStringList {"1"});
    }
}

// Both fields emptied: no date at all, and Add says so at the civil field.
TEST_F(TypedHebrewDatesTest, AnHonourWithNoDateAtAllIsRefusedWithAWordInHebrew)
{
    useHebrew();
    typeddates::DateWindow w = aliyah();
    w.open([&](Dialog& dialog) {
        w.fillTheRest(dialog);
        typeddates::typeAndLeave(dialog, w.hebrew, QString());
        for (int press = 0; press < 2; ++press) {
            memberballoons::closeAll();
            dialog.pressButton(w.save);
            EXPECT_EQ(memberballoons::on(dialog.item(w.civil)), Translate("Global", "NO_DATE_CHOSEN"));
        }
    });
    EXPECT_EQ(w.stored(), QString());
}

// An honour another tool stored with a date that is no day: its entry,
// opened with Update, shows no day rather than another one, and Save & Close
// asks for a day instead of storing the one it happened to show.
TEST_F(TypedHebrewDatesTest, AnEditedHonourWhoseStoredDateIsNoDayAsksForADayInHebrew)
{
    useHebrew();
    run("insert into aliot (id, member_id, type, date, MinyanId) values(1, 1, 0, '2010-13-40', 5)");
    typeddates::DateWindow w = aliyah();
    list->pressButton(CManageQueuesDlg::AllDates);
    ASSERT_EQ(list->grid()->GetRowCount(), 2);
    list->grid()->SetFocusCell(1, 0);
    list->grid()->SetSelectedRange(1, 0, 1, 1);
    emit list->grid()->cellSelectionChanged(1, 0);
    w.open = [this](const std::function<void(Dialog&)>& steps) {
        typeddates::inModal([this] { list->pressButton(CManageQueuesDlg::Update); }, steps);
    };
    w.save = IDOK;
    typeddates::checkUnreadableStoredDateAsksForADay(w, QStringLiteral("2010-13-40"));
}

} // namespace
