// Every window of the program, opened in English and in Hebrew: a button that
// shows no words (a picture, a colour, "...") carries a name that a screen
// reader can say.
#include "AppFixture.h"
#include "EveryWindow.h"

#include <QAbstractButton>

#include <algorithm>

namespace {

class AccessibleNamesTest : public WindowTest { };

// Words a screen reader can say: a letter or a digit somewhere.
bool saysSomething(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// Windows whose wordless buttons (date and member pickers "...", link
// buttons, colour and style buttons, "<" and ">" movers) still wait for their
// names; the check names what is left in each when it is taken off this list.
const QStringList kStillToBeNamed = {"AddAlia", "Bookkeeping", "Calendar", "ChooseMembers", "DesignReceipts", "Letters",
    "ManageQueues", "MemberCards", "MemberFees", "Members", "MembersIndex", "MonthlyReport", "PresentationText",
    "QueueAliot", "ReceiptDesigner", "SeatLabels", "SettingsReports"};

TEST_P(AccessibleNamesTest, EveryButtonWithoutWordsHasAName)
{
    if (kStillToBeNamed.contains(QLatin1String(GetParam().window->name)))
        GTEST_SKIP() << "its buttons without words are still to be named";
    QStringList nameless;
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // Parts Qt builds inside its own controls (a tab bar's arrows, a
        // spin box's steps) are named by Qt's accessibility, not here.
        const bool ours = !button->objectName().isEmpty() || button->property("ctrlId").isValid();
        if (!ours || !button->isVisibleTo(window.get()) || saysSomething(button->text())
            || saysSomething(button->accessibleName()))
            continue;
        nameless << QStringLiteral("%1 %2 (id %3, text \"%4\")")
                        .arg(QString::fromLatin1(button->metaObject()->className()), button->objectName(),
                            button->property("ctrlId").toString(), button->text());
    }
    EXPECT_TRUE(nameless.isEmpty()) << nameless.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    EveryWindow, AccessibleNamesTest, testing::ValuesIn(EveryWindowInBothLanguages()), WindowTestName);

} // namespace
