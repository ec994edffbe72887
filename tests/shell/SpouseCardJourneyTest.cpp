// A couple's two cards in the members window, reached from the main window
// as the office reaches it, in English and in Hebrew: a spouse made with "+"
// or linked by number, her birth typed on his card, each card saved in turn.
// A save writes to the spouse's row only what was changed on this card in
// this sitting, and gives her the birthday and anniversary rows that typing
// them on her own card gives; a card shows the spouse's birth as her own row
// holds it; and every value the card mirrors from or into another member's
// row (spouse, parents, host) reaches that row only when typed here.
#include "Journey.h"

#include "ClippedText.h"
#include "TypedDates.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/CivilDateFormat.h"
#include "calendar/LocalClock.h"
#include "members/CAddRelativeDlg.h"
#include "members/CMembersDlg.h"
#include "members/MemberRecord.h"
#include "members/PersonalDates.h"
#include "schedule/CDiaryDlg.h"
#include "schedule/CEventsReportDlg.h"

#include <QMap>

namespace {

using D = CMembersDlg;
using Row = QMap<QString, QString>;

class SpouseCardJourney : public JourneyTest {
protected:
    void TearDown() override
    {
        memberballoons::closeAll();
        LocalClock::setToday(QDate());
        JourneyTest::TearDown();
    }

    // Runs the steps in the members window opened with the main window's button.
    void inMembers(const std::function<void(D&)>& steps)
    {
        openThrough(*main, CVelmo2Dlg::Members, [&](Dialog& window) {
            auto* record = qobject_cast<D*>(&window);
            ASSERT_NE(record, nullptr);
            steps(*record);
            memberballoons::closeAll();
        });
    }
    // Another member's card, by his number typed in the card's number field.
    static void openCard(D& record, int id)
    {
        record.pressButton(D::New);
        type(record, D::MemberIdField, QString::number(id));
        ASSERT_EQ(record.memberId, id);
    }
    static void typeDate(D& record, int field, CivilDate day)
    {
        typeddates::typeAndLeave(record, field, FormatCivilDate(day));
    }
    static void save(D& record)
    {
        record.pressButton(D::Save);
        ASSERT_TRUE(record.saved) << memberballoons::at(record, D::Save).toStdString();
        ASSERT_FALSE(record.modified);
    }
    // A spouse made on the spot with "+".
    static int addSpouse(D& record, const QString& last, const QString& first)
    {
        openThrough(record, D::AddPartner, [&](Dialog& add) {
            type(add, CAddRelativeDlg::LastName, last);
            type(add, CAddRelativeDlg::FirstName, first);
            add.pressButton(IDOK);
        });
        return record.GetDlgItemText(D::PartnerId).toInt();
    }

    // Every column of a member's row but the picture (NULL read as empty).
    Row stored(int id)
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        Row row;
        SQLite::Table table = app->database.GetDatabase()->QueryTable(
            QStringLiteral("SELECT * FROM members WHERE id=%1").arg(id));
        if (!table.ResetRow())
            return row;
        for (int c = 0; c < table.GetColumnCount(); ++c)
            row[table.GetColumnNames().at(c)] = table.Value(c);
        row.remove(QStringLiteral("picture"));
        return row;
    }
    // The columns whose value the save changed, with their new value.
    static std::string changes(const Row& before, const Row& after)
    {
        Row changed;
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            if (before.value(it.key()) != it.value())
                changed[it.key()] = it.value();
        return text(changed);
    }
    static std::string text(const Row& row)
    {
        QStringList cells;
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            cells << it.key() + u'=' + it.value();
        return cells.join(QStringLiteral("; ")).toStdString();
    }
    static std::string text(const QStringList& lines) { return lines.join(QStringLiteral(" | ")).toStdString(); }
    // A member's birthday and anniversary rows: "pref date hebmonth/hebday".
    std::string personalDates(int id)
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        QStringList rows;
        SQLite::Table table = app->database.GetDatabase()->QueryTable(
            QStringLiteral("SELECT pref, date, hebmonth, hebday FROM member_prefs WHERE member_id=%1 AND pref<0 "
                           "ORDER BY pref DESC")
                .arg(id));
        for (bool more = table.ResetRow(); more; more = table.NextRow())
            rows << QStringLiteral("%1 %2 %3/%4").arg(table.Value(0), table.Value(1), table.Value(2), table.Value(3));
        return text(rows);
    }
    // The rows typing the date on the member's own card gives.
    static QString birthdayRow(CivilDate day) { return personalRow(PersonalDates::Birthday, day); }
    static QString anniversaryRow(CivilDate day) { return personalRow(PersonalDates::WeddingAnniversary, day); }
    static QString personalRow(qint64 pref, CivilDate day)
    {
        const HebrewDate hebrew = CivilToHebrew(day);
        return QStringLiteral("%1 %2 %3/%4")
            .arg(pref)
            .arg(MemberRecord::StoredDate(day))
            .arg(PersonalDates::EncodeRecurringMonth(hebrew))
            .arg(hebrew.day);
    }
    static QString mitzva(CivilDate birth, bool female)
    {
        return MemberRecord::StoredDate(HebrewToCivil(AddHebrewYears(CivilToHebrew(birth), female ? 12 : 13)));
    }
    // The card saved and both rows compared with what they were: only the
    // columns named changed, to the values named.
    void expectSaved(D& record, int a, const Row& aChanged, int b, const Row& bChanged, const char* what)
    {
        SCOPED_TRACE(what);
        const Row aBefore = stored(a), bBefore = stored(b);
        save(record);
        EXPECT_EQ(changes(aBefore, stored(a)), text(aChanged));
        EXPECT_EQ(changes(bBefore, stored(b)), text(bChanged));
    }
};

const CivilDate kHisBirth(14, 4, 1975);
const CivilDate kHisBirthCorrected(16, 4, 1975);
const CivilDate kHerBirth(2, 5, 1978);

// Her birth typed on his card reaches her row with her birthday row; her
// card then shows his birth as his row holds it, and a save of hers, plain
// or with a phone typed, leaves his row as it is: by "+" or by her number,
// and after his birth was corrected on his own card.
TEST_P(SpouseCardJourney, HerCardNeverWritesOverHisBirth)
{
    enum class Road { Plus, ByNumber };
    for (Road road : {Road::Plus, Road::ByNumber}) {
        SCOPED_TRACE(road == Road::Plus ? "spouse by +" : "spouse by her number");
        execute("DELETE FROM members WHERE id>0");
        execute("DELETE FROM member_prefs");
        inMembers([&](D& record) {
            int b = -1;
            if (road == Road::ByNumber) { // she was entered alone first
                type(record, D::LastName, "Levi");
                type(record, D::FirstName, "Sarah");
                record.pressButton(D::Female);
                save(record);
                b = record.memberId;
                record.pressButton(D::New);
            }
            type(record, D::LastName, "Cohen");
            type(record, D::FirstName, "Avraham");
            typeDate(record, D::BirthCivil, kHisBirth);
            if (road == Road::Plus)
                b = addSpouse(record, "Cohen", "Sarah");
            else
                type(record, D::PartnerId, QString::number(b));
            ASSERT_GT(b, 0);
            EXPECT_TRUE(dynamic_cast<CEditDate*>(record.item(D::PartnerBirth))->IsBlank()) << "she has no birth yet";
            typeDate(record, D::PartnerBirth, kHerBirth);
            const Row bBefore = stored(b);
            save(record);
            const int a = record.memberId;
            EXPECT_EQ(stored(a).value("birth"), MemberRecord::StoredDate(kHisBirth));
            EXPECT_EQ(stored(a).value("partner_id"), QString::number(b));
            EXPECT_EQ(stored(a).value("partner_birth"), MemberRecord::StoredDate(kHerBirth));
            EXPECT_EQ(changes(bBefore, stored(b)),
                text(Row {{"partner_id", QString::number(a)}, {"birth", MemberRecord::StoredDate(kHerBirth)},
                    {"mitzva", mitzva(kHerBirth, true)}}));
            EXPECT_EQ(personalDates(a), text(QStringList {birthdayRow(kHisBirth)}));
            EXPECT_EQ(personalDates(b), text(QStringList {birthdayRow(kHerBirth)}));

            // Her card shows his birth from his row, and a phone typed there
            // is all her save writes, with her copy of his birth.
            openCard(record, b);
            EXPECT_EQ(record.GetDlgItemText(D::PartnerBirth), FormatCivilDate(kHisBirth));
            type(record, D::Phone, "02-5812345");
            Row herChanges {{"phone", "02-5812345"}, {"partner_birth", MemberRecord::StoredDate(kHisBirth)}};
            if (road == Road::Plus) // her first save from her card: its empty links as a card writes them
                for (const char* none : {"father_id", "mother_id", "guestof_id", "parasha_id"})
                    herChanges[none] = "-1";
            expectSaved(record, a, {}, b, herChanges, "her card with a phone");
            EXPECT_EQ(personalDates(a), text(QStringList {birthdayRow(kHisBirth)}));

            // His birth corrected on his card; hers shows the new day, and a
            // plain save of hers leaves it.
            openCard(record, a);
            typeDate(record, D::BirthCivil, kHisBirthCorrected);
            expectSaved(record, a,
                {{"birth", MemberRecord::StoredDate(kHisBirthCorrected)}, {"mitzva", mitzva(kHisBirthCorrected, false)}},
                b, {}, "his birth corrected");
            openCard(record, b);
            EXPECT_EQ(record.GetDlgItemText(D::PartnerBirth), FormatCivilDate(kHisBirthCorrected));
            expectSaved(record, a, {}, b, {{"partner_birth", MemberRecord::StoredDate(kHisBirthCorrected)}},
                "her card saved plainly");
            EXPECT_EQ(personalDates(a), text(QStringList {birthdayRow(kHisBirthCorrected)}));
            EXPECT_EQ(personalDates(b), text(QStringList {birthdayRow(kHerBirth)}));
            // His card still shows his birth and his bar mitzvah.
            openCard(record, a);
            EXPECT_EQ(record.GetDlgItemText(D::BirthCivil), FormatCivilDate(kHisBirthCorrected));
            EXPECT_EQ(record.GetDlgItemText(D::MitzvaCivil),
                FormatCivilDate(*MemberRecord::ReadStoredDate(mitzva(kHisBirthCorrected, false))));
        });
    }
}

// His birthday typed on her card with their wedding, and hers on his: the
// events report of the year lists them as if typed on their own cards,
// and the couple's anniversary once, under the husband, when women's events
// are left out as the report has it at first.
TEST_P(SpouseCardJourney, DatesTypedOnTheOtherCardReachTheEventsReport)
{
    LocalClock::setToday(QDate(2027, 1, 15)); // in 5787
    const CivilDate hisBirth(10, 10, 1970), wedding(20, 6, 1995);
    int avraham = -1, sarah = -1, rachel = -1, yaakov = -1;
    inMembers([&](D& record) {
        type(record, D::LastName, "Cohen");
        type(record, D::FirstName, "Avraham");
        typeDate(record, D::BirthCivil, kHisBirth);
        sarah = addSpouse(record, "Cohen", "Sarah");
        typeDate(record, D::PartnerBirth, kHerBirth);
        save(record);
        avraham = record.memberId;

        record.pressButton(D::New);
        type(record, D::LastName, "Levi");
        type(record, D::FirstName, "Rachel");
        record.pressButton(D::Female);
        yaakov = addSpouse(record, "Levi", "Yaakov");
        typeDate(record, D::PartnerBirth, hisBirth);
        typeDate(record, D::WeddingCivil, wedding);
        record.pressButton(D::Married);
        save(record);
        rachel = record.memberId;
    });
    EXPECT_EQ(personalDates(sarah), text(QStringList {birthdayRow(kHerBirth)}));
    EXPECT_EQ(personalDates(yaakov), text((QStringList {birthdayRow(hisBirth), anniversaryRow(wedding)})));
    EXPECT_EQ(personalDates(rachel), text(QStringList {anniversaryRow(wedding)}));
    EXPECT_EQ(stored(yaakov).value("married"), "1");

    // The year's events, read from the report the window prints.
    const auto listed = [&](bool women) {
        QStringList lines;
        openThrough(*main, CVelmo2Dlg::Diary, [&](Dialog& diary) {
            openThrough(diary, CDiaryDlg::EventsReport, [&](Dialog& window) {
                auto& report = static_cast<CEventsReportDlg&>(window);
                report.pressButton(CEventsReportDlg::TypeEvents);
                report.pressButton(CEventsReportDlg::HebrewYear);
                // Left out as the report opens at first (and asked first here).
                EXPECT_TRUE(report.IsDlgButtonChecked(CEventsReportDlg::IgnoreWomen));
                if (women)
                    report.pressButton(CEventsReportDlg::IgnoreWomen);
                EXPECT_EQ(CivilToHebrew(TodayCivilDate()).year, 5787);
                report.BuildReport();
                for (const EventReportGroup& group : report.report().groups)
                    for (const EventReportEntry& entry : group.entries)
                        lines << QStringLiteral("%1 %2 %3").arg(entry.kind).arg(entry.memberId).arg(entry.firstName);
            });
        });
        lines.sort();
        return lines;
    };
    const QString andText = Translate("Diary", "AND_");
    const auto line = [](EventKind kind, int member, const QString& name) {
        return QStringLiteral("%1 %2 %3").arg(kind).arg(member).arg(name);
    };
    QStringList everyone {line(EventBirthday, avraham, "Avraham"), line(EventBirthday, sarah, "Sarah"),
        line(EventBirthday, yaakov, "Yaakov"), line(EventAnniversary, yaakov, "Yaakov " + andText + "Rachel")};
    everyone.sort();
    QStringList men {line(EventBirthday, avraham, "Avraham"), line(EventBirthday, yaakov, "Yaakov"),
        line(EventAnniversary, yaakov, "Yaakov")};
    men.sort();
    EXPECT_EQ(text(listed(false)), text(men));
    EXPECT_EQ(text(listed(true)), text(everyone));
}

// Every value the card mirrors from or into another member's row: the
// spouse's birth, her parents' names and the couple's wedding and married
// mark go to her row when typed here, emptied too where she was linked
// before, and never as the card's own older copy; a new spouse keeps what
// her own card holds, but for the wedding and the married mark the card
// gives the couple; a father and a host linked here take nothing from it.
TEST_P(SpouseCardJourney, OnlyWhatIsTypedReachesARelativesRow)
{
    const auto family = [this] {
        execute("DELETE FROM members WHERE id>0");
        execute("DELETE FROM member_prefs");
        // His row holds older copies of her birth and her parents' names,
        // and a wedding of his own that hers does not share.
        execute("INSERT INTO members (id, fname, lname, sex, married, partner_id, wedding, partner_birth, "
                "partner_father_name, partner_mother_name, father_id, guestof_id) VALUES "
                "(1, 'Avraham', 'Cohen', 0, 1, 2, '2000-06-01', '1970-01-01', 'Old copy', 'Old copy', 5, 6)");
        execute("INSERT INTO members (id, fname, lname, sex, married, partner_id, birth, mitzva, wedding, "
                "father_name, mother_name) VALUES "
                "(2, 'Sarah', 'Cohen', 1, 1, 1, '1978-05-02', '1990-04-29', '1999-03-03', 'Her father', 'Her mother'),"
                "(3, 'Dina', 'Levi', 1, 1, null, '1980-02-02', '1992-01-31', '', 'Dina''s father', 'Dina''s mother'),"
                "(5, 'Terach', 'Cohen', 0, 0, null, '1940-01-01', '', '', '', ''),"
                "(6, 'Eliezer', 'Damesek', 0, 0, null, '', '', '', '', ''),"
                "(7, 'Nachor', 'Cohen', 0, 0, null, '', '', '', '', '')");
        execute(QStringLiteral("INSERT INTO member_prefs (member_id, date, pref, hebmonth, hebday) VALUES "
                               "(2, '1978-05-02', -1, %1, %2)")
                    .arg(PersonalDates::EncodeRecurringMonth(CivilToHebrew(kHerBirth)))
                    .arg(CivilToHebrew(kHerBirth).day));
    };
    const CivilDate herBirth(3, 5, 1978), newWedding(4, 4, 2004);
    const auto dateText = [](CivilDate day) { return MemberRecord::StoredDate(day); };
    const struct {
        const char* what;
        std::function<void(D&)> steps;
        QMap<int, Row> changed; // by member; every other row stays as it was
        QMap<int, QStringList> dates; // the birthday and anniversary rows after, where checked
        const char* since = ""; // changed in the file after his card was opened
        int answer = 0; // to the question about a spouse now another member's; 0 where none is asked
    } cases[] = {
        {"a plain save", [](D&) {}, {}, {{2, {birthdayRow(kHerBirth)}}}},
        {"a plain save where her link back is missing", [](D&) {}, {{2, {{"partner_id", "1"}}}}, {},
            "UPDATE members SET partner_id=null WHERE id=2"},
        {"a plain save after she was linked to another, linked back by Yes", [](D& r) { r.pressButton(D::Married); },
            {{1, {{"married", "0"}}}, {2, {{"partner_id", "1"}, {"married", "0"}}}}, {},
            "UPDATE members SET partner_id=7 WHERE id=2", IDYES},
        {"a new spouse after the former was linked to another", [](D& r) { type(r, D::PartnerId, "3"); },
            {{1, {{"partner_id", "3"}}}, {3, {{"partner_id", "1"}, {"wedding", "2000-06-01"}}}}, {},
            "UPDATE members SET partner_id=7 WHERE id=2"},
        {"her birth typed", [&](D& r) { typeDate(r, D::PartnerBirth, herBirth); },
            {{2, {{"birth", dateText(herBirth)}, {"mitzva", mitzva(herBirth, true)}}}},
            {{2, {birthdayRow(herBirth)}}}},
        {"her birth emptied", [](D& r) { typeddates::typeAndLeave(r, D::PartnerBirth, QString()); },
            {{2, {{"birth", ""}, {"mitzva", ""}}}}, {{2, {}}}},
        {"her father's name typed", [](D& r) { type(r, D::PartnerFatherName, "Moshe Levi"); },
            {{2, {{"father_name", "Moshe Levi"}}}}, {}},
        {"her mother's name emptied", [](D& r) { r.SetDlgItemText(D::PartnerMotherName, QString()); },
            {{2, {{"mother_name", ""}}}}, {}},
        {"the wedding typed", [&](D& r) { typeDate(r, D::WeddingCivil, newWedding); },
            {{1, {{"wedding", dateText(newWedding)}}}, {2, {{"wedding", dateText(newWedding)}}}},
            {{1, {anniversaryRow(newWedding)}}, {2, {birthdayRow(kHerBirth), anniversaryRow(newWedding)}}}},
        {"the wedding emptied", [](D& r) { typeddates::typeAndLeave(r, D::WeddingCivil, QString()); },
            {{1, {{"wedding", ""}}}, {2, {{"wedding", ""}}}}, {{2, {birthdayRow(kHerBirth)}}}},
        {"married unticked", [](D& r) { r.pressButton(D::Married); },
            {{1, {{"married", "0"}}}, {2, {{"married", "0"}}}}, {}},
        {"a new spouse by number, her names emptied",
            [](D& r) {
                type(r, D::PartnerId, "3");
                r.SetDlgItemText(D::PartnerFatherName, QString());
                r.SetDlgItemText(D::PartnerMotherName, QString());
            },
            {{1, {{"partner_id", "3"}}}, {2, {{"partner_id", ""}, {"married", "0"}}},
                {3, {{"partner_id", "1"}, {"wedding", "2000-06-01"}}}},
            {{3, {anniversaryRow(CivilDate(1, 6, 2000))}}}},
        {"a new spouse by number, her birth typed",
            [&](D& r) {
                type(r, D::PartnerId, "3");
                typeDate(r, D::PartnerBirth, herBirth);
            },
            {{1, {{"partner_id", "3"}}}, {2, {{"partner_id", ""}, {"married", "0"}}},
                {3, {{"partner_id", "1"}, {"wedding", "2000-06-01"}, {"birth", dateText(herBirth)},
                        {"mitzva", mitzva(herBirth, true)}}}},
            {{3, {birthdayRow(herBirth), anniversaryRow(CivilDate(1, 6, 2000))}}}},
        {"a new spouse linked on a card not marked married",
            [](D& r) {
                r.pressButton(D::Married);
                type(r, D::PartnerId, "3");
            },
            {{1, {{"partner_id", "3"}, {"married", "0"}}}, {2, {{"partner_id", ""}, {"married", "0"}}},
                {3, {{"partner_id", "1"}, {"wedding", "2000-06-01"}}}},
            {}},
        {"another father and host linked",
            [](D& r) {
                type(r, D::FatherId, "7");
                type(r, D::GuestOfId, "5");
            },
            {{1, {{"father_id", "7"}, {"guestof_id", "5"}}}}, {}},
    };
    inMembers([&](D& record) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            family();
            openCard(record, 1);
            if (*c.since)
                execute(QString::fromLatin1(c.since));
            EXPECT_EQ(record.GetDlgItemText(D::PartnerBirth), FormatCivilDate(kHerBirth)) << "her birth as she has it";
            EXPECT_EQ(record.GetDlgItemText(D::PartnerFatherName), "Her father");
            EXPECT_EQ(record.GetDlgItemText(D::PartnerMotherName), "Her mother");
            QMap<int, Row> before;
            for (int id : {1, 2, 3, 5, 6, 7})
                before[id] = stored(id);
            c.steps(record);
            if (c.answer)
                Dialog::answerNextModal(c.answer);
            save(record);
            if (c.answer) {
                EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "asked about a spouse now another member's";
                EXPECT_TRUE(Dialog::lastShownText().contains("Nachor")) << "the question names him";
            }
            for (int id : {2, 3, 5, 6, 7})
                EXPECT_EQ(changes(before[id], stored(id)), text(c.changed.value(id))) << "member " << id;
            const Row own = stored(1); // his own row as typed (its copies of hers aside)
            for (auto it = c.changed.value(1).cbegin(); it != c.changed.value(1).cend(); ++it)
                EXPECT_EQ(own.value(it.key()), it.value()) << it.key().toStdString();
            for (auto it = c.dates.cbegin(); it != c.dates.cend(); ++it)
                EXPECT_EQ(personalDates(it.key()), text(it.value())) << "member " << it.key();
        }
    });
}

// In Hebrew as in English the spouse's birth date shows whole in the window
// as it opens, as wide as the other civil dates.
TEST_P(SpouseCardJourney, TheSpousesBirthDateShowsWhole)
{
    execute("INSERT INTO members (id, fname, lname, sex, birth, partner_id) VALUES (1, 'Avraham', 'Cohen', 0, "
            "'1975-04-14', 2), (2, 'Sarah', 'Cohen', 1, '1978-05-28', 1)");
    inMembers([&](D& record) {
        openCard(record, 1);
        for (int id : {D::BirthCivil, D::MitzvaCivil, D::PartnerBirth}) {
            auto* edit = qobject_cast<QLineEdit*>(record.item(id));
            EXPECT_EQ(FindCutLineEditText(edit).toStdString(), "");
        }
        EXPECT_EQ(record.GetDlgItemText(D::PartnerBirth), FormatCivilDate(CivilDate(28, 5, 1978)));
        EXPECT_GE(record.item(D::PartnerBirth)->width(), record.item(D::BirthCivil)->width());
    });
}

INSTANTIATE_TEST_SUITE_P(Languages, SpouseCardJourney,
    testing::Values(JourneyGround {false, false}, JourneyGround {true, false}), JourneyName);

} // namespace
