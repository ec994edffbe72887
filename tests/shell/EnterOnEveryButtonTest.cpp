// Every window where Enter moves on as Tab does keeps that rule on every
// button it holds, the rows it adds included: Enter on a button presses
// nothing and goes on to the next control; only the buttons the window names
// for it (Add, Save, Cancel) take Enter as a press. In both languages.
#include "EveryWindow.h"

#include "aliyot/CAddAliaDlg.h"
#include "aliyot/CAddAliaDonDlg.h"
#include "bookkeeping/CBkAddCreditCheckDlg.h"
#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/PaymentMeans.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <set>
#include <string>

namespace {

class EnterOnEveryButton : public AppFixture { };

std::string nameOf(const QWidget* widget)
{
    const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                        : widget->objectName();
    const QString text = qobject_cast<const QAbstractButton*>(widget)
        ? qobject_cast<const QAbstractButton*>(widget)->text()
        : QString();
    return (name + QStringLiteral(" \"") + text + QLatin1Char('"')).toStdString();
}

// The rows a window makes as they are asked for, made as a user makes them:
// a second cheque of a payment, a second donation of an honour.
void addRows(const std::string& window, Dialog& dialog)
{
    if (window == "AddCredit") {
        auto& entry = static_cast<CBkAddCreditDlg&>(dialog);
        auto* means = qobject_cast<QComboBox*>(entry.item(CBkAddCreditDlg::Means));
        means->setCurrentIndex(means->findData(MeansCheque));
        emit means->activated(means->currentIndex());
        entry.chequeLines().front()->addLineButton()->click();
    } else if (window == "AddAlia") {
        static_cast<CAddAliaDlg&>(dialog).donationLines().front()->addLineButton()->click();
    }
    QCoreApplication::processEvents(); // the rows are added by a posted message
}

// The buttons a user can reach in the window, its rows' included.
QList<QAbstractButton*> reachableButtons(Dialog& dialog)
{
    QList<QAbstractButton*> buttons;
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->window() == &dialog && button->isVisible() && button->isEnabled()
            && (button->focusPolicy() & Qt::TabFocus))
            buttons << button;
    return buttons;
}

TEST_F(EnterOnEveryButton, EnterOnAnyButtonButTheNamedOnesMovesOnAndPressesNothing)
{
    const std::set<std::string> expected = {"Members", "AddBankAccount", "ConnectSeat", "AddAlia", "AddCredit",
        "AddDebt", "AddTransfer", "AddExpense", "SplitPayments", "IssueReceipt"};
    AutoOpenDatabase::AutoIncrement held(&app->database);
    for (const bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        std::set<std::string> found;
        for (const WindowOfTheProgram& window : EveryWindow()) {
            std::unique_ptr<Dialog> dialog = window.open(*app);
            if (!dialog->movesOnWithEnter())
                continue;
            found.insert(window.name);
            SCOPED_TRACE(std::string(window.name) + (hebrew ? " in Hebrew" : " in English"));
            dialog->Create();
            QApplication::setActiveWindow(dialog.get());
            addRows(window.name, *dialog);
            QList<QWidget*> named;
            for (int id : dialog->pressedByEnter())
                named << dialog->item(id);
            const QList<QAbstractButton*> buttons = reachableButtons(*dialog);
            EXPECT_GE(buttons.size(), 1);
            for (QAbstractButton* button : buttons) {
                if (named.contains(button))
                    continue;
                SCOPED_TRACE(nameOf(button));
                int presses = 0;
                const auto counting = QObject::connect(button, &QAbstractButton::clicked, [&presses] { ++presses; });
                // Were it pressed, the window it opens answers at once.
                for (int i = 0; i < 3; ++i)
                    Dialog::answerNextModal(IDCANCEL);
                button->setFocus(Qt::TabFocusReason);
                ASSERT_EQ(QApplication::focusWidget(), button);
                const bool checked = button->isChecked();
                QTest::keyClick(button, Qt::Key_Return);
                QObject::disconnect(counting);
                Dialog::clearPreAnswers();
                EXPECT_EQ(presses, 0) << "Enter pressed it";
                EXPECT_EQ(button->isChecked(), checked);
                EXPECT_FALSE(dialog->isEnded());
                EXPECT_NE(QApplication::focusWidget(), button) << "Enter stayed on it";
                EXPECT_TRUE(dialog->isAncestorOf(QApplication::focusWidget())) << "Enter left the window";
            }
            if (window.name == std::string("AddCredit")) {
                EXPECT_EQ(static_cast<CBkAddCreditDlg&>(*dialog).chequeLines().size(), 2u) << "a cheque added";
            } else if (window.name == std::string("AddAlia")) {
                EXPECT_EQ(static_cast<CAddAliaDlg&>(*dialog).donationLines().size(), 2u) << "a donation added";
            }
            dialog->EndDialog(IDCANCEL);
        }
        EXPECT_EQ(found, expected);
    }
}

} // namespace
