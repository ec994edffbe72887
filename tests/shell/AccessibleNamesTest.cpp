// Every window of the program, opened in English and in Hebrew: a button that
// shows no words (a picture, a colour, "...") carries a name that a screen
// reader can say.
#include "AppFixture.h"
#include "EveryWindow.h"

#include "bookkeeping/CBookKeepingDlg.h"
#include "bookkeeping/ReceiptWindows.h"
#include "receipts/CBkReceiptsDlg.h"

#include <QAbstractButton>

#include <algorithm>

namespace {

class AccessibleNamesTest : public WindowTest { };

// Words a screen reader can say: a letter or a digit somewhere.
bool saysSomething(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

bool saysInHebrew(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Hebrew; });
}

// The buttons without words and without a name among those the window shows.
QStringList namelessButtons(const QWidget& window, bool hebrew)
{
    // A Hebrew window's names are read in Hebrew, not in the form's English.
    const auto named = [hebrew](const QString& name) { return saysSomething(name) && (!hebrew || saysInHebrew(name)); };
    QStringList nameless;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // Parts Qt builds inside its own controls (a tab bar's arrows, a
        // spin box's steps) are named by Qt's accessibility, not here; the
        // program's own controls (its number boxes' arrows) are checked.
        const QWidget* holder = button->parentWidget();
        const bool insideQt = holder && QByteArray(holder->metaObject()->className()).startsWith('Q');
        const bool ours = !button->objectName().isEmpty() || button->property("ctrlId").isValid() || !insideQt;
        if (!ours || !button->isVisibleTo(&window) || saysSomething(button->text()) || named(button->accessibleName()))
            continue;
        nameless << QStringLiteral("%1 %2 in %3 (id %4, text \"%5\", name \"%6\")")
                        .arg(QString::fromLatin1(button->metaObject()->className()), button->objectName(),
                            QString::fromLatin1(holder ? holder->metaObject()->className() : ""),
                            button->property("ctrlId").toString(), button->text(), button->accessibleName());
    }
    return nameless;
}

TEST_P(AccessibleNamesTest, EveryButtonWithoutWordsHasAName)
{
    const QStringList nameless = namelessButtons(*window, GetParam().hebrew);
    EXPECT_TRUE(nameless.isEmpty()) << nameless.join(QLatin1Char('\n')).toStdString();
}

// The bookkeeping window shows one tab at a time: each tab's buttons, shown,
// the receipts tab as the program installs it at start-up.
class BookkeepingTabNames : public WindowTest {
protected:
    void SetUp() override
    {
        InstallReceiptsPane();
        WindowTest::SetUp();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        MakeReceiptsPane = nullptr;
        PrintReceiptThroughPane = nullptr;
    }
};

TEST_P(BookkeepingTabNames, EveryTabNamesItsButtonsWithoutWords)
{
    auto* bookkeeping = dynamic_cast<CBookKeepingDlg*>(window.get());
    ASSERT_NE(bookkeeping, nullptr);
    for (int tab = 0; tab < BkPaneCount; ++tab) {
        bookkeeping->OnTabChanged(tab);
        QCoreApplication::processEvents();
        const QStringList nameless = namelessButtons(*window, GetParam().hebrew);
        EXPECT_TRUE(nameless.isEmpty()) << "tab " << tab << ":\n" << nameless.join(QLatin1Char('\n')).toStdString();
    }
}

std::vector<WindowInLanguage> bookkeepingInBothLanguages()
{
    std::vector<WindowInLanguage> cases = EveryWindowInBothLanguages();
    std::erase_if(cases, [](const WindowInLanguage& c) { return QByteArray(c.window->name) != "Bookkeeping"; });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(
    EveryWindow, AccessibleNamesTest, testing::ValuesIn(EveryWindowInBothLanguages()), WindowTestName);

INSTANTIATE_TEST_SUITE_P(
    Bookkeeping, BookkeepingTabNames, testing::ValuesIn(bookkeepingInBothLanguages()), WindowTestName);

} // namespace
