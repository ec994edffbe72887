// A personal date of unknown year as the office enters it: the members
// window's "Preferences...", there "Add", "Unknown year", the day and the
// month typed into their boxes and left with Tab, then OK pressed. A day or
// month in any spelling the dates are read in is taken and shown as the list
// writes it; a text that names none stays, refused with words at its box;
// OK names the part missing, and a day its month has in no year; nothing is
// stored then. What the file holds after each road is checked.
#include "MemberBalloons.h"
#include "MembersFixture.h"
#include "StepsInModal.h"
#include "ThroughTheMembersWindow.h"
#include "TypedMonthNames.h"

#include "members/CAddPrefDlg.h"
#include "members/CMemberPreferencesDlg.h"
#include "members/CMembersDlg.h"
#include "members/PersonalDates.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

QString prefText(const char* key) { return Translate("MemberPrefs", key); }

QString he(const char16_t* text) { return QString::fromUtf16(text); }

// The stored month code of a month list entry.
int codeOfEntry(int entry)
{
    return entry == typedmonths::kAdarI ? PersonalDates::AdarI
        : entry == typedmonths::kAdarII ? PersonalDates::AdarII
                                        : entry;
}

QComboBox* box(CAddPrefDlg& d, int id) { return qobject_cast<QComboBox*>(d.item(id)); }

// Key by key into the box, then Tab to the next field.
void typeAndTab(CAddPrefDlg& d, int id, const QString& typed)
{
    QApplication::setActiveWindow(&d);
    QLineEdit* edit = box(d, id)->lineEdit();
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (QChar ch : typed)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    QTest::keyClick(edit, Qt::Key_Tab);
}

QString balloonAt(CAddPrefDlg& d, int id) { return memberballoons::on(box(d, id)->lineEdit()); }

void click(Dialog& d, int id) { QTest::mouseClick(qobject_cast<QAbstractButton*>(d.item(id)), Qt::LeftButton); }

class PersonalDateOfUnknownYearTest : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        run("insert into members (id, fname, lname) values(1, 'Avraham', 'Cohen')");
    }
    void TearDown() override
    {
        memberballoons::closeAll();
        MembersFixture::TearDown();
    }
    // "hebmonth|hebday" of the rows stored, joined by ';'.
    QString rows()
    {
        QStringList all;
        SQLite::Table table = db->QueryTable("select hebmonth || '|' || hebday || '|' || date from member_prefs");
        for (bool more = table.ResetRow(); more; more = table.NextRow())
            all << table.Value(0);
        return all.join(';');
    }
    // The members window, its preferences window, and in it each road in a
    // personal date of its own from Add; the file emptied before each.
    void eachRoad(int count, const std::function<void(CAddPrefDlg&, int)>& road)
    {
        const bool opened = ThroughTheMembersWindow<CMemberPreferencesDlg>(&app->database, 1, CMembersDlg::Preferences,
            [&](CMemberPreferencesDlg& preferences) {
                for (int i = 0; i < count; ++i) {
                    run("delete from member_prefs");
                    const bool added = StepsInModal<CAddPrefDlg>(
                        [&] { preferences.pressButton(CMemberPreferencesDlg::Add); },
                        [&](CAddPrefDlg& dialog) {
                            click(dialog, CAddPrefDlg::UnknownYearMode);
                            road(dialog, i);
                            memberballoons::closeAll();
                            if (!dialog.isEnded())
                                dialog.EndDialog(IDCANCEL);
                        });
                    EXPECT_TRUE(added) << i;
                }
                preferences.EndDialog(IDCANCEL);
            });
        EXPECT_TRUE(opened);
    }

    // Each spelling of the month table with day 5, then OK: the month shown
    // as the list writes it and stored, or the text kept, refused, and
    // refused again at OK.
    void expectEveryMonthSpelling(const QString& day)
    {
        const auto& months = typedmonths::kMonths;
        eachRoad(int(std::size(months)), [&](CAddPrefDlg& d, int i) {
            const typedmonths::Month& m = months[i];
            SCOPED_TRACE(typedmonths::text(m).toStdString());
            typeAndTab(d, CAddPrefDlg::Day, day);
            typeAndTab(d, CAddPrefDlg::Month, typedmonths::text(m));
            QComboBox* monthBox = box(d, CAddPrefDlg::Month);
            if (m.entry) {
                EXPECT_EQ(monthBox->currentText(), monthBox->itemText(m.entry - 1));
                EXPECT_EQ(balloonAt(d, CAddPrefDlg::Month), QString());
            } else {
                EXPECT_EQ(monthBox->currentText(), typedmonths::text(m)) << "kept to be corrected";
                EXPECT_EQ(balloonAt(d, CAddPrefDlg::Month), prefText("PREF_MONTH_NOT_TAKEN"));
            }
            memberballoons::closeAll();
            click(d, IDOK);
            EXPECT_EQ(d.isEnded(), m.entry != 0);
            EXPECT_EQ(rows(), m.entry ? QString("%1|5|").arg(codeOfEntry(m.entry)) : QString());
            if (!m.entry)
                EXPECT_EQ(balloonAt(d, CAddPrefDlg::Month), prefText("PREF_MONTH_NOT_TAKEN")) << "said again at OK";
        });
    }

    struct Road {
        const char* what;
        QString day; // typed into the day box; empty: left empty
        QString month;
        int refusedAt; // the box that says why nothing was saved; 0 for none
        QString refusal;
        QString stored; // "hebmonth|hebday|date"
    };
    void expectEach(const std::vector<Road>& roads)
    {
        eachRoad(int(roads.size()), [&](CAddPrefDlg& d, int i) {
            const Road& r = roads[i];
            SCOPED_TRACE(r.what);
            if (!r.day.isEmpty())
                typeAndTab(d, CAddPrefDlg::Day, r.day);
            if (!r.month.isEmpty())
                typeAndTab(d, CAddPrefDlg::Month, r.month);
            memberballoons::closeAll();
            click(d, IDOK);
            EXPECT_EQ(d.isEnded(), r.refusedAt == 0);
            if (r.refusedAt)
                EXPECT_EQ(balloonAt(d, r.refusedAt), r.refusal);
            EXPECT_EQ(rows(), r.stored);
        });
    }
    // The days of the month, the parts missing and the days no year has.
    std::vector<Road> dayRoads(const QString& nisan, const QString& tevet, const QString& adar)
    {
        const QString noSuchDay = prefText("PREF_NO_SUCH_DAY");
        const QString notTaken = prefText("PREF_DAY_NOT_TAKEN");
        return {
            {"a day in digits", "15", nisan, 0, {}, "7|15|"},
            {"a day with gershayim", he(u"ט\"ו"), nisan, 0, {}, "7|15|"},
            {"a day in letters", he(u"טו"), nisan, 0, {}, "7|15|"},
            {"the 30th of Nisan", he(u"ל'"), nisan, 0, {}, "7|30|"},
            {"a day beyond 30", "31", nisan, CAddPrefDlg::Day, notTaken, ""},
            {"day 0", "0", nisan, CAddPrefDlg::Day, notTaken, ""},
            {"letters of no number", he(u"טטו"), nisan, CAddPrefDlg::Day, notTaken, ""},
            {"no day", "", nisan, CAddPrefDlg::Day, prefText("PREF_NO_DAY"), ""},
            {"no month", "15", "", CAddPrefDlg::Month, prefText("PREF_NO_MONTH"), ""},
            {"the 30th of Tevet, which no year has", "30", tevet, CAddPrefDlg::Day, noSuchDay.arg(tevet), ""},
            {"the 30th of Adar of a common year", "30", adar, CAddPrefDlg::Day, noSuchDay.arg(adar), ""},
            {"the 30th of Heshvan, in the years it has one", "30", "Heshvan", 0, {}, "2|30|"},
            {"the 30th of Kislev", "30", he(u"כסלו"), 0, {}, "3|30|"},
            {"the 30th of Adar I", "30", "Adar I", 0, {}, "20|30|"},
        };
    }
};

TEST_F(PersonalDateOfUnknownYearTest, EveryMonthSpellingIsTakenOrRefusedWithWordsInEnglish)
{
    expectEveryMonthSpelling("5");
}

TEST_F(PersonalDateOfUnknownYearTest, EveryMonthSpellingIsTakenOrRefusedWithWordsInHebrew)
{
    useHebrew();
    expectEveryMonthSpelling(he(u"ה"));
}

TEST_F(PersonalDateOfUnknownYearTest, DaysAndMissingPartsAreTakenOrRefusedWithWordsInEnglish)
{
    std::vector<Road> roads = dayRoads("Nisan", "Teveth", "Adar");
    roads.push_back({"a month by the beginning of its name", "15", "Ni", 0, {}, "7|15|"});
    expectEach(roads);
}

TEST_F(PersonalDateOfUnknownYearTest, DaysAndMissingPartsAreTakenOrRefusedWithWordsInHebrew)
{
    useHebrew();
    std::vector<Road> roads = dayRoads(he(u"ניסן"), he(u"טבת"), he(u"אדר"));
    roads.push_back({"a month by the beginning of its name", "15", he(u"ני"), 0, {}, "7|15|"});
    expectEach(roads);
}

// A day chosen and then emptied is no day: the one chosen before is never
// stored in its place. A date typed beside the boxes stays the date.
TEST_F(PersonalDateOfUnknownYearTest, AnEmptiedBoxIsAPartMissing)
{
    eachRoad(2, [&](CAddPrefDlg& d, int i) {
        if (i == 0) {
            typeAndTab(d, CAddPrefDlg::Day, "15");
            typeAndTab(d, CAddPrefDlg::Month, "Nisan");
            typeAndTab(d, CAddPrefDlg::Day, "");
            click(d, IDOK);
            EXPECT_FALSE(d.isEnded());
            EXPECT_EQ(balloonAt(d, CAddPrefDlg::Day), prefText("PREF_NO_DAY"));
            EXPECT_EQ(rows(), "");
            return;
        }
        QLineEdit* civil = qobject_cast<QLineEdit*>(d.item(CAddPrefDlg::CivilDateEdit));
        QApplication::setActiveWindow(&d);
        civil->setFocus(Qt::MouseFocusReason);
        civil->selectAll();
        QTest::keyClicks(civil, "23042024"); // 15 Nisan 5784, a leap year
        QTest::keyClick(civil, Qt::Key_Tab);
        click(d, CAddPrefDlg::UnknownYearMode);
        typeAndTab(d, CAddPrefDlg::Day, "");
        EXPECT_EQ(box(d, CAddPrefDlg::Day)->currentText(), "15") << "the date's day, shown again";
        click(d, IDOK);
        EXPECT_TRUE(d.isEnded());
        EXPECT_EQ(rows(), "7|15|") << "Nisan, as the month of every year";
    });
}

// The weekly reading's box says alike what it cannot take, and OK what is missing.
TEST_F(PersonalDateOfUnknownYearTest, AReadingNotTakenOrMissingIsSaid)
{
    eachRoad(2, [&](CAddPrefDlg& d, int i) {
        click(d, CAddPrefDlg::ReadingMode);
        if (i == 0) {
            typeAndTab(d, CAddPrefDlg::Reading, "Xyz");
            EXPECT_EQ(box(d, CAddPrefDlg::Reading)->currentText(), "Xyz");
            EXPECT_EQ(balloonAt(d, CAddPrefDlg::Reading), prefText("PREF_READING_NOT_TAKEN"));
        }
        memberballoons::closeAll();
        click(d, IDOK);
        EXPECT_FALSE(d.isEnded());
        EXPECT_EQ(balloonAt(d, CAddPrefDlg::Reading),
            prefText(i == 0 ? "PREF_READING_NOT_TAKEN" : "PREF_NO_READING"));
        EXPECT_EQ(rows(), "");
    });
}

} // namespace
