// Dates typed into the members window (birth, wedding and the partner's
// birth) and into a personal date: the row is saved with the day meant, or
// the field refuses the text with a balloon, keeps it, and the save waits,
// saying why at each press.
#include "MemberBalloons.h"
#include "MembersFixture.h"
#include "../common/ClippedText.h"
#include "../common/TypedDates.h"

#include "calendar/CivilDateFormat.h"
#include "members/CAddPrefDlg.h"
#include "members/CMembersDlg.h"
#include "members/CMemberPreferencesDlg.h"
#include "ui/CEditDate.h"

#include <QApplication>
#include <QLineEdit>

namespace {

class TypedHebrewDatesTest : public MembersFixture {
protected:
    void TearDown() override
    {
        memberballoons::closeAll();
        preferences.reset();
        MembersFixture::TearDown();
    }
    static void leave(Dialog& dialog, int id, const QString& text)
    {
        auto* edit = qobject_cast<QLineEdit*>(dialog.item(id));
        edit->setText(text);
        emit edit->editingFinished();
    }
    QString cell(const QString& sql) { return column(sql).values().value(0); }

    // A new member saved with one of the members window's dates typed.
    typeddates::DateWindow member(const char* name, int civil, int hebrew, const char* storedColumn)
    {
        typeddates::DateWindow w;
        w.name = name;
        w.open = [this](const std::function<void(Dialog&)>& steps) {
            CMembersDlg dialog(nullptr, &app->database);
            dialog.Create();
            steps(dialog);
            memberballoons::closeAll();
        };
        w.civil = civil;
        w.hebrew = hebrew;
        w.picker = civil == CMembersDlg::BirthCivil ? CMembersDlg::BirthPick
            : civil == CMembersDlg::WeddingCivil    ? CMembersDlg::WeddingPick
                                                    : 0;
        w.fillTheRest = [](Dialog& dialog) {
            typeddates::typeAndLeave(dialog, CMembersDlg::FirstName, QStringLiteral("Dina"));
            typeddates::typeAndLeave(dialog, CMembersDlg::LastName, QStringLiteral("Levi"));
        };
        w.save = w.saveAndStay = CMembersDlg::Save; // the window stays open on the member saved
        w.stored = [this, storedColumn] {
            return cell(QStringLiteral("select %1 from members where lname='Levi'").arg(QLatin1String(storedColumn)));
        };
        w.forget = [this] { run("delete from members"); };
        return w;
    }
    // A member stored with her birth and wedding dates, opened again.
    typeddates::DateWindow editedMember(const char* name = "a stored member's birth date",
        int civil = CMembersDlg::BirthCivil, int hebrew = CMembersDlg::BirthHebrew, const char* storedColumn = "birth")
    {
        const auto store = [this] {
            run("insert or replace into members (id, fname, lname, birth, wedding) values(5, 'Dina', 'Levi', "
                "'2000-01-01', '2020-06-01')");
        };
        store();
        typeddates::DateWindow w = member(name, civil, hebrew, storedColumn);
        w.forget = [this, store] {
            run("delete from members");
            store();
        };
        w.open = [this](const std::function<void(Dialog&)>& steps) {
            CMembersDlg dialog(nullptr, &app->database);
            dialog.memberId = 5;
            dialog.Create();
            steps(dialog);
            memberballoons::closeAll();
        };
        w.fillTheRest = nullptr;
        return w;
    }
    // A personal date of a member, from the preferences window's Add.
    typeddates::DateWindow personalDate()
    {
        preferences = std::make_unique<CMemberPreferencesDlg>(nullptr, &app->database);
        preferences->Create();
        typeddates::DateWindow w;
        w.name = "personal date";
        w.open = [this](const std::function<void(Dialog&)>& steps) {
            typeddates::inModal([this] { preferences->pressButton(CMemberPreferencesDlg::Add); }, steps);
        };
        w.civil = CAddPrefDlg::CivilDateEdit;
        w.hebrew = CAddPrefDlg::HebrewDateEdit;
        w.picker = CAddPrefDlg::PickDate;
        w.fillTheRest = [](Dialog& dialog) {
            typeddates::typeAndLeave(dialog, CAddPrefDlg::MemberIdEdit, QStringLiteral("1"));
        };
        w.stored = [this] { return cell("select date from member_prefs"); };
        w.forget = [this] {
            run("delete from member_prefs");
            run("insert or replace into members (id, fname, lname) values(1, 'Avraham', 'Cohen')");
        };
        return w;
    }
    std::vector<typeddates::DateWindow> everyWindow()
    {
        return {member("birth date", CMembersDlg::BirthCivil, CMembersDlg::BirthHebrew, "birth"),
            member("wedding date", CMembersDlg::WeddingCivil, CMembersDlg::WeddingHebrew, "wedding"),
            member("partner's birth date", CMembersDlg::PartnerBirth, 0, "partner_birth"), personalDate()};
    }

    std::unique_ptr<CMemberPreferencesDlg> preferences;
};

TEST_F(TypedHebrewDatesTest, TheMemberKeepsTheBirthDayTypedOrTheFieldRefusesItInEnglish)
{
    LoadLanguageFile(program.file("Languages/English.xml"));
    typeddates::checkEveryTypedDate(member("birth date", CMembersDlg::BirthCivil, CMembersDlg::BirthHebrew, "birth"));
}

TEST_F(TypedHebrewDatesTest, TheMemberKeepsTheBirthDayTypedOrTheFieldRefusesItInHebrew)
{
    useHebrew();
    typeddates::checkEveryTypedDate(member("birth date", CMembersDlg::BirthCivil, CMembersDlg::BirthHebrew, "birth"));
}

TEST_F(TypedHebrewDatesTest, TheMemberKeepsTheOtherDaysTypedOrTheFieldRefusesThemInHebrew)
{
    useHebrew();
    typeddates::checkEveryTypedDate(member("wedding date", CMembersDlg::WeddingCivil, CMembersDlg::WeddingHebrew, "wedding"));
    typeddates::checkEveryTypedDate(member("partner's birth date", CMembersDlg::PartnerBirth, 0, "partner_birth"));
}

TEST_F(TypedHebrewDatesTest, APersonalDateTakesTheDayTypedOrRefusesItInEnglish)
{
    LoadLanguageFile(program.file("Languages/English.xml"));
    typeddates::checkEveryTypedDate(personalDate());
}

TEST_F(TypedHebrewDatesTest, APersonalDateTakesTheDayTypedOrRefusesItInHebrew)
{
    useHebrew();
    typeddates::checkEveryTypedDate(personalDate());
}

TEST_F(TypedHebrewDatesTest, EverySaveWithoutADateSaysSoAgainInHebrew)
{
    useHebrew();
    for (const typeddates::DateWindow& w : everyWindow())
        typeddates::checkSaveAfterTheRefusalHasGone(w);
}

// A civil date refused, then the focus through the Hebrew field and out:
// the refused text stays, and the save says so again.
TEST_F(TypedHebrewDatesTest, ARefusedCivilDateStaysRefusedPastTheHebrewFieldInHebrew)
{
    useHebrew();
    for (const typeddates::DateWindow& w : everyWindow()) {
        w.forget();
        typeddates::checkRefusedCivilThroughTheOtherField(w);
    }
    typeddates::checkRefusedCivilThroughTheOtherField(editedMember());
}

// A Hebrew date refused, then the focus through the civil field and out: the
// refused text stays (neither wiped nor replaced by the day held before), and
// Save says so again, for a new member and a stored one.
TEST_F(TypedHebrewDatesTest, ARefusedDateStaysRefusedPastTheOtherField)
{
    for (const bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        if (hebrew)
            useHebrew();
        else
            LoadLanguageFile(program.file("Languages/English.xml"));
        for (const typeddates::DateWindow& w : everyWindow()) {
            w.forget();
            typeddates::checkRefusedTextsThroughTheOtherField(w);
        }
        typeddates::checkRefusedTextsThroughTheOtherField(editedMember());
        typeddates::checkRefusedTextsThroughTheOtherField(editedMember(
            "a stored member's wedding date", CMembersDlg::WeddingCivil, CMembersDlg::WeddingHebrew, "wedding"));
    }
}

TEST_F(TypedHebrewDatesTest, ThePickerPastARefusedTextIsTheDayStoredInHebrew)
{
    useHebrew();
    for (const typeddates::DateWindow& w : everyWindow())
        typeddates::checkPickerPastARefusedText(w);
    typeddates::checkPickerPastARefusedText(editedMember());
}

TEST_F(TypedHebrewDatesTest, ADateSetByAScreenReaderIsTheDayStoredInHebrew)
{
    useHebrew();
    for (const typeddates::DateWindow& w : everyWindow())
        typeddates::checkDateSetByAScreenReader(w);
}

// A birth date corrected in the field that shows it, by every way the
// office corrects one: the day typed is stored, or the field says why not.
TEST_F(TypedHebrewDatesTest, ACorrectedBirthDateIsTheDayTypedInHebrew)
{
    useHebrew();
    typeddates::checkEveryFilledDate(member("birth date", CMembersDlg::BirthCivil, CMembersDlg::BirthHebrew, "birth"));
}

// Keys typed after a click anywhere in a date field that shows a day: one
// digit corrected where it stands, a part typed whole or selected and typed
// over, a whole day in each form people type one. The member's birth,
// wedding and partner's birth dates and a personal date are stored as meant.
TEST_F(TypedHebrewDatesTest, KeysTypedFromAnyPlaceInADateAreTheDayMeantInEnglish)
{
    LoadLanguageFile(program.file("Languages/English.xml"));
    for (const typeddates::DateWindow& w : everyWindow())
        typeddates::checkTypingFromEveryCaretPlace(w);
}

TEST_F(TypedHebrewDatesTest, KeysTypedFromAnyPlaceInADateAreTheDayMeantInHebrew)
{
    useHebrew();
    for (const typeddates::DateWindow& w : everyWindow())
        typeddates::checkTypingFromEveryCaretPlace(w);
}

// A short year typed over the birth year after a click at the year's start,
// between its first two digits or between its last two, in the layouts of
// month first and of year first, in both languages: each row left by Tab,
// the separator where a part follows the year, a click into the Hebrew
// field, Save or Enter, and the member saved with the year meant.
TEST_F(TypedHebrewDatesTest, AShortYearTypedOverTheBirthYearIsThatYearInEveryLayout)
{
    const auto shortYears = [](const DateLayout& layout, bool, const std::vector<typeddates::Leave>& ways) {
        return typeddates::shortYearCases(layout, ways);
    };
    for (const bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        else
            LoadLanguageFile(program.file("Languages/English.xml"));
        for (const int format : {10, 21}) {
            SCOPED_TRACE(std::string(hebrew ? "Hebrew, " : "English, ") + CivilDatePattern(format).toStdString());
            const testsupport::ScopedSeam dateFormat(CivilDateFormatCode, format);
            typeddates::checkTypingFromEveryCaretPlace(
                member("birth date", CMembersDlg::BirthCivil, CMembersDlg::BirthHebrew, "birth"), shortYears);
        }
    }
}

TEST_F(TypedHebrewDatesTest, ACorrectedPartnersBirthDateIsTheDayTypedInEnglish)
{
    LoadLanguageFile(program.file("Languages/English.xml"));
    typeddates::checkEveryFilledDate(member("partner's birth date", CMembersDlg::PartnerBirth, 0, "partner_birth"));
}

// A text without a digit of the mask's, pasted over a stored member's date:
// it stays in the field past the Hebrew field, Save refuses it at each
// press, and the stored date stays.
TEST_F(TypedHebrewDatesTest, ARefusedPasteOverAStoredDateStaysAndIsNotStoredAsNoDateInHebrew)
{
    useHebrew();
    const QString pasted[] = {QStringLiteral("August"), QString::fromUtf16(u"ט\"ו באב תשפ\"ה"),
        QString::fromUtf16(u"١٥/٠٨/٢٠٢٥")};
    const struct {
        int civil, hebrew;
        const char* column;
    } fields[] = {{CMembersDlg::BirthCivil, CMembersDlg::BirthHebrew, "birth"},
        {CMembersDlg::WeddingCivil, CMembersDlg::WeddingHebrew, "wedding"},
        {CMembersDlg::PartnerBirth, 0, "partner_birth"}};
    for (const auto& f : fields)
        for (const QString& text : pasted) {
            SCOPED_TRACE(std::string(f.column) + ": " + text.toStdString());
            typeddates::DateWindow w = editedMember("a stored member", f.civil, f.hebrew, f.column);
            run("update members set partner_birth='1999-09-09' where id=5");
            const QString before = w.stored();
            w.open([&](Dialog& dialog) {
                typeddates::pasteAndLeave(dialog, f.civil, text);
                if (f.hebrew)
                    typeddates::enterAndLeave(dialog, f.hebrew);
                EXPECT_EQ(dialog.GetDlgItemText(f.civil), text) << "kept for correcting";
                const QString refusal = dynamic_cast<CEditDate*>(dialog.item(f.civil))->RefusalText();
                for (int press = 0; press < 2; ++press) {
                    memberballoons::closeAll();
                    dialog.pressButton(CMembersDlg::Save);
                    EXPECT_EQ(memberballoons::at(dialog, f.civil), refusal) << "press " << press;
                }
            });
            EXPECT_EQ(w.stored(), before) << "the stored date stays";
        }
}

// A stored date the window shows but would not take typed (the year 24,
// kept as written) is kept on Save without being read again; a stored text
// the window cannot show at all is kept while its field is not changed, and
// replaced by the day typed once it is.
TEST_F(TypedHebrewDatesTest, AStoredDateTheWindowShowsOrCannotShowIsKeptOnSaveInHebrew)
{
    useHebrew();
    const QString stored[] = {QStringLiteral("0024-05-05"), QStringLiteral("2010-13-40")};
    for (const char* column : {"birth", "wedding", "partner_birth"})
        for (const QString& text : stored) {
            SCOPED_TRACE(std::string(column) + " " + text.toStdString());
            run(QStringLiteral("insert or replace into members (id, fname, lname, %1) values(5, 'Dina', 'Levi', '%2')")
                    .arg(QLatin1String(column), text));
            const auto cellOf = [&] {
                return cell(QStringLiteral("select %1 from members where id=5").arg(QLatin1String(column)));
            };
            for (const bool withAnotherChange : {false, true}) {
                CMembersDlg dialog(nullptr, &app->database);
                dialog.memberId = 5;
                dialog.Create();
                if (withAnotherChange)
                    typeddates::typeAndLeave(dialog, CMembersDlg::FirstName, QStringLiteral("Dinah"));
                memberballoons::closeAll();
                dialog.pressButton(CMembersDlg::Save);
                EXPECT_EQ(memberballoons::at(dialog, CMembersDlg::BirthCivil), QString());
                EXPECT_EQ(cellOf(), text) << (withAnotherChange ? "with the name changed" : "unchanged");
            }
            CMembersDlg dialog(nullptr, &app->database);
            dialog.memberId = 5;
            dialog.Create();
            const int civil = QLatin1String(column) == QLatin1String("birth") ? CMembersDlg::BirthCivil
                : QLatin1String(column) == QLatin1String("wedding")           ? CMembersDlg::WeddingCivil
                                                                              : CMembersDlg::PartnerBirth;
            typeddates::typeAndLeave(dialog, civil, QStringLiteral("13/04/2025"));
            dialog.pressButton(CMembersDlg::Save);
            EXPECT_EQ(cellOf(), QStringLiteral("2025-04-13")) << "the day typed";
        }
}

// OK with no member chosen says so at the member's field, each time, and
// saves nothing.
TEST_F(TypedHebrewDatesTest, APersonalDateWithoutAMemberSaysSo)
{
    for (const bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        if (hebrew)
            useHebrew();
        else
            LoadLanguageFile(program.file("Languages/English.xml"));
        typeddates::DateWindow w = personalDate();
        w.forget();
        w.open([&](Dialog& dialog) {
            typeddates::typeAndLeave(dialog, w.civil, QStringLiteral("13/04/2025"));
            for (int press = 0; press < 2; ++press) {
                memberballoons::closeAll();
                dialog.pressButton(IDOK);
                EXPECT_FALSE(dialog.isEnded());
                EXPECT_EQ(
                    memberballoons::at(dialog, CAddPrefDlg::MemberIdEdit), Translate("Global", "NO_MEMBER_CHOSEN"));
            }
        });
        EXPECT_EQ(w.stored(), QString());
    }
}

// The member's number set whole by a screen reader, the focus never in the
// field: OK takes the member the field shows, as it takes one typed.
TEST_F(TypedHebrewDatesTest, APersonalDateTakesAMemberSetByAScreenReaderInHebrew)
{
    useHebrew();
    for (typeddates::Reader reader : {typeddates::Reader::EditableText, typeddates::Reader::Value}) {
        typeddates::DateWindow w = personalDate();
        w.forget();
        w.open([&](Dialog& dialog) {
            typeddates::typeAndLeave(dialog, w.civil, QStringLiteral("13/04/2025"));
            typeddates::setByAScreenReader(
                qobject_cast<QLineEdit*>(dialog.item(CAddPrefDlg::MemberIdEdit)), reader, QStringLiteral("1"));
            dialog.pressButton(IDOK);
            EXPECT_EQ(memberballoons::at(dialog, CAddPrefDlg::MemberIdEdit), QString());
            EXPECT_TRUE(dialog.isEnded());
        });
        EXPECT_EQ(cell("select member_id || ' ' || date from member_prefs"), QStringLiteral("1 2025-04-13"));
    }
}

// A number that names no member, however it came, chooses no member: OK
// says so at the field, with the number, rather than saving the member held
// before.
TEST_F(TypedHebrewDatesTest, APersonalDateRefusesANumberOfNoMemberInHebrew)
{
    useHebrew();
    typeddates::DateWindow w = personalDate();
    w.forget();
    w.open([&](Dialog& dialog) {
        w.fillTheRest(dialog);
        typeddates::typeAndLeave(dialog, w.civil, QStringLiteral("13/04/2025"));
        typeddates::setByAScreenReader(
            qobject_cast<QLineEdit*>(dialog.item(CAddPrefDlg::MemberIdEdit)), typeddates::Reader::Value, "99");
        memberballoons::closeAll();
        dialog.pressButton(IDOK);
        EXPECT_FALSE(dialog.isEnded());
        EXPECT_EQ(memberballoons::at(dialog, CAddPrefDlg::MemberIdEdit),
            Translate("Global", "NO_SUCH_MEMBER_NUMBER").arg(99));
        EXPECT_EQ(dialog.GetDlgItemText(CAddPrefDlg::MemberIdEdit), QStringLiteral("99"));
    });
    EXPECT_EQ(w.stored(), QString());
}

// A personal date with no date at all: OK says so at the civil field.
TEST_F(TypedHebrewDatesTest, APersonalDateWithNoDateAtAllIsRefusedWithAWordInHebrew)
{
    useHebrew();
    typeddates::DateWindow w = personalDate();
    w.forget();
    w.open([&](Dialog& dialog) {
        w.fillTheRest(dialog);
        for (int press = 0; press < 2; ++press) {
            memberballoons::closeAll();
            dialog.pressButton(IDOK);
            EXPECT_EQ(memberballoons::at(dialog, w.civil), Translate("Global", "NO_DATE_CHOSEN"));
        }
    });
    EXPECT_EQ(w.stored(), QString());
}

// In English a Hebrew date is long ("11th in Teveth, year 5741"): the birth,
// bar mitzvah and wedding fields show it whole, the day included.
TEST_F(TypedHebrewDatesTest, InEnglishTheHebrewDateFieldsShowTheWholeDate)
{
    CMembersDlg dialog(nullptr, &app->database);
    dialog.Create();
    dialog.show();
    leave(dialog, CMembersDlg::BirthHebrew, QStringLiteral("11th in Teveth, year 5741"));
    leave(dialog, CMembersDlg::WeddingHebrew, QStringLiteral("22nd in Heshvan, year 5766"));
    QApplication::processEvents();
    EXPECT_EQ(dialog.GetDlgItemText(CMembersDlg::BirthHebrew), QStringLiteral("11th in Teveth, year 5741"));
    EXPECT_EQ(dialog.GetDlgItemText(CMembersDlg::MitzvaHebrew), QStringLiteral("11th in Teveth, year 5754"));
    for (int id : {CMembersDlg::BirthHebrew, CMembersDlg::MitzvaHebrew, CMembersDlg::WeddingHebrew})
        EXPECT_EQ(FindCutLineEditText(qobject_cast<QLineEdit*>(dialog.item(id))), QString());
}

} // namespace
