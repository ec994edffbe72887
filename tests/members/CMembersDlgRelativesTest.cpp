// The relatives of the member record on a real file: the checks of linking
// by id, the partner's details, the searches, the quick add and the links.
#include "MemberBalloons.h"
#include "MembersFixture.h"
#include "../common/TypedDates.h"

#include "calendar/CivilDateFormat.h"
#include "members/CAddRelativeDlg.h"
#include "members/CMembersDlg.h"
#include "ui/CEditDate.h"

#include <QFile>
#include <QLineEdit>

namespace {

// Eight members are seeded so that each check has someone to fail on: 3 is the son of member 1, 7
// his guest, 4 is deleted, and 2 has a living and a deleted parent with typed names beside the
// links. Most tests open member 1 and compare fields, balloons and stored rows.
class CMembersDlgRelativesTest : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        run("insert into members (id, fname, lname, sex, deleted, birth, father_id, father_name, mother_id, "
            "mother_name, guestof_id) values"
            "(1, 'Avraham', 'Cohen', 0, 0, '', null, '', null, '', null),"
            "(2, 'Sarah', 'Levi', 1, 0, '1975-03-10', 5, 'Her father as typed', 4, 'Rivka as typed', null),"
            "(3, 'Yitzchak', 'Cohen', 0, 0, '', 1, '', null, '', null)," // the son of 1
            "(4, 'Gone', 'Away', 1, 1, '', null, '', null, '', null)," // deleted
            "(5, 'Moshe', 'Levi ', 0, 0, '', null, '', null, '', null),"
            "(6, 'Terach', 'Cohen', 0, 0, '', null, '', null, '', null),"
            "(7, 'Eliezer', 'Damesek', 0, 0, '', null, '', null, '', 1)," // the guest of 1
            "(8, 'Dina', 'Cohen', 1, 0, '', null, '', null, '', null)");
    }
    void TearDown() override
    {
        // Balloons are looked up by their field, so those still showing are closed before the next
        // test looks for its own.
        memberballoons::closeAll();
        MembersFixture::TearDown();
    }
    std::unique_ptr<CMembersDlg> open(int memberId = -1)
    {
        // The member id is set before Create, which loads that record. With -1 the dialog opens on
        // a new one.
        auto dialog = std::make_unique<CMembersDlg>(nullptr, &app->database);
        dialog->memberId = memberId;
        dialog->Create();
        return dialog;
    }
    // setText emits neither signal, so both are sent by hand in the order a user causes them:
    // first the edit, then leaving the field.
    static void type(CMembersDlg& dialog, int id, const QString& text)
    {
        auto* edit = qobject_cast<QLineEdit*>(dialog.item(id));
        edit->setText(text);
        emit edit->textEdited(text);
        emit edit->editingFinished();
    }
    // Joins the three fields that show one relative, so one comparison catches a leftover in any
    // of them. "||" means nothing is shown, and "6||Cohen Terach" a linked member with no typed
    // name.
    static QString fields(const CMembersDlg& d, int id, int name, int link)
    {
        return d.GetDlgItemText(id) + "|" + d.GetDlgItemText(name) + "|" + d.GetDlgItemText(link);
    }
};

// The text is looked up at the moment of the call, so a test in another language has to switch
// before it builds its table of expected balloons.
QString members(const char* key) { return Translate("Members", key); }

TEST_F(CMembersDlgRelativesTest, TheSettersCheckAndShowTheLink)
{
    using D = CMembersDlg;
    // The values index the ids table further down, so its rows must stay in this order.
    enum Setter { Father, Mother, Partner, GuestOf };
    // The outcomes differ by the reason. A forbidden relation empties the id, and for the father
    // the typed name as well, but a clash between father and mother keeps the name "Rachel". An id
    // that names no living member stays in its field beside the balloon. An id below 1 clears the
    // fields without a balloon.
    const struct {
        const char* what;
        int member; // the record open, -1 a new one
        Setter setter;
        int id;
        QList<std::pair<int, QString>> before; // fields typed before
        QString shown; // id|name|link afterwards
        QString balloon;
    } cases[] = {
        {"the member himself", 1, Father, 1, {{D::FatherName, "typed"}}, "||", members("INVALID_MEMBER_SAME")},
        {"his own son as father", 1, Father, 3, {{D::FatherName, "typed"}}, "||", members("INVALID_MEMBER_RELATION")},
        {"his own son as partner", 1, Partner, 3, {}, "||", members("INVALID_MEMBER_RELATION")},
        {"his own guest as host", 1, GuestOf, 7, {}, "||", members("INVALID_MEMBER_RELATION")},
        {"the father's id as mother keeps the fields", 1, Mother, 6, {{D::FatherId, "6"}, {D::MotherName, "Rachel"}},
            "|Rachel|", members("INVALID_MEMBER_RELATION")},
        {"the partner's id as father", 1, Father, 8, {{D::PartnerId, "8"}}, "||", members("INVALID_MEMBER_RELATION")},
        {"a deleted member", 1, Father, 4, {{D::FatherName, "typed"}}, "4||", "There is no member with the ID 4."},
        {"a missing member", 1, GuestOf, 99, {}, "99||", "There is no member with the ID 99."},
        {"an id below 1 unlinks", 1, Father, 0, {{D::FatherName, "typed"}}, "||", ""},
        {"a plain link", 1, Father, 6, {{D::FatherName, "typed"}}, "6||Cohen Terach", ""},
        {"a new member has no children to test", -1, Father, 3, {}, "3||Cohen Yitzchak", ""},
    };
    for (const auto& c : cases) {
        // A fresh dialog for each case keeps fields set by the one before from deciding the
        // checks, which compare the new id with the other relatives on screen.
        auto d = open(c.member);
        for (const auto& [field, text] : c.before)
            d->SetDlgItemText(field, text);
        d->modified = false;
        const int ids[][3] = {{D::FatherId, D::FatherName, D::FatherLink}, {D::MotherId, D::MotherName, D::MotherLink},
            {D::PartnerId, D::PartnerName, D::PartnerLink}, {D::GuestOfId, D::GuestOfName, D::GuestOfLink}};
        switch (c.setter) {
        case Father:
            d->SetFather(c.id);
            break;
        case Mother:
            d->SetMother(c.id);
            break;
        case Partner:
            d->SetPartner(c.id);
            break;
        case GuestOf:
            d->SetGuestOf(c.id);
            break;
        }
        const int* f = ids[c.setter];
        EXPECT_EQ(fields(*d, f[0], f[1], f[2]), c.shown) << c.what;
        // An empty string here means that no balloon is expected at the id field.
        EXPECT_EQ(memberballoons::at(*d, f[0]), c.balloon) << c.what;
        memberballoons::closeAll();
    }
}

TEST_F(CMembersDlgRelativesTest, AFormatThatTakesOtherArgumentsIsNotUsed)
{
    QFile odd(program.file("Languages/Odd.xml"));
    ASSERT_TRUE(odd.open(QIODevice::WriteOnly));
    // This entry takes a string where the id is a number. In a printf-style call %s would read 42
    // as a pointer, so the entry has to be passed over and the default English text used.
    odd.write("<?xml version='1.0' encoding='UTF-8'?><Language language='Odd' code='en' direction='ltr'>"
              "<Section name='Members'><Entry key='INVALID_MEMBER_ID'>No %s here</Entry></Section></Language>");
    // Closing writes out the buffered bytes, without which the loader could read an incomplete
    // file.
    odd.close();
    ASSERT_TRUE(LoadLanguageFile(odd.fileName()));
    auto d = open(1);
    d->SetFather(42);
    EXPECT_EQ(memberballoons::at(*d, CMembersDlg::FatherId), "There is no member with the ID 42.");
}

TEST_F(CMembersDlgRelativesTest, AFatherDeletedSinceIsToldOnLoading)
{
    // The name is emptied too, so that the "6||" expected below shows the id kept with neither a
    // typed name nor a link text.
    run("update members set father_id=6, father_name='' where id=1");
    run("update members set deleted=1 where id=6");
    auto d = open(1);
    EXPECT_EQ(fields(*d, CMembersDlg::FatherId, CMembersDlg::FatherName, CMembersDlg::FatherLink), "6||");
    EXPECT_EQ(memberballoons::at(*d, CMembersDlg::FatherId), "There is no member with the ID 6.");
    // Telling about the lost father is part of loading and not an edit, so the record must not ask
    // to be saved.
    EXPECT_FALSE(d->modified);
}

TEST_F(CMembersDlgRelativesTest, ThePartnerBringsHerParentsAndBirthDate)
{
    auto d = open(1);
    d->SetPartner(2);
    EXPECT_EQ(fields(*d, CMembersDlg::PartnerId, CMembersDlg::PartnerName, CMembersDlg::PartnerLink), "2||Levi Sarah");
    // Her father is linked to member 5, whose last name is stored as "Levi " with a blank at the
    // end. The name is put together from his record, first name first and trimmed, and replaces
    // the typed text.
    EXPECT_EQ(d->GetDlgItemText(CMembersDlg::PartnerFatherName), "Moshe Levi") << "a linked father by his name now";
    // Her mother is linked to member 4, who is deleted, so the text typed in her own record is
    // used instead.
    EXPECT_EQ(d->GetDlgItemText(CMembersDlg::PartnerMotherName), "Rivka as typed") << "a deleted mother as typed";
    auto* birth = dynamic_cast<CEditDate*>(d->item(CMembersDlg::PartnerBirth));
    CivilDate shown;
    birth->GetDate(shown.day, shown.month, shown.year);
    // The stored text 1975-03-10 runs year, month, day, while CivilDate takes day, month, year.
    EXPECT_EQ(shown, CivilDate(10, 3, 1975));
    EXPECT_EQ(birth->text(), FormatCivilDate(CivilDate(10, 3, 1975)));
    EXPECT_TRUE(d->modified);
    // Married and the wedding are the save's business.
    EXPECT_FALSE(d->IsDlgButtonChecked(CMembersDlg::Married));
}

TEST_F(CMembersDlgRelativesTest, TheSearchesSeekTheRightSex)
{
    // Four Cohens are seeded: 1, 3 and 6 are men and 8 is a woman. A search for women can give
    // only 8, and one for men or for anyone is expected to list Avraham, 1, first.
    const struct {
        const char* what;
        int button;
        bool male;
        int linked; // the first Cohen the picker lists for a new record
    } cases[] = {
        {"a man's partner is a woman", CMembersDlg::PartnerSearch, true, 8},
        {"a woman's partner is a man", CMembersDlg::PartnerSearch, false, 1},
        {"a father is a man", CMembersDlg::FatherSearch, false, 1},
        {"a mother is a woman", CMembersDlg::MotherSearch, false, 8},
        {"a host is anyone", CMembersDlg::GuestOfSearch, true, 1},
    };
    for (const auto& c : cases) {
        // The record is a new one, so no member is ruled out as the person himself or as a
        // relative already.
        auto d = open();
        d->CheckDlgButton(CMembersDlg::Male, c.male ? BST_CHECKED : BST_UNCHECKED);
        d->CheckDlgButton(CMembersDlg::Female, c.male ? BST_UNCHECKED : BST_CHECKED);
        // The answer also carries the text to search for; in lower case it still has to find
        // "Cohen".
        Dialog::answerNextModal(IDOK, "cohen");
        d->pressButton(c.button);
        // Each search button fills its own id field. The last branch stands for the host's search,
        // the one button left in the table.
        const int idField = c.button == CMembersDlg::PartnerSearch ? CMembersDlg::PartnerId
            : c.button == CMembersDlg::FatherSearch                ? CMembersDlg::FatherId
            : c.button == CMembersDlg::MotherSearch                ? CMembersDlg::MotherId
                                                                   : CMembersDlg::GuestOfId;
        EXPECT_EQ(d->GetDlgItemText(idField), QString::number(c.linked)) << c.what;
    }
}

TEST_F(CMembersDlgRelativesTest, TheQuickAddStoresATidyNameOfTheSoughtSex)
{
    {
        CAddRelativeDlg add(nullptr, db);
        // The sex is handed over before Create and is not asked for; the stored row below must
        // carry the same 1.
        add.sex = 1;
        add.Create();
        add.SetDlgItemText(CAddRelativeDlg::LastName, "  Bat   Sheva  ");
        add.SetDlgItemText(CAddRelativeDlg::FirstName, "");
        add.pressButton(IDOK);
        EXPECT_FALSE(add.isEnded()) << "both names are needed";
        // The complaint is shown at the OK button, not at the empty name field.
        EXPECT_EQ(memberballoons::at(add, IDOK), members("NO_FLNAME_ENTERED"));
        add.SetDlgItemText(CAddRelativeDlg::FirstName, "Leah");
        add.pressButton(IDOK);
        ASSERT_EQ(add.endResult(), IDOK);
        // "  Bat   Sheva  " is stored as "Bat Sheva": the outer blanks go and the three inner ones
        // become one.
        EXPECT_EQ(column(QStringLiteral("select lname || '|' || fname || '|' || sex from members where id=%1")
                             .arg(add.newMemberId)),
            QSet<QString> {"Bat Sheva|Leah|1"});
    }
    // From the record: the add button links the new member as the mother.
    auto d = open(1);
    // The answer fills last name and first name, parted by the bar. Both lose their outer blanks,
    // as the link text shows.
    Dialog::answerNextModal(IDOK, " Levi  | Leah");
    d->pressButton(CMembersDlg::AddMother);
    EXPECT_EQ(d->GetDlgItemText(CMembersDlg::MotherLink), "Levi Leah");
    // The id comes from the field the add button filled, so this also proves that the row stored
    // is the row linked.
    EXPECT_EQ(column("select sex from members where id=" + d->GetDlgItemText(CMembersDlg::MotherId)),
        QSet<QString> {"1"});
}

TEST_F(CMembersDlgRelativesTest, TypingANameUnlinksAndTheLinkOpensTheRelative)
{
    auto d = open(1);
    type(*d, CMembersDlg::FatherId, " 6 ");
    EXPECT_EQ(d->GetDlgItemText(CMembersDlg::FatherLink), "Cohen Terach");
    EXPECT_TRUE(d->modified);
    type(*d, CMembersDlg::FatherId, "");
    EXPECT_EQ(fields(*d, CMembersDlg::FatherId, CMembersDlg::FatherName, CMembersDlg::FatherLink), "||");
    type(*d, CMembersDlg::FatherId, "abc"); // no number: unlinked
    EXPECT_EQ(fields(*d, CMembersDlg::FatherId, CMembersDlg::FatherName, CMembersDlg::FatherLink), "||");

    type(*d, CMembersDlg::PartnerId, "8");
    // A typed name and a linked id exclude each other: the name stays, while the id and the link
    // text go.
    type(*d, CMembersDlg::PartnerName, "Someone else");
    EXPECT_EQ(
        fields(*d, CMembersDlg::PartnerId, CMembersDlg::PartnerName, CMembersDlg::PartnerLink), "|Someone else|");

    // Member 8 can be the mother now because typing the partner's name has just unlinked her;
    // still linked as partner, she would be refused.
    type(*d, CMembersDlg::MotherId, "8");
    // Following the link loads another member into the same dialog, so the unsaved edits bring up
    // the question first.
    Dialog::answerNextModal(IDNO); // leave the edits unsaved
    d->pressButton(CMembersDlg::MotherLink);
    EXPECT_EQ(d->memberId, 8);
    EXPECT_EQ(d->GetDlgItemText(CMembersDlg::FirstName), "Dina");
}

TEST_F(CMembersDlgRelativesTest, AnEmptyLinkDoesNothingAndANameAppearingMovesNoField)
{
    useHebrew();
    auto d = open(1);
    d->show();
    // The layout settles while events are handled; measured earlier, the widths would not be those
    // on screen.
    QCoreApplication::processEvents();
    const int names[] = {CMembersDlg::GuestOfName, CMembersDlg::FatherName, CMembersDlg::MotherName,
        CMembersDlg::PartnerName};
    auto widths = [&] {
        QList<int> shown;
        for (int id : names)
            shown << d->item(id)->width();
        return shown;
    };
    const QList<int> before = widths();

    // A click on the blank spot where no relative is linked.
    Dialog::answerNextModal(IDOK);
    d->pressButton(CMembersDlg::FatherLink);
    // The answer queued above must still be waiting, which proves that no box opened. It is then
    // cleared so that it cannot answer a later one.
    EXPECT_EQ(Dialog::pendingPreAnswers(), 1) << Dialog::lastShownText().toStdString();
    Dialog::clearPreAnswers();
    EXPECT_EQ(d->memberId, 1);

    // A name this long would push its neighbours aside if the link text could claim room from the
    // fields.
    run("update members set lname='Ben-Avraham-Yitzchak-Yaakov', fname='Mordechai-Menachem' where id=6");
    type(*d, CMembersDlg::FatherId, "6");
    QCoreApplication::processEvents();
    EXPECT_EQ(d->GetDlgItemText(CMembersDlg::FatherLink), "Ben-Avraham-Yitzchak-Yaakov Mordechai-Menachem");
    EXPECT_EQ(widths(), before);
}

// A relative's number typed, or set whole by a screen reader without the
// field ever being left: Save links it only after the checks the field makes
// as it is left, and a number refused is not stored. Typed, it was refused as
// the field was left; set by a reader, it is refused at Save, which then
// stores nothing until it is pressed again.
TEST_F(CMembersDlgRelativesTest, SaveChecksARelativeNumberHoweverItCame)
{
    // The switch comes before the table below, whose balloon texts are translated as it is built.
    useHebrew();
    using D = CMembersDlg;
    const struct {
        const char* what;
        int field;
        const char* number;
        QString balloon;
        const char* stored; // father, mother and partner as stored
    } cases[] = {
        {"a plain link", D::FatherId, "6", QString(), "6|||"},
        {"the member himself", D::FatherId, "1", members("INVALID_MEMBER_SAME"), "|||"},
        {"his own son", D::PartnerId, "3", members("INVALID_MEMBER_RELATION"), "|||"},
        {"the father's number as mother", D::MotherId, "6", members("INVALID_MEMBER_RELATION"), "6|||"},
    };
    enum class Way { Typed, ScreenReader };
    // Father, mother and partner, then the first name, each parted by a bar. A father 6 saved with
    // the new first name reads "6|||Avram".
    const auto stored = [this] {
        // -1 is stored for a relative not linked.
        return column("select ifnull(nullif(father_id, -1), '') || '|' || ifnull(nullif(mother_id, -1), '') || '|' "
                      "|| ifnull(nullif(partner_id, -1), '') || '|' || fname from members where id=1")
            .values()
            .value(0);
    };
    for (const auto& c : cases) {
        for (Way way : {Way::Typed, Way::ScreenReader}) {
            SCOPED_TRACE(std::string(c.what) + (way == Way::Typed ? ", typed" : ", set by a screen reader"));
            // The run before may have saved a father and the new first name, so member 1 is put
            // back first.
            run("update members set father_id=null, mother_id=null, partner_id=null, fname='Avraham' where id=1");
            auto d = open(1);
            if (c.field == D::MotherId) // the father linked first
                type(*d, D::FatherId, "6");
            // The changed first name tells whether a save took place: "Avram" is stored by one,
            // "Avraham" remains without one.
            d->SetDlgItemText(D::FirstName, "Avram");
            memberballoons::closeAll();
            auto* edit = qobject_cast<QLineEdit*>(d->item(c.field));
            if (way == Way::Typed)
                typeddates::typeAndLeave(*d, c.field, QString::fromLatin1(c.number));
            else
                typeddates::setByAScreenReader(edit, typeddates::Reader::Value, QString::fromLatin1(c.number));
            d->pressButton(D::Save);
            EXPECT_EQ(memberballoons::at(*d, c.field), c.balloon);
            // Set by a reader, the number was not checked before Save, so the first press refuses
            // it and stores nothing, not even the father already linked in the last case. The
            // second press finds the field cleared and saves the rest.
            if (way == Way::ScreenReader && !c.balloon.isEmpty()) {
                EXPECT_FALSE(d->saved) << "told before anything is stored";
                EXPECT_EQ(stored(), "|||Avraham");
                EXPECT_EQ(d->focusWidget(), edit);
                d->pressButton(D::Save); // the refused number is gone from the field
            }
            EXPECT_TRUE(d->saved);
            EXPECT_EQ(stored(), QString::fromLatin1(c.stored) + "Avram");
            memberballoons::closeAll();
        }
    }
}

// A relative's number that names no member (none has it, or the member was
// deleted since), however it came: Save says so at its field, in the
// window's language, takes the user there and stores nothing, as often as it
// is pressed; a member given that number later is nobody's relative. Emptied
// or corrected, the record is saved.
TEST_F(CMembersDlgRelativesTest, SaveRefusesARelativeNumberOfNoMember)
{
    using D = CMembersDlg;
    // LoadedDeleted needs no input: the number is already stored and refers to member 4, so Save
    // has to check a field the user has not touched.
    enum class Way { Typed, ScreenReader, LoadedDeleted };
    const struct {
        const char* what;
        Way way;
    } ways[] = {{"typed and left", Way::Typed}, {"set by a screen reader", Way::ScreenReader},
        {"a relative deleted since", Way::LoadedDeleted}};
    const int fields[] = {D::FatherId, D::MotherId, D::PartnerId};
    const auto stored = [this] {
        return column("select ifnull(nullif(father_id, -1), '') || '|' || ifnull(nullif(mother_id, -1), '') || '|' "
                      "|| ifnull(nullif(partner_id, -1), '') || '|' || fname from members where id=1")
            .values()
            .value(0);
    };
    // English comes first because the switch to Hebrew is not undone within the loop.
    for (const bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        for (const auto& w : ways) {
            for (const int field : fields) {
                SCOPED_TRACE(std::string(hebrew ? "Hebrew, " : "English, ") + w.what + ", field "
                    + std::to_string(field));
                run("update members set father_id=null, mother_id=null, partner_id=null, fname='Avraham' where id=1");
                const char* link = field == D::FatherId ? "father_id" : field == D::MotherId ? "mother_id" : "partner_id";
                if (w.way == Way::LoadedDeleted) // Gone (4) is deleted
                    run(QStringLiteral("update members set %1=4 where id=1").arg(link));
                // Taken after the link is written: for a deleted father this is "4|||Avraham", for
                // the other ways "|||Avraham". The refused saves must leave exactly this.
                const QString before = stored();
                const QString number = w.way == Way::LoadedDeleted ? "4" : "42";
                auto d = open(1);
                d->SetDlgItemText(D::FirstName, "Avram");
                auto* edit = qobject_cast<QLineEdit*>(d->item(field));
                if (w.way == Way::Typed)
                    typeddates::typeAndLeave(*d, field, number);
                else if (w.way == Way::ScreenReader)
                    typeddates::setByAScreenReader(edit, typeddates::Reader::Value, number);
                const QString said = Translate("Members", "NO_SUCH_RELATIVE_NUMBER").arg(number);
                // QString::arg changes nothing in a text without a place marker, so this makes
                // sure the expected message really names the number.
                ASSERT_TRUE(said.contains(number));
                // The second press shows that the first did not drop the number from the field,
                // which would let the record through. Closing the balloons in between means the
                // second one must be new.
                for (int press = 0; press < 2; ++press) {
                    memberballoons::closeAll();
                    d->pressButton(D::Save);
                    EXPECT_EQ(memberballoons::at(*d, field), said) << "press " << press;
                    EXPECT_EQ(d->focusWidget(), edit);
                    // The whole number is selected, so typing replaces it.
                    EXPECT_EQ(edit->selectedText(), number);
                    EXPECT_FALSE(d->saved);
                    EXPECT_EQ(stored(), before) << "nothing stored";
                }
                if (w.way != Way::LoadedDeleted) {
                    // Had a refused Save kept the number 42 as a link, this new member would now
                    // become a relative. The row is deleted again so that 42 names nobody in the
                    // next round. Member 4 exists already, so that way skips the step.
                    run("insert into members (id, fname, lname, sex) values (42, 'Later', 'Comer', 0)");
                    EXPECT_EQ(stored(), before) << "the member given the number later is nobody's relative";
                    run("delete from members where id=42");
                }
                // Emptied, the record is saved without that relative.
                typeddates::typeAndLeave(*d, field, QString());
                memberballoons::closeAll();
                d->pressButton(D::Save);
                EXPECT_EQ(memberballoons::at(*d, field), QString());
                EXPECT_TRUE(d->saved);
                // This holds for the deleted relative too: emptying the field removes the link to
                // 4 that was stored before.
                EXPECT_EQ(stored(), "|||Avram");
                memberballoons::closeAll();
            }
        }
    }
}

// A new member's record with a relative's number of no member is not
// inserted at all.
TEST_F(CMembersDlgRelativesTest, ANewMemberWithARelativeOfNoMemberIsNotInserted)
{
    // Counted before the dialog opens, so that a row inserted by the refused Save would show as
    // one more.
    const int before = column("select count(*) from members").values().value(0).toInt();
    auto d = open();
    d->SetDlgItemText(CMembersDlg::LastName, "Levi");
    d->SetDlgItemText(CMembersDlg::FirstName, "Leah");
    typeddates::setByAScreenReader(
        qobject_cast<QLineEdit*>(d->item(CMembersDlg::PartnerId)), typeddates::Reader::Value, "42");
    d->pressButton(CMembersDlg::Save);
    EXPECT_EQ(memberballoons::at(*d, CMembersDlg::PartnerId), members("NO_SUCH_RELATIVE_NUMBER").arg(42));
    EXPECT_EQ(column("select count(*) from members").values().value(0).toInt(), before);
    // With -1 kept, the dialog still treats the record as new.
    EXPECT_EQ(d->memberId, -1);
}

} // namespace
