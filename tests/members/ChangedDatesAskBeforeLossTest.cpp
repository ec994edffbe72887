// A date changed in the members window is never dropped without the
// question, however it came in: typed key by key into a date mask (which
// writes its own text) or set whole by a screen reader. Escape, Close and
// Previous ask "save the changes?"; Yes stores the new day, No keeps the day
// stored. A member only looked at asks nothing.
#include "MemberBalloons.h"
#include "MembersFixture.h"
#include "../common/TypedDates.h"

#include "members/CMembersDlg.h"
#include "ui/CEditDate.h"
#include "ui/TypedHebrewDate.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>

namespace {

class ChangedDatesAskBeforeLossTest : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        run("insert into members (id, fname, lname, phone) values(1, 'Avraham', 'Cohen', '')");
        run("insert into members (id, fname, lname, phone, birth, wedding, partner_birth) values(2, 'Dina', 'Levi', "
            "'02-5555555', '2000-01-01', '2020-06-01', '1999-02-02')");
    }
    void TearDown() override
    {
        memberballoons::closeAll();
        Dialog::clearPreAnswers();
        MembersFixture::TearDown();
    }
    // The window on Dina, as the members index opens it.
    std::unique_ptr<CMembersDlg> openOnDina()
    {
        auto dialog = std::make_unique<CMembersDlg>(nullptr, &app->database);
        dialog->memberId = 2;
        dialog->Create();
        return dialog;
    }
    QString stored(const char* name)
    {
        return column(QStringLiteral("select %1 from members where id=2").arg(QLatin1String(name))).values().value(0);
    }

    enum class Way { Escape, Close, Previous };
    static void leaveTheMember(CMembersDlg& dialog, Way way)
    {
        switch (way) {
        case Way::Escape: // the focus still in the field typed into
            QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key_Escape);
            break;
        case Way::Close:
            dialog.pressButton(IDCANCEL);
            break;
        case Way::Previous:
            dialog.pressButton(CMembersDlg::Back);
            break;
        }
    }
    static const char* nameOf(Way way)
    {
        return way == Way::Escape ? "Escape" : way == Way::Close ? "Close" : "Previous";
    }
    // Leaves Dina the way given after `change`, answering the question;
    // expects it asked, and the column then to hold `expected`.
    void expectAsked(const std::function<void(CMembersDlg&)>& change, Way way, int answer, const char* column,
        const QString& expected)
    {
        SCOPED_TRACE(std::string(nameOf(way)) + (answer == IDYES ? ", Yes" : ", No"));
        auto dialog = openOnDina();
        change(*dialog);
        Dialog::clearPreAnswers();
        Dialog::answerNextModal(answer);
        leaveTheMember(*dialog, way);
        EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "asked";
        EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "SAVE_PROMPT"));
        EXPECT_EQ(dialog->isEnded(), way != Way::Previous);
        if (way == Way::Previous)
            EXPECT_EQ(dialog->GetDlgItemText(CMembersDlg::FirstName), QStringLiteral("Avraham"));
        EXPECT_EQ(stored(column), expected);
        run("update members set birth='2000-01-01', wedding='2020-06-01', partner_birth='1999-02-02', "
            "phone='02-5555555' where id=2");
    }
    void checkEveryWayAndAnswer(const std::function<void(CMembersDlg&)>& change, const char* column,
        const QString& before, const QString& after)
    {
        for (Way way : {Way::Escape, Way::Close, Way::Previous}) {
            expectAsked(change, way, IDYES, column, after);
            expectAsked(change, way, IDNO, column, before);
        }
    }
};

struct DateField {
    int id;
    const char* column;
    const char* before;
};
const DateField dateFields[] = {{CMembersDlg::BirthCivil, "birth", "2000-01-01"},
    {CMembersDlg::WeddingCivil, "wedding", "2020-06-01"}, {CMembersDlg::PartnerBirth, "partner_birth", "1999-02-02"}};

TEST_F(ChangedDatesAskBeforeLossTest, ADateTypedIntoAMaskAsksBeforeItIsDroppedInHebrew)
{
    useHebrew();
    for (const DateField& field : dateFields) {
        SCOPED_TRACE(field.column);
        checkEveryWayAndAnswer(
            [&](CMembersDlg& dialog) { typeddates::typeKeys(dialog, field.id, QStringLiteral("13/04/2025")); },
            field.column, QLatin1String(field.before), QStringLiteral("2025-04-13"));
    }
}

TEST_F(ChangedDatesAskBeforeLossTest, ADateTypedIntoAMaskAsksBeforeItIsDroppedInEnglish)
{
    LoadLanguageFile(program.file("Languages/English.xml"));
    const DateField& birth = dateFields[0];
    checkEveryWayAndAnswer(
        [&](CMembersDlg& dialog) { typeddates::typeKeys(dialog, birth.id, QStringLiteral("13/04/2025")); },
        birth.column, QLatin1String(birth.before), QStringLiteral("2025-04-13"));
}

// A screen reader sets a field's text whole, through its editable text or
// its value, without the focus ever entering it.
TEST_F(ChangedDatesAskBeforeLossTest, ATextSetByAScreenReaderAsksBeforeItIsDroppedInHebrew)
{
    useHebrew();
    const auto byEditableText = [](CMembersDlg& dialog, int id, const QString& text) {
        auto* edit = qobject_cast<QLineEdit*>(dialog.item(id));
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(edit);
        ASSERT_NE(reader, nullptr);
        ASSERT_NE(reader->editableTextInterface(), nullptr);
        reader->editableTextInterface()->replaceText(0, int(edit->text().size()), text);
    };
    const auto byValue = [](CMembersDlg& dialog, int id, const QString& text) {
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(dialog.item(id));
        ASSERT_NE(reader, nullptr);
        reader->setText(QAccessible::Value, text);
    };
    for (const auto& set : {std::function(byEditableText), std::function(byValue)}) {
        checkEveryWayAndAnswer(
            [&](CMembersDlg& dialog) { set(dialog, CMembersDlg::BirthCivil, QStringLiteral("13/04/2025")); }, "birth",
            QStringLiteral("2000-01-01"), QStringLiteral("2025-04-13"));
        checkEveryWayAndAnswer(
            [&](CMembersDlg& dialog) { set(dialog, CMembersDlg::Phone, QStringLiteral("03-6666666")); }, "phone",
            QStringLiteral("02-5555555"), QStringLiteral("03-6666666"));
    }
}

// A date text the fields refuse is a change like any other: Escape, Close
// and Previous ask. Yes says the refusal at the field and stays with the
// text to be corrected; No leaves the member as stored. For a stored member
// and a new one.
TEST_F(ChangedDatesAskBeforeLossTest, ARefusedDateTextAsksBeforeItIsDroppedInHebrew)
{
    useHebrew();
    const struct {
        int id;
        const char* typed;
    } refused[] = {{CMembersDlg::BirthHebrew, "ז' אייר"}, {CMembersDlg::WeddingHebrew, "31 Iyar 5785"},
        {CMembersDlg::BirthCivil, "31/02/2026"}};
    const QString storedDates = QStringLiteral("2000-01-01|2020-06-01");
    for (const auto& r : refused) {
        for (const bool newMember : {false, true}) {
            for (Way way : {Way::Escape, Way::Close, Way::Previous}) {
                for (int answer : {IDYES, IDNO}) {
                    SCOPED_TRACE(std::string(r.typed) + (newMember ? ", a new member, " : ", Dina, ") + nameOf(way)
                        + (answer == IDYES ? ", Yes" : ", No"));
                    auto dialog = newMember ? std::make_unique<CMembersDlg>(nullptr, &app->database) : openOnDina();
                    if (newMember) {
                        dialog->Create();
                        typeddates::typeAndLeave(*dialog, CMembersDlg::FirstName, QStringLiteral("Dan"));
                        typeddates::typeAndLeave(*dialog, CMembersDlg::LastName, QStringLiteral("Katz"));
                    }
                    const QString shown = typeddates::typeKeys(*dialog, r.id, QString::fromUtf8(r.typed));
                    memberballoons::closeAll();
                    Dialog::clearPreAnswers();
                    Dialog::answerNextModal(answer);
                    leaveTheMember(*dialog, way);
                    EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "asked";
                    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "SAVE_PROMPT"));
                    if (answer == IDYES) {
                        EXPECT_FALSE(dialog->isEnded());
                        const auto* civil = dynamic_cast<const CEditDate*>(dialog->item(r.id));
                        EXPECT_EQ(memberballoons::at(*dialog, r.id),
                            civil ? civil->RefusalText() : HebrewDateRefusalText(shown));
                        EXPECT_EQ(dialog->GetDlgItemText(r.id), shown) << "kept for correcting";
                    } else {
                        EXPECT_EQ(dialog->isEnded(), way != Way::Previous);
                    }
                    EXPECT_EQ(stored("birth || '|' || wedding"), storedDates);
                    EXPECT_EQ(column("select count(*) from members where lname='Katz'").values().value(0), "0");
                    memberballoons::closeAll();
                }
            }
        }
    }
}

// The window's own filling of the fields, as it loads a member with every
// date, is no change: Previous, Next and Escape ask nothing.
TEST_F(ChangedDatesAskBeforeLossTest, AMemberOnlyLookedAtAsksNothingInHebrew)
{
    useHebrew();
    auto dialog = openOnDina();
    EXPECT_EQ(dialog->GetDlgItemText(CMembersDlg::FirstName), QStringLiteral("Dina"));
    Dialog::answerNextModal(IDCANCEL); // were it asked, the window would stay
    for (int button : {int(CMembersDlg::Back), int(CMembersDlg::Forward)})
        dialog->pressButton(button);
    EXPECT_EQ(dialog->GetDlgItemText(CMembersDlg::FirstName), QStringLiteral("Dina"));
    typeddates::enterAndLeave(*dialog, CMembersDlg::BirthCivil);
    typeddates::enterAndLeave(*dialog, CMembersDlg::BirthHebrew);
    leaveTheMember(*dialog, Way::Escape);
    EXPECT_TRUE(dialog->isEnded());
    EXPECT_EQ(Dialog::pendingPreAnswers(), 1) << "nothing asked";
}

} // namespace
