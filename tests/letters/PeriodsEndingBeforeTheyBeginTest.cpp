// Every window with a From/To period, opened through its caller in English
// and in Hebrew: an end typed before the start is refused with words at each
// action that would use the period (the field left, F5, Refresh, Print,
// Preview, Export, OK, E-mail), and nothing is read, printed, exported,
// stored or sent for it; an end after the start, or on the start's own day,
// does what the action does.
#include "PeriodWindowsTest.h"

#include "aliyot/CManageQueuesDlg.h"
#include "bookkeeping/CBkListPane.h"
#include "calendar/HebrewDateText.h"
#include "calendar_window/CVEKDlg.h"
#include "calendar_window/CVEKReportMonthlyDlg.h"
#include "calendar_window/CalendarMenu.h"
#include "receipts/CBkReceiptsDlg.h"
#include "receipts/ITAExportDlg.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/PeriodDateField.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <vector>

namespace {

// The period of the slip the office met: From 01/11/2026, To 31/12/2007.
const CivilDate kSlipFrom(1, 11, 2026);
const CivilDate kSlipTo(31, 12, 2007);

// What an action is.
enum class Act {
    Leave, // the To field typed and left with Tab
    F5, // the To field typed, F5 pressed in it
    Press, // a button of the window pressed
};

// What the action does with a period that holds days.
enum class Does {
    ReadsTheList, // the window's list is read again for the period
    OpensAWindow, // a preview, a file chooser or a question opens
    Ends, // the window closes, keeping the period
    WritesFiles, // the export's files are written
    Takes, // the period is taken, with nothing else to see
};

struct Action {
    const char* name;
    Act act;
    int button;
    Does does;
};

// A window of the table: how the office opens it, where its period's fields
// are, its actions, and the list it shows for its period (none for a window
// without one).
struct PeriodWindow {
    const char* name;
    std::function<void(const std::function<void(Dialog& half)>&)> open;
    int from;
    int to;
    std::vector<Action> actions;
    std::function<CGridCtrl*(Dialog& half)> list;
    // The period the window keeps for its next use, where it keeps one.
    std::function<std::pair<CivilDate, CivilDate>(Dialog& half)> kept;
};

class PeriodsEndingBeforeTheyBeginTest : public PeriodWindowsTest {
protected:
    QString words(CivilDate from, CivilDate to) const { return PeriodEndsBeforeItBegins(from, to); }

    std::vector<PeriodWindow> windows()
    {
        std::vector<PeriodWindow> all;
        const auto itself = [](CBkBaseDialog* pane) -> Dialog* { return pane; };
        const auto paneList = [](Dialog& half) { return static_cast<CBkListPane&>(half).grid(); };
        const std::vector<Action> paneActions = {
            {"leaving the To field", Act::Leave, 0, Does::ReadsTheList},
            {"F5", Act::F5, 0, Does::ReadsTheList},
            {"Refresh", Act::Press, CBkListPane::RefreshButton, Does::ReadsTheList},
            {"Print", Act::Press, CBkListPane::Print, Does::OpensAWindow},
            {"Export", Act::Press, CBkListPane::Export, Does::OpensAWindow},
        };
        for (const ListTab& p : kListTabs) {
            std::vector<Action> actions = paneActions;
            if (p.pane == BkPaneReceipts)
                actions.push_back({"Print all", Act::Press, CBkReceiptsDlg::PrintAll, Does::OpensAWindow});
            all.push_back({p.name, [this, pane = p.pane, itself](const auto& inside) { onTab(pane, itself, inside); },
                CBkListPane::FromDate, CBkListPane::ToDate, actions, paneList, [](Dialog& half) {
                    const ListPanePeriod& period = static_cast<CBkListPane&>(half).period();
                    return std::pair(period.from, period.to);
                }});
        }
        const auto halfGrid = [](Dialog& half) { return half.findChild<CGridCtrl*>(); };
        all.push_back({"accounts, the members' half",
            [this](const auto& inside) {
                onTab(BkPaneAccounts, [](CBkBaseDialog* tab) { return accountsHalf(tab, accounts::FromLeft); }, inside);
            },
            accounts::FromLeft, accounts::ToLeft,
            {{"leaving the To field", Act::Leave, 0, Does::ReadsTheList}, {"F5", Act::F5, 0, Does::ReadsTheList},
                {"Refresh", Act::Press, accounts::RefreshMembers, Does::ReadsTheList},
                {"Print", Act::Press, accounts::PrintRemainders, Does::OpensAWindow},
                {"Export", Act::Press, accounts::ExportRemainders, Does::OpensAWindow}},
            halfGrid, nullptr});
        all.push_back({"accounts, the statement's half",
            [this](const auto& inside) {
                onTab(BkPaneAccounts, [](CBkBaseDialog* tab) { return accountsHalf(tab, accounts::FromRight); },
                    inside);
            },
            accounts::FromRight, accounts::ToRight,
            {{"leaving the To field", Act::Leave, 0, Does::ReadsTheList}, {"F5", Act::F5, 0, Does::ReadsTheList},
                {"Refresh", Act::Press, accounts::RefreshStatement, Does::ReadsTheList},
                {"Print", Act::Press, accounts::PrintStatements, Does::OpensAWindow},
                {"Export", Act::Press, accounts::ExportStatements, Does::OpensAWindow}},
            halfGrid, nullptr});
        all.push_back({"the honours register", [this](const auto& inside) { inRegister(inside); },
            CManageQueuesDlg::FromDate, CManageQueuesDlg::ToDate,
            {{"leaving the To field", Act::Leave, 0, Does::ReadsTheList},
                {"Print", Act::Press, CManageQueuesDlg::Print, Does::OpensAWindow},
                {"Export", Act::Press, CManageQueuesDlg::Export, Does::OpensAWindow}},
            [](Dialog& half) { return static_cast<CManageQueuesDlg&>(half).grid(); },
            [](Dialog&) { return std::pair(CManageQueuesDlg::period().from, CManageQueuesDlg::period().to); }});
        all.push_back({"the open-format export",
            [this](const auto& inside) { fromTheDiary<ITAExportDlg>(CDiaryDlg::OpenFormatExport, inside); },
            ITAExportDlg::FromDate, ITAExportDlg::ToDate,
            {{"leaving the To field", Act::Leave, 0, Does::Takes},
                {"Export", Act::Press, ITAExportDlg::Generate, Does::WritesFiles},
                {"Preview", Act::Press, ITAExportDlg::ValidationOutput, Does::OpensAWindow}},
            nullptr, [](Dialog& half) {
                auto& window = static_cast<ITAExportDlg&>(half);
                return std::pair(window.m_from, window.m_to);
            }});
        all.push_back({"the letters' statement",
            [this](const auto& inside) { inStatementOptions(inside); }, CLetterAccountReportDlg::FromDate,
            CLetterAccountReportDlg::ToDate, {{"OK", Act::Press, IDOK, Does::Ends}}, nullptr, nullptr});
        return all;
    }

    // the action run; what it opened, if anything.
    Opened act(Dialog& half, const PeriodWindow& w, const Action& a, CivilDate to)
    {
        if (a.act == Act::Leave) {
            memberballoons::closeAll();
            if (CGridCtrl* list = w.list ? w.list(half) : nullptr)
                markUnread(list);
            typeAndTab(half, w.to, to);
            return {};
        }
        if (a.act == Act::F5) {
            typeDate(half, w.to, to);
            memberballoons::closeAll();
            if (CGridCtrl* list = w.list ? w.list(half) : nullptr)
                markUnread(list);
            QTest::keyClick(dateField(half, w.to), Qt::Key_F5);
            QCoreApplication::processEvents();
            return {};
        }
        typeAndTab(half, w.to, to);
        memberballoons::closeAll();
        if (CGridCtrl* list = w.list ? w.list(half) : nullptr)
            markUnread(list);
        return openedBy([&] {
            QWidget* button = half.item(a.button);
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
            QCoreApplication::processEvents();
        });
    }

};

INSTANTIATE_TEST_SUITE_P(Languages, PeriodsEndingBeforeTheyBeginTest, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Hebrew" : "English"); });

TEST_P(PeriodsEndingBeforeTheyBeginTest, AnEndBeforeTheStartIsRefusedWithWordsAtEveryActionAndNothingIsDone)
{
    storeLetter(QStringLiteral("Dues"), kYearStart, kYearEnd);
    const QString keptLetter = storedPeriod(QStringLiteral("Dues"));
    for (const PeriodWindow& w : windows()) {
        for (const Action& a : w.actions) {
            SCOPED_TRACE(std::string(w.name) + ", " + a.name);
            w.open([&](Dialog& half) {
                // Each row starts from the year the window opened on; the From
                // date is taken as it is left, before the To date shown.
                typeAndTab(half, w.from, kYearStart);
                typeAndTab(half, w.to, kYearEnd);
                typeAndTab(half, w.from, kSlipFrom);
                const std::optional<std::pair<CivilDate, CivilDate>> kept
                    = w.kept ? std::optional(w.kept(half)) : std::nullopt;
                const Opened opened = act(half, w, a, kSlipTo);
                // Left, the field says what stays: the window's list, where it has one.
                const PeriodShows shows = w.list ? PeriodShows::AList : PeriodShows::Nothing;
                const QString said = a.act == Act::Leave ? PeriodTypedEndsBeforeItBegins(shows, kSlipFrom, kSlipTo)
                                                         : words(kSlipFrom, kSlipTo);
                EXPECT_EQ(memberballoons::on(dateField(half, w.to)).toStdString(), said.toStdString())
                    << "the words at the To field";
                EXPECT_EQ(memberballoons::on(dateField(half, w.from)).toStdString(), "") << "a balloon at From too";
                EXPECT_EQ(opened.kind.toStdString(), "") << "nothing printed, exported or asked";
                EXPECT_EQ(shown(half, w.to), dateField(half, w.to)->layout().format(31, 12, 2007))
                    << "the date stays in its field for correcting";
                if (CGridCtrl* list = w.list ? w.list(half) : nullptr) {
                    EXPECT_TRUE(stillUnread(list)) << "the list was read for the period";
                }
                if (kept) {
                    EXPECT_EQ(w.kept(half).first, kept->first) << "the period kept moved";
                    EXPECT_EQ(w.kept(half).second, kept->second) << "the period kept moved";
                }
                EXPECT_FALSE(half.isEnded()) << "the window closed";
                memberballoons::closeAll();
            });
        }
    }
    EXPECT_EQ(exportsWritten(), QStringList()) << "an export was written";
    EXPECT_EQ(storedPeriod(QStringLiteral("Dues")), keptLetter) << "the letter's period was stored";
}

// A period that holds days, the first day to the last or one day alone:
// each action does what it does, and says nothing against the period.
TEST_P(PeriodsEndingBeforeTheyBeginTest, AnEndOnOrAfterTheStartIsTakenByEveryAction)
{
    const struct {
        const char* name;
        CivilDate from;
        CivilDate to;
    } periods[] = {{"two months", CivilDate(1, 3, kYear), CivilDate(30, 4, kYear)}, {"one day", kRowDay, kRowDay}};
    for (const auto& p : periods) {
        storeLetter(QStringLiteral("Dues"), kYearStart, kYearEnd);
        for (const PeriodWindow& w : windows()) {
            for (const Action& a : w.actions) {
                SCOPED_TRACE(std::string(w.name) + ", " + a.name + ", " + p.name);
                const qsizetype exportsBefore = exportsWritten().size();
                bool ended = false;
                w.open([&](Dialog& half) {
                    typeAndTab(half, w.from, kYearStart);
                    typeAndTab(half, w.to, kYearEnd);
                    typeAndTab(half, w.from, p.from);
                    const Opened opened = act(half, w, a, p.to);
                    EXPECT_EQ(memberballoons::on(dateField(half, w.to)).toStdString(), "");
                    EXPECT_EQ(memberballoons::on(dateField(half, w.from)).toStdString(), "");
                    if (a.does == Does::ReadsTheList) {
                        EXPECT_FALSE(stillUnread(w.list(half))) << "the list was not read for the period";
                    }
                    if (a.does == Does::OpensAWindow) {
                        EXPECT_NE(opened.kind.toStdString(), "") << "nothing opened";
                    }
                    if (w.kept) {
                        EXPECT_EQ(w.kept(half).first, p.from) << "the period kept";
                        EXPECT_EQ(w.kept(half).second, p.to) << "the period kept";
                    }
                    ended = half.isEnded();
                });
                if (a.does == Does::Ends) {
                    EXPECT_TRUE(ended) << "OK kept the window open";
                    EXPECT_EQ(storedPeriod(QStringLiteral("Dues")),
                        FormatCivilDate(p.from, 21) + QStringLiteral(" - ") + FormatCivilDate(p.to, 21));
                }
                if (a.does == Does::WritesFiles) {
                    EXPECT_EQ(exportsWritten().size(), exportsBefore + 1) << "no export was written";
                }
            }
        }
    }
}

// A letter kept with a period that ends before it begins, from before such a
// period was refused: E-mail and Print say so and neither send nor print;
// with a period that holds days, both go on to what they do.
TEST_P(PeriodsEndingBeforeTheyBeginTest, ALetterKeptWithAnEndBeforeItsStartIsNeitherSentNorPrinted)
{
    storeLetter(QStringLiteral("Old dues"), kSlipFrom, kSlipTo);
    storeLetter(QStringLiteral("Dues"), kRowDay, kRowDay);
    const QString noServer = Translate(QStringLiteral("Letters"), QStringLiteral("EMAIL_NO_SERVER"));
    const struct {
        const char* subject;
        int button;
        Opened expected;
    } cases[] = {
        {"Old dues", CLetterMainDlg::Email, {QStringLiteral("CMessageBoxDlg"), words(kSlipFrom, kSlipTo)}},
        {"Old dues", CLetterMainDlg::Print, {QStringLiteral("CMessageBoxDlg"), words(kSlipFrom, kSlipTo)}},
        // No mail server is set: the e-mail goes as far as asking for one.
        {"Dues", CLetterMainDlg::Email, {QStringLiteral("CMessageBoxDlg"), noServer}},
        {"Dues", CLetterMainDlg::Print, {QStringLiteral("CPrintPreviewDlg"), QString()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.subject) + (c.button == CLetterMainDlg::Email ? ", E-mail" : ", Print"));
        inLetter(QString::fromLatin1(c.subject), [&](CLetterMainDlg& letters) {
            const Opened opened = openedBy([&] { letters.pressButton(c.button); });
            EXPECT_EQ(opened.kind.toStdString(), c.expected.kind.toStdString());
            EXPECT_EQ(opened.words.toStdString(), c.expected.words.toStdString());
        });
    }
}

// The monthly timetable, from the calendar's menu, keeps its range of months
// in order by its own rule: a last year typed before the first is refused
// with its words as the field is left and again at Print Preview, and
// nothing is printed; the first's own year prints.
TEST_P(PeriodsEndingBeforeTheyBeginTest, TheMonthlyTimetableRefusesALastYearBeforeTheFirst)
{
    CVEKDlg calendar(nullptr, 0);
    calendar.Create();
    calendar.SetHebrewDate(HebrewDate(1, 4, 5791));
    const struct {
        const char* name;
        const char* lastYear;
        QString words;
        const char* opens;
    } cases[] = {
        {"a year before the first", "5790", Translate(QStringLiteral("Vek"), QStringLiteral("REPORT_LAST_BEFORE_FIRST")),
            ""},
        {"the first's own year", "5791", QString(), "CPrintPreviewDlg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool reached = StepsInModal<CVEKReportMonthlyDlg>(
            [&] { calendar.dispatchCommand(CalendarMenu::MonthlyReport); },
            [&](CVEKReportMonthlyDlg& report) {
                QApplication::setActiveWindow(&report);
                const HebrewDate last = report.range().last;
                auto* year = qobject_cast<QLineEdit*>(report.item(CVEKReportMonthlyDlg::LastYear));
                year->setFocus(Qt::MouseFocusReason);
                year->selectAll();
                for (QChar ch : QString::fromLatin1(c.lastYear))
                    QTest::sendKeyEvent(QTest::Click, year, Qt::Key_unknown, QString(ch), Qt::NoModifier);
                QTest::keyClick(year, Qt::Key_Tab);
                EXPECT_EQ(memberballoons::on(year).toStdString(), c.words.toStdString()) << "as the field was left";
                memberballoons::closeAll();
                const Opened opened = openedBy([&] { report.pressButton(CVEKReportMonthlyDlg::PrintPreview); });
                EXPECT_EQ(opened.kind.toStdString(), c.opens);
                EXPECT_EQ(memberballoons::on(year).toStdString(), c.words.toStdString()) << "at Print Preview";
                if (!c.words.isEmpty()) {
                    EXPECT_EQ(report.range().last, last) << "the range moved";
                }
                memberballoons::closeAll();
                report.pressButton(IDCANCEL);
            });
        EXPECT_TRUE(reached);
    }
}

} // namespace
