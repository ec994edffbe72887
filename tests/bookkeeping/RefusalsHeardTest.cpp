// The bookkeeping's refusals as a screen reader hears them on the
// accessibility bus, in English and in Hebrew: each balloon's words as it
// shows (a member number of no member, an amount below a cent, a Hebrew
// date that does not read, a cheque row without an amount, a period that
// ends before it begins); and after a number of no member is refused on
// Tab, the field that keeps the focus, not the control the Tab went to.
#include "BookkeepingFixture.h"
#include "BalloonOnScreen.h"
#include "OnTheAccessibilityBus.h"
#include "ReaderOnTheBus.h"
#include "StepsInModal.h"

#include "bookkeeping/CBkAddCreditCheckDlg.h"
#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/CBkAddDebtDlg.h"
#include "bookkeeping/CBkCreditsDlg.h"
#include "bookkeeping/CBkDebtsDlg.h"
#include "bookkeeping/CBkListPane.h"
#include "bookkeeping/PaymentMeans.h"
#include "calendar/LocalClock.h"
#include "ui/CEditDate.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace {

class RefusalsHeardTest : public BookkeepingFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        LocalClock::setToday(QDate(2024, 3, 5));
        execute("INSERT INTO members (id, fname, lname, deleted, dead) VALUES (7, 'Moshe', 'Cohen', 0, 0)");
        if (GetParam())
            useHebrew();
    }
    void TearDown() override
    {
        LocalClock::setToday(QDate());
        BookkeepingFixture::TearDown();
    }
    // The balloon at the control is heard with the words it shows.
    void expectHeardAt(const QWidget* control)
    {
        const QString shown = BalloonTextAt(control);
        ASSERT_FALSE(shown.isEmpty()) << "no balloon at " << control->objectName().toStdString();
        EXPECT_TRUE(reader_.waitToSay(QStringLiteral("notice: ") + shown))
            << shown.toStdString() << "\nheard:\n" << reader_.said().join(u'\n').toStdString();
        closeBalloons();
    }
    // What the reader last heard of the focus.
    QString lastFocusHeard() const
    {
        const QStringList focus = reader_.said().filter(QRegularExpression(QStringLiteral("^focus: ")));
        return focus.isEmpty() ? QString() : focus.back();
    }
    // Each key handled before the next, as the display delivers them one by one.
    static void typeAndTab(QLineEdit* field, const QString& text)
    {
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(field, &press);
        }
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &tab);
    }
    static void activate(QWidget& window)
    {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << "the window is never the active window";
    }
    static void cancel(Dialog& entry)
    {
        Dialog::answerNextModal(IDNO);
        entry.pressButton(IDCANCEL);
        Dialog::clearPreAnswers();
    }

    void numberOfNoMemberInTheDebt(CBookKeepingDlg& window);
    void chequeRowAndHebrewDateInThePayment(CBookKeepingDlg& window);
    void periodEndingBeforeItBegins(CBookKeepingDlg& window);

    ReaderOnTheBus reader_;
};

void RefusalsHeardTest::numberOfNoMemberInTheDebt(CBookKeepingDlg& window)
{
    window.tabs()->SetCurSel(BkPaneDebts);
    window.OnTabChanged(BkPaneDebts);
    const bool entered = StepsInModal<CBkAddDebtDlg>([&] { window.pane(BkPaneDebts)->pressButton(CBkDebtsDlg::AddDebt); },
        [&](CBkAddDebtDlg& entry) {
            activate(entry);
            auto* number = qobject_cast<QLineEdit*>(entry.item(CBkAddDebtDlg::MemberIdEdit));
            const QString fieldName = QAccessible::queryAccessibleInterface(number)->text(QAccessible::Name);
            reader_.forget();
            typeAndTab(number, QStringLiteral("77"));
            EXPECT_EQ(QApplication::focusWidget(), number) << "the caret stays in the field";
            expectHeardAt(number);
            ASSERT_TRUE(reader_.catchUp());
            EXPECT_EQ(lastFocusHeard().toStdString(), ("focus: " + fieldName).toStdString())
                << reader_.said().join(u'\n').toStdString();

            typeAndTab(number, QStringLiteral("7"));
            ASSERT_TRUE(BalloonTextAt(number).isEmpty()) << "member 7 is taken";
            entry.SetDlgItemText(CBkAddDebtDlg::Amount, QStringLiteral("0.009"));
            reader_.forget();
            entry.pressButton(IDOK);
            expectHeardAt(entry.item(CBkAddDebtDlg::Amount));
            cancel(entry);
        });
    EXPECT_TRUE(entered);
}

void RefusalsHeardTest::chequeRowAndHebrewDateInThePayment(CBookKeepingDlg& window)
{
    window.tabs()->SetCurSel(BkPanePayments);
    window.OnTabChanged(BkPanePayments);
    const bool entered = StepsInModal<CBkAddCreditDlg>(
        [&] { window.pane(BkPanePayments)->pressButton(CBkCreditsDlg::AddCredit); },
        [&](CBkAddCreditDlg& entry) {
            activate(entry);
            typeAndTab(qobject_cast<QLineEdit*>(entry.item(CBkAddCreditDlg::MemberIdEdit)), QStringLiteral("7"));
            auto* means = qobject_cast<QComboBox*>(entry.item(CBkAddCreditDlg::Means));
            means->setCurrentIndex(means->findData(MeansCheque));
            emit means->activated(means->currentIndex());
            ASSERT_FALSE(entry.chequeLines().empty());
            reader_.forget();
            entry.pressButton(IDOK);
            expectHeardAt(entry.chequeLines().front()->amountEdit());

            auto* hebrew = qobject_cast<QLineEdit*>(entry.item(CBkAddCreditDlg::HebrewDateEdit));
            reader_.forget();
            typeAndTab(hebrew, QStringLiteral("Xyz"));
            expectHeardAt(hebrew);
            cancel(entry);
        });
    EXPECT_TRUE(entered);
}

void RefusalsHeardTest::periodEndingBeforeItBegins(CBookKeepingDlg& window)
{
    auto* pane = qobject_cast<CBkListPane*>(window.pane(BkPanePayments));
    ASSERT_NE(pane, nullptr);
    pane->pressButton(CBkListPane::FilterDates);
    reader_.forget();
    for (auto [id, date] : {std::pair {int(CBkListPane::FromDate), CivilDate(1, 6, 2024)},
             {int(CBkListPane::ToDate), CivilDate(1, 1, 2024)}}) {
        auto* edit = static_cast<CEditDate*>(pane->item(id));
        edit->SetDate(date.day, date.month, date.year);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
    }
    const QWidget* at = BalloonTextAt(pane->item(CBkListPane::ToDate)).isEmpty() ? pane->item(CBkListPane::FromDate)
                                                                                 : pane->item(CBkListPane::ToDate);
    expectHeardAt(at);
}

// Run on a display with the accessibility bus (below).
TEST_P(RefusalsHeardTest, DISABLED_OnTheBusEachRefusalIsHeard)
{
    const QString deaf = reader_.listen();
    ASSERT_TRUE(deaf.isEmpty()) << deaf.toStdString();
    // Each entry is made the display's active window, as the one a user
    // opened is: a focus is told to a reader only there.
    auto window = bookkeepingOn(BkPaneDebts);
    numberOfNoMemberInTheDebt(*window);
    chequeRowAndHebrewDateInThePayment(*window);
    periodEndingBeforeItBegins(*window);
}

TEST_P(RefusalsHeardTest, EachRefusalIsHeard)
{
    ExpectPassesOnTheAccessibilityBus(QStringLiteral("DISABLED_OnTheBusEachRefusalIsHeard"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, RefusalsHeardTest, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "Hebrew" : "English"; });

} // namespace
