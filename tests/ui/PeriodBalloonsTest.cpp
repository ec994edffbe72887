// The shared rule of a period's two date fields, driven as its windows drive
// it, in English and in Hebrew. An office moving its period a year on types
// one end and leaves it while the other still makes the period end before it
// begins: the words then say what stays until the other end is typed, an
// action between says that nothing was done, the period has one balloon at a
// time, and the balloon goes as soon as either end's text changes. The
// windows' own roads are in the letters' tests.
#include "AppFixture.h"

#include "platform/widgets/CBalloonHelp.h"
#include "ui/CEditDate.h"
#include "ui/PeriodDateField.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

const CivilDate kLastYearStart(1, 1, 2025);
const CivilDate kLastYearEnd(31, 12, 2025);
const CivilDate kYearStart(1, 1, 2026);
const CivilDate kMidYear(30, 6, 2026);
const CivilDate kYearEnd(31, 12, 2026);
const CivilDate kNextYearStart(1, 1, 2027);
const CivilDate kNextYearEnd(31, 12, 2027);

enum class End { From, To };

enum class Do {
    Type, // a whole date typed over the field's, the focus staying in it
    Empty, // the field's text deleted
    Leave, // the focus moved on, and the period taken from the field left
    Act, // an action takes the period as the fields show it
};

enum class Said {
    AsLeft, // the words of a field left
    NothingDone, // the words of a refused action
};

struct Balloon {
    End at;
    Said said;
};

struct Step {
    Do what;
    End end; // the field typed, emptied or left
    CivilDate day; // the date typed
    std::vector<Balloon> balloons; // every balloon shown once the step is done
    CivilDate heldFrom; // the period the window keeps
    CivilDate heldTo;
    ShownPeriod answer = ShownPeriod::Held; // what an action is told
};

struct Road {
    const char* name;
    PeriodShows shows;
    std::vector<Step> steps;
};

// A window with a period's two fields, on the year 2026, and a field beside
// them that takes the focus when one is left.
struct PeriodWindow {
    QWidget window;
    CEditDate* from = new CEditDate;
    CEditDate* to = new CEditDate;
    QLineEdit* beside = new QLineEdit;
    CivilDate heldFrom = kYearStart;
    CivilDate heldTo = kYearEnd;

    PeriodWindow()
    {
        auto* column = new QVBoxLayout(&window);
        for (QWidget* field : {static_cast<QWidget*>(from), static_cast<QWidget*>(to), static_cast<QWidget*>(beside)})
            column->addWidget(field);
        window.setLayoutDirection(LanguageDocument::rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        from->SetDate(heldFrom.day, heldFrom.month, heldFrom.year);
        to->SetDate(heldTo.day, heldTo.month, heldTo.year);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    PeriodFields fields() const { return {from, to}; }
    CEditDate* field(End end) const { return end == End::From ? from : to; }

    void empty(End end)
    {
        CEditDate* edit = field(end);
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
    }
    void type(End end, CivilDate day)
    {
        empty(end);
        CEditDate* edit = field(end);
        edit->home(false);
        for (QChar ch : edit->layout().format(day.day, day.month, day.year))
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    void leave(End end, PeriodShows shows)
    {
        beside->setFocus(Qt::TabFocusReason);
        TakePeriod(fields(), field(end), heldFrom, heldTo, shows);
    }
    ShownPeriod act() { return TakeShownPeriod(fields(), heldFrom, heldTo); }
};

QString endName(End end) { return end == End::From ? QStringLiteral("From") : QStringLiteral("To"); }

// Every balloon open, by the field it points at: "From: words".
QStringList balloonsShown(const PeriodWindow& w)
{
    QStringList shown;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* balloon = qobject_cast<CBalloonHelp*>(widget); balloon && balloon->isVisible()) {
            const QWidget* at = balloon->parentWidget();
            shown << (at == w.from        ? QStringLiteral("From")
                             : at == w.to ? QStringLiteral("To")
                                          : QStringLiteral("?"))
                    + QStringLiteral(": ") + balloon->content();
        }
    shown.sort();
    return shown;
}

// The words expected, of the period the fields show.
QStringList balloonsExpected(const PeriodWindow& w, const Road& road, const std::vector<Balloon>& balloons)
{
    const CivilDate from = w.from->TypedDate().value_or(CivilDate());
    const CivilDate to = w.to->TypedDate().value_or(CivilDate());
    QStringList expected;
    for (const Balloon& b : balloons)
        expected << endName(b.at) + QStringLiteral(": ")
                + (b.said == Said::AsLeft ? PeriodTypedEndsBeforeItBegins(road.shows, from, to)
                                          : PeriodEndsBeforeItBegins(from, to));
    expected.sort();
    return expected;
}

std::vector<Road> roads()
{
    const CivilDate y0 = kYearStart, y1 = kYearEnd;
    return {
        {"a year on, From first", PeriodShows::AList,
            {{Do::Type, End::From, kNextYearStart, {}, y0, y1},
                {Do::Leave, End::From, {}, {{End::From, Said::AsLeft}}, y0, y1},
                {Do::Type, End::To, kNextYearEnd, {}, y0, y1},
                {Do::Leave, End::To, {}, {}, kNextYearStart, kNextYearEnd}}},
        {"a year back, To first", PeriodShows::AList,
            {{Do::Type, End::To, kLastYearEnd, {}, y0, y1}, {Do::Leave, End::To, {}, {{End::To, Said::AsLeft}}, y0, y1},
                {Do::Type, End::From, kLastYearStart, {}, y0, y1},
                {Do::Leave, End::From, {}, {}, kLastYearStart, kLastYearEnd}}},
        {"a year on, From first, an action between", PeriodShows::AList,
            {{Do::Type, End::From, kNextYearStart, {}, y0, y1},
                {Do::Leave, End::From, {}, {{End::From, Said::AsLeft}}, y0, y1},
                {Do::Act, End::From, {}, {{End::To, Said::NothingDone}}, y0, y1, ShownPeriod::Refused},
                {Do::Type, End::To, kNextYearEnd, {}, y0, y1},
                {Do::Leave, End::To, {}, {}, kNextYearStart, kNextYearEnd}}},
        {"a year back, To first, an action between", PeriodShows::AList,
            {{Do::Type, End::To, kLastYearEnd, {}, y0, y1}, {Do::Leave, End::To, {}, {{End::To, Said::AsLeft}}, y0, y1},
                {Do::Act, End::To, {}, {{End::To, Said::NothingDone}}, y0, y1, ShownPeriod::Refused},
                {Do::Type, End::From, kLastYearStart, {}, y0, y1},
                {Do::Leave, End::From, {}, {}, kLastYearStart, kLastYearEnd}}},
        // F5 in the field typed, then the field left.
        {"a year on, an action before From is left", PeriodShows::AList,
            {{Do::Type, End::From, kNextYearStart, {}, y0, y1},
                {Do::Act, End::From, {}, {{End::To, Said::NothingDone}}, y0, y1, ShownPeriod::Refused},
                {Do::Leave, End::From, {}, {{End::From, Said::AsLeft}}, y0, y1},
                {Do::Type, End::From, kYearStart, {}, y0, y1}}},
        {"a year on where nothing is shown for the period", PeriodShows::Nothing,
            {{Do::Type, End::From, kNextYearStart, {}, y0, y1},
                {Do::Leave, End::From, {}, {{End::From, Said::AsLeft}}, y0, y1},
                {Do::Act, End::From, {}, {{End::To, Said::NothingDone}}, y0, y1, ShownPeriod::Refused}}},
        // The emptied From shows its day again as the period is taken.
        {"an emptied From, and To typed before its day", PeriodShows::AList,
            {{Do::Empty, End::From, {}, {}, y0, y1}, {Do::Type, End::To, kLastYearEnd, {}, y0, y1},
                {Do::Act, End::To, {}, {{End::To, Said::NothingDone}}, y0, y1, ShownPeriod::Refused}}},
        {"a period that holds days, each end left", PeriodShows::AList,
            {{Do::Type, End::To, kMidYear, {}, y0, y1}, {Do::Leave, End::To, {}, {}, y0, kMidYear},
                {Do::Type, End::From, kMidYear, {}, y0, kMidYear}, {Do::Leave, End::From, {}, {}, kMidYear, kMidYear}}},
        {"a period that holds days, taken by an action", PeriodShows::AList,
            {{Do::Type, End::To, kMidYear, {}, y0, y1}, {Do::Act, End::To, {}, {}, y0, kMidYear, ShownPeriod::Taken},
                {Do::Act, End::To, {}, {}, y0, kMidYear, ShownPeriod::Held}}},
    };
}

class PeriodBalloonsTest : public AppFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        if (GetParam())
            useHebrew();
        else
            LoadLanguageFile(program.file(QStringLiteral("Languages/English.xml")));
    }
};

INSTANTIATE_TEST_SUITE_P(Languages, PeriodBalloonsTest, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Hebrew" : "English"); });

TEST_P(PeriodBalloonsTest, APeriodHasOneBalloonAtATimeWithWordsForWhatWasDoneAndItGoesWithTheTextItSpokeOf)
{
    for (const Road& road : roads()) {
        PeriodWindow w;
        for (std::size_t i = 0; i < road.steps.size(); ++i) {
            const Step& step = road.steps[i];
            SCOPED_TRACE(std::string(road.name) + ", step " + std::to_string(i + 1));
            ShownPeriod answer = ShownPeriod::Held;
            switch (step.what) {
            case Do::Type:
                w.type(step.end, step.day);
                break;
            case Do::Empty:
                w.empty(step.end);
                break;
            case Do::Leave:
                w.leave(step.end, road.shows);
                break;
            case Do::Act:
                answer = w.act();
                EXPECT_EQ(int(answer), int(step.answer)) << "what the action is told (Refused 0, Held 1, Taken 2)";
                break;
            }
            EXPECT_EQ(balloonsShown(w).join(QLatin1Char('\n')).toStdString(),
                balloonsExpected(w, road, step.balloons).join(QLatin1Char('\n')).toStdString());
            EXPECT_EQ(w.heldFrom, step.heldFrom) << "the period's start kept";
            EXPECT_EQ(w.heldTo, step.heldTo) << "the period's end kept";
        }
    }
}

} // namespace
