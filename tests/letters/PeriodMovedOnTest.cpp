// Every window with a period, opened through its caller in English and in
// Hebrew, its period moved a year on and back again as an office does each
// year. One end typed and left while the other still makes the period end
// before it begins keeps the list on the period before, and the window says
// so at that end; F5 (or the window's first action where it has no F5)
// between the two ends is refused with one balloon, at To; once the other
// end is typed the balloon is gone, and leaving it takes the new period.
#include "PeriodWindowsTest.h"

#include "aliyot/CManageQueuesDlg.h"
#include "bookkeeping/CBkListPane.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "letters/CLetterAccountReportDlg.h"
#include "platform/widgets/CBalloonHelp.h"
#include "platform/widgets/CGridCtrl.h"
#include "receipts/ITAExportDlg.h"
#include "ui/CEditDate.h"
#include "ui/PeriodDateField.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace {

struct YearPeriod {
    CivilDate from;
    CivilDate to;
};
const YearPeriod kThisYear {kYearStart, kYearEnd};
const YearPeriod kNextYear {CivilDate(1, 1, kYear + 1), CivilDate(31, 12, kYear + 1)};

// A window of the table: where its period's fields are, what it says as an
// end is left (nothing, for one that tells only at its action), the action
// pressed between the two ends, its list and the period it keeps.
struct MovedWindow {
    const char* name;
    std::function<void(const std::function<void(Dialog& half)>&)> open;
    int from;
    int to;
    std::optional<PeriodShows> saysAsLeft;
    std::function<void(Dialog& half)> action;
    std::function<CGridCtrl*(Dialog& half)> list;
    std::function<std::pair<CivilDate, CivilDate>(Dialog& half)> kept;
};

enum class End { From, To };

enum class Do {
    Type, // a whole date typed over the field's, the focus staying in it
    Leave, // Tab
    Action, // F5, or the window's action
};

enum class Said { AsLeft, NothingDone };

struct Balloon {
    End at;
    Said said;
};

// The period the window keeps once a stage is done: the one moved from, its
// list not read again, or the one moved to, its list read for it.
enum class Kept { Before, After };

struct Stage {
    Do what;
    End end;
    std::vector<Balloon> balloons;
    Kept kept;
};

// A road from one period to the other.
struct Road {
    const char* name;
    YearPeriod before;
    YearPeriod after;
    std::vector<Stage> stages;
};

// On, back, on with the action between, back with the action between: each
// road starts where the one before it ended.
std::vector<Road> roads()
{
    const Balloon fromAsLeft {End::From, Said::AsLeft};
    const Balloon toAsLeft {End::To, Said::AsLeft};
    const Balloon toNothingDone {End::To, Said::NothingDone};
    return {
        {"a year on, From first", kThisYear, kNextYear,
            {{Do::Type, End::From, {}, Kept::Before}, {Do::Leave, End::From, {fromAsLeft}, Kept::Before},
                {Do::Type, End::To, {}, Kept::Before}, {Do::Leave, End::To, {}, Kept::After}}},
        {"a year back, To first", kNextYear, kThisYear,
            {{Do::Type, End::To, {}, Kept::Before}, {Do::Leave, End::To, {toAsLeft}, Kept::Before},
                {Do::Type, End::From, {}, Kept::Before}, {Do::Leave, End::From, {}, Kept::After}}},
        {"a year on, From first, the action between", kThisYear, kNextYear,
            {{Do::Type, End::From, {}, Kept::Before}, {Do::Leave, End::From, {fromAsLeft}, Kept::Before},
                {Do::Action, End::From, {toNothingDone}, Kept::Before}, {Do::Type, End::To, {}, Kept::Before},
                {Do::Leave, End::To, {}, Kept::After}}},
        {"a year back, To first, the action between", kNextYear, kThisYear,
            {{Do::Type, End::To, {}, Kept::Before}, {Do::Leave, End::To, {toAsLeft}, Kept::Before},
                {Do::Action, End::To, {toNothingDone}, Kept::Before}, {Do::Type, End::From, {}, Kept::Before},
                {Do::Leave, End::From, {}, Kept::After}}},
    };
}

class PeriodMovedOnTest : public PeriodWindowsTest {
protected:
    void TearDown() override
    {
        bookkeeping_.reset();
        PeriodWindowsTest::TearDown();
    }

    // The bookkeeping window, opened once for all its tabs, the tab clicked
    // as the office clicks it.
    void onBookkeepingTab(
        BkPane pane, const std::function<Dialog*(CBkBaseDialog*)>& half, const std::function<void(Dialog&)>& inside)
    {
        if (!bookkeeping_) {
            bookkeeping_ = std::make_unique<CBookKeepingDlg>(nullptr, &app->database);
            bookkeeping_->Create();
            bookkeeping_->show();
        }
        inside(*half(clickTab(*bookkeeping_, pane)));
    }

    std::vector<MovedWindow> windows()
    {
        std::vector<MovedWindow> all;
        const auto pressF5 = [](Dialog& half) {
            QWidget* focused = QApplication::focusWidget();
            QTest::keyClick(focused ? focused : &half, Qt::Key_F5);
        };
        for (const ListTab& p : kListTabs)
            all.push_back({p.name,
                [this, pane = p.pane](const auto& inside) {
                    onBookkeepingTab(
                        pane, [](CBkBaseDialog* tab) -> Dialog* { return tab; }, inside);
                },
                CBkListPane::FromDate, CBkListPane::ToDate, PeriodShows::AList, pressF5,
                [](Dialog& half) { return static_cast<CBkListPane&>(half).grid(); },
                [](Dialog& half) {
                    const ListPanePeriod& period = static_cast<CBkListPane&>(half).period();
                    return std::pair(period.from, period.to);
                }});
        // The accounts tab keeps each half's period where no test reaches
        // it: what is seen of it is its list, read again or not.
        for (const auto& [name, from, to] :
            {std::tuple("accounts, the members' half", accounts::FromLeft, accounts::ToLeft),
                std::tuple("accounts, the statement's half", accounts::FromRight, accounts::ToRight)})
            all.push_back({name,
                [this, from = from](const auto& inside) {
                    onBookkeepingTab(
                        BkPaneAccounts, [from](CBkBaseDialog* tab) { return accountsHalf(tab, from); }, inside);
                },
                from, to, PeriodShows::AList, pressF5, [](Dialog& half) { return half.findChild<CGridCtrl*>(); },
                nullptr});
        const auto press = [](int button) {
            return [button](Dialog& half) {
                const Opened opened = openedBy([&] { half.pressButton(button); });
                EXPECT_EQ(opened.kind.toStdString(), "") << "the action opened a window";
            };
        };
        all.push_back({"the honours register", [this](const auto& inside) { inRegister(inside); },
            CManageQueuesDlg::FromDate, CManageQueuesDlg::ToDate, PeriodShows::AList, press(CManageQueuesDlg::Print),
            [](Dialog& half) { return static_cast<CManageQueuesDlg&>(half).grid(); },
            [](Dialog&) { return std::pair(CManageQueuesDlg::period().from, CManageQueuesDlg::period().to); }});
        all.push_back({"the open-format export",
            [this](const auto& inside) { fromTheDiary<ITAExportDlg>(CDiaryDlg::OpenFormatExport, inside); },
            ITAExportDlg::FromDate, ITAExportDlg::ToDate, PeriodShows::Nothing, press(ITAExportDlg::ValidationOutput),
            nullptr,
            [](Dialog& half) {
                auto& window = static_cast<ITAExportDlg&>(half);
                return std::pair(window.m_from, window.m_to);
            }});
        // The statement's options say nothing as an end is left: the period
        // is taken at OK, which closes them.
        all.push_back({"the letters' statement",
            [this](const auto& inside) {
                inStatementOptions([&](Dialog& options) {
                    inside(options);
                    options.pressButton(IDOK);
                    EXPECT_TRUE(options.isEnded()) << "OK kept the options open";
                });
            },
            CLetterAccountReportDlg::FromDate, CLetterAccountReportDlg::ToDate, std::nullopt, press(IDOK), nullptr,
            nullptr});
        return all;
    }

    // Every balloon open, by the field it points at: "From: words".
    static QStringList balloonsShown(Dialog& half, const MovedWindow& w)
    {
        QStringList shown;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* balloon = qobject_cast<CBalloonHelp*>(widget); balloon && balloon->isVisible()) {
                const QWidget* at = balloon->parentWidget();
                const QString name = at == half.item(w.from) ? QStringLiteral("From")
                    : at == half.item(w.to)                  ? QStringLiteral("To")
                                                             : at->objectName();
                shown << name + QStringLiteral(": ") + balloon->content();
            }
        shown.sort();
        return shown;
    }

    // The words expected, of the period the fields show.
    static QStringList balloonsExpected(Dialog& half, const MovedWindow& w, const std::vector<Balloon>& balloons)
    {
        const CivilDate from = dateField(half, w.from)->TypedDate().value_or(CivilDate());
        const CivilDate to = dateField(half, w.to)->TypedDate().value_or(CivilDate());
        QStringList expected;
        for (const Balloon& b : balloons) {
            if (b.said == Said::AsLeft && !w.saysAsLeft)
                continue;
            expected << (b.at == End::From ? QStringLiteral("From: ") : QStringLiteral("To: "))
                    + (b.said == Said::AsLeft ? PeriodTypedEndsBeforeItBegins(*w.saysAsLeft, from, to)
                                              : PeriodEndsBeforeItBegins(from, to));
        }
        expected.sort();
        return expected;
    }

    void travel(Dialog& half, const MovedWindow& w, const Road& road)
    {
        for (std::size_t i = 0; i < road.stages.size(); ++i) {
            const Stage& stage = road.stages[i];
            SCOPED_TRACE(std::string(road.name) + ", stage " + std::to_string(i + 1));
            CGridCtrl* list = w.list ? w.list(half) : nullptr;
            if (list)
                markUnread(list);
            const int field = stage.end == End::From ? w.from : w.to;
            switch (stage.what) {
            case Do::Type:
                typeDate(half, field, stage.end == End::From ? road.after.from : road.after.to);
                break;
            case Do::Leave:
                QTest::keyClick(dateField(half, field), Qt::Key_Tab);
                QCoreApplication::processEvents();
                break;
            case Do::Action:
                w.action(half);
                QCoreApplication::processEvents();
                break;
            }
            EXPECT_EQ(balloonsShown(half, w).join(QLatin1Char('\n')).toStdString(),
                balloonsExpected(half, w, stage.balloons).join(QLatin1Char('\n')).toStdString());
            const YearPeriod& kept = stage.kept == Kept::Before ? road.before : road.after;
            if (w.kept) {
                EXPECT_EQ(w.kept(half).first, kept.from) << "the period's start kept";
                EXPECT_EQ(w.kept(half).second, kept.to) << "the period's end kept";
            }
            if (list) {
                EXPECT_EQ(stillUnread(list), stage.kept == Kept::Before) << "the list read again (or not)";
            }
        }
    }

    std::unique_ptr<CBookKeepingDlg> bookkeeping_;
};

INSTANTIATE_TEST_SUITE_P(Languages, PeriodMovedOnTest, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Hebrew" : "English"); });

TEST_P(PeriodMovedOnTest, OneEndLeftBeforeTheOtherKeepsThePeriodBeforeAndSaysSoUntilTheOtherEndIsTyped)
{
    storeLetter(QStringLiteral("Dues"), kYearStart, kYearEnd);
    for (const MovedWindow& w : windows()) {
        SCOPED_TRACE(w.name);
        w.open([&](Dialog& half) {
            typeAndTab(half, w.from, kYearStart);
            typeAndTab(half, w.to, kYearEnd);
            for (const Road& road : roads())
                travel(half, w, road);
        });
    }
    // The options closed with OK on the last period taken, and the letter was saved with it.
    EXPECT_EQ(storedPeriod(QStringLiteral("Dues")),
        FormatCivilDate(kYearStart, 21) + QStringLiteral(" - ") + FormatCivilDate(kYearEnd, 21));
}

} // namespace
