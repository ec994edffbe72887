// The spouse's number in the members window, saved as the office saves it:
// whatever roads the links take, a couple is linked on both sides or not at
// all, a spouse linked to another member is taken from him only when the
// user says so (the question names him, and the card's member by the name
// typed on the card), and a card never clears a link or a married mark
// another card made.
#include "MemberBalloons.h"
#include "MembersFixture.h"
#include "../common/TypedDates.h"

#include "members/CMembersDlg.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

class SpouseLinksTest : public MembersFixture {
protected:
    void TearDown() override
    {
        memberballoons::closeAll();
        Dialog::clearPreAnswers();
        MembersFixture::TearDown();
    }
    // Avraham and Sarah, a couple; Rivka, free; Yaakov and Leah, a couple;
    // Dina, whose husband was deleted in a file that kept her link to him.
    void family()
    {
        run("delete from members where id>0");
        run("insert into members (id, fname, lname, sex, married, partner_id, deleted) values"
            "(1, 'Avraham', 'Cohen', 0, 1, 2, 0), (2, 'Sarah', 'Cohen', 1, 1, 1, 0), (3, 'Rivka', 'Levi', 1, 0, null, 0),"
            "(4, 'Yaakov', 'Levi', 0, 1, 5, 0), (5, 'Leah', 'Levi', 1, 1, 4, 0), (6, 'Dina', 'Katz', 1, 1, 7, 0),"
            "(7, 'Gone', 'Katz', 0, 1, 6, 1)");
    }
    // Every member's partner and married mark, "id:partner/married"; the
    // member of the card is "me", and a partner not linked "-".
    QString links(int me)
    {
        QStringList all;
        SQLite::Table rows = db->QueryTable("select id, ifnull(partner_id, -1), married from members where id>0 and "
                                            "deleted=0 order by id");
        const auto name = [me](const QString& id) {
            return id.toInt() <= 0 ? QStringLiteral("-") : id.toInt() == me ? QStringLiteral("me") : id;
        };
        for (bool more = rows.ResetRow(); more; more = rows.NextRow())
            all << name(rows.Value(0)) + u':' + name(rows.Value(1)) + u'/' + rows.Value(2);
        return all.join(u' ');
    }
};

// The question that names the member the spouse is taken from, and the
// member of the open card by the name typed on it.
QString askedAboutSarah(const QString& cardName)
{
    return Translate("Members", "PARTNER_OF_ANOTHER_MEMBER").arg("2", "Sarah Cohen", "1", "Avraham Cohen", cardName);
}

TEST_F(SpouseLinksTest, ACoupleIsLinkedOnBothSidesOrNotAtAll)
{
    using D = CMembersDlg;
    constexpr int None = 0;
    struct Step {
        const char* number; // typed into the spouse's number
        int asked; // the answer given to the question, None when none is asked
        const char* links; // after Save
    };
    const struct {
        const char* what;
        int card; // the member whose card is open, -1 for a new member
        Step first, then;
    } roads[] = {
        {"new: a free member, then emptied", -1,
            {"3", None, "1:2/1 2:1/1 3:me/1 4:5/1 5:4/1 6:7/1 me:3/1"},
            {"", None, "1:2/1 2:1/1 3:-/0 4:5/1 5:4/1 6:7/1 me:-/1"}},
        {"new: a free member, then another's wife taken", -1,
            {"3", None, "1:2/1 2:1/1 3:me/1 4:5/1 5:4/1 6:7/1 me:3/1"},
            {"2", IDYES, "1:-/0 2:me/1 3:-/0 4:5/1 5:4/1 6:7/1 me:2/1"}},
        {"new: another's wife taken, then emptied", -1,
            {"2", IDYES, "1:-/0 2:me/1 3:-/0 4:5/1 5:4/1 6:7/1 me:2/1"},
            {"", None, "1:-/0 2:-/0 3:-/0 4:5/1 5:4/1 6:7/1 me:-/1"}},
        {"new: another's wife kept, then emptied", -1,
            {"2", IDNO, "1:2/1 2:1/1 3:-/0 4:5/1 5:4/1 6:7/1"},
            {"", None, "1:2/1 2:1/1 3:-/0 4:5/1 5:4/1 6:7/1 me:-/1"}},
        {"new: another's wife kept, then a free member", -1,
            {"2", IDNO, "1:2/1 2:1/1 3:-/0 4:5/1 5:4/1 6:7/1"},
            {"3", None, "1:2/1 2:1/1 3:me/1 4:5/1 5:4/1 6:7/1 me:3/1"}},
        {"existing: his own wife, then emptied", 4,
            {"5", None, "1:2/1 2:1/1 3:-/0 me:5/1 5:me/1 6:7/1"},
            {"", None, "1:2/1 2:1/1 3:-/0 me:-/1 5:-/0 6:7/1"}},
        {"existing: a free member, then his wife again", 4,
            {"3", None, "1:2/1 2:1/1 3:me/1 me:3/1 5:-/0 6:7/1"},
            {"5", None, "1:2/1 2:1/1 3:-/0 me:5/1 5:me/1 6:7/1"}},
        {"existing: another's wife taken, then a free member", 4,
            {"2", IDYES, "1:-/0 2:me/1 3:-/0 me:2/1 5:-/0 6:7/1"},
            {"3", None, "1:-/0 2:-/0 3:me/1 me:3/1 5:-/0 6:7/1"}},
        {"existing: one linked to a deleted member, then his wife again", 4,
            {"6", None, "1:2/1 2:1/1 3:-/0 me:6/1 5:-/0 6:me/1"},
            {"5", None, "1:2/1 2:1/1 3:-/0 me:5/1 5:me/1 6:-/0"}},
        {"existing: another's wife kept, then emptied", 4,
            {"2", IDNO, "1:2/1 2:1/1 3:-/0 me:5/1 5:me/1 6:7/1"},
            {"", None, "1:2/1 2:1/1 3:-/0 me:-/1 5:-/0 6:7/1"}},
    };
    for (const bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        for (const auto& road : roads) {
            SCOPED_TRACE(std::string(hebrew ? "Hebrew, " : "English, ") + road.what);
            family();
            auto d = std::make_unique<CMembersDlg>(nullptr, &app->database);
            d->memberId = road.card;
            d->Create();
            if (road.card < 0) {
                typeddates::typeAndLeave(*d, D::FirstName, QStringLiteral("Yosef"));
                typeddates::typeAndLeave(*d, D::LastName, QStringLiteral("Mizrachi"));
                qobject_cast<QCheckBox*>(d->item(D::Married))->click();
            }
            for (const Step& step : {road.first, road.then}) {
                SCOPED_TRACE(std::string("the spouse's number \"") + step.number + "\"");
                typeddates::typeAndLeave(*d, D::PartnerId, QString::fromLatin1(step.number));
                memberballoons::closeAll();
                Dialog::clearPreAnswers();
                // An answer is ready whether a question comes or not: one left over is none asked.
                Dialog::answerNextModal(step.asked == None ? IDNO : step.asked);
                d->pressButton(D::Save);
                EXPECT_EQ(Dialog::pendingPreAnswers(), step.asked == None ? 1 : 0) << "asked";
                if (step.asked != None)
                    EXPECT_EQ(Dialog::lastShownText(),
                        askedAboutSarah(road.card < 0 ? QStringLiteral("Yosef Mizrachi") : QStringLiteral("Yaakov Levi")));
                EXPECT_EQ(links(d->memberId).toStdString(), step.links);
                if (step.asked == IDNO) {
                    EXPECT_FALSE(d->saved) << "nothing saved";
                    EXPECT_EQ(d->focusWidget(), d->item(D::PartnerId)) << "taken to the number to correct it";
                    EXPECT_EQ(qobject_cast<QLineEdit*>(d->item(D::PartnerId))->selectedText(), "2");
                } else {
                    EXPECT_TRUE(d->saved);
                }
                d->saved = false;
            }
        }
    }
}

} // namespace
