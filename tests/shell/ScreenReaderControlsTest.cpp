// What a screen reader and the keyboard reach, in every window and in both
// languages: each radio button and check box is read by its own caption and
// offers a press; the painted tab strips of bookkeeping, the week's events
// and the calendar list their tabs to a reader, who can press them, and
// change their page by the keys of a tab widget.
#include "EveryWindow.h"

#include "bookkeeping/ReceiptWindows.h"
#include "receipts/CBkReceiptsDlg.h"
#include "ui/CTabST.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <set>

namespace {

// A caption as it is said: without the mnemonic's marker.
QString said(const QString& caption)
{
    QString text = caption;
    text.replace(QLatin1String("&&"), QString(QChar(1)));
    text.remove(u'&');
    text.replace(QChar(1), u'&');
    return text;
}

std::string describe(const QAbstractButton& button)
{
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(button.metaObject()->className()), button.objectName(), button.text())
        .toStdString();
}

class ChoiceNamesTest : public WindowTest { };

// A group's radio buttons were all read by the group's title ("Period:",
// "Personal details"): each is now its own caption, the group its label.
TEST_P(ChoiceNamesTest, EveryRadioButtonAndCheckBoxIsReadByItsOwnCaptionAndOffersAPress)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!qobject_cast<QRadioButton*>(button) && !qobject_cast<QCheckBox*>(button))
            continue;
        if (said(button->text()).isEmpty() || !button->accessibleName().isEmpty())
            continue;
        SCOPED_TRACE(describe(*button));
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(read, nullptr);
        // Its caption, with what tells it apart from a namesake ("Heading: Bold").
        EXPECT_TRUE(read->text(QAccessible::Name).contains(said(button->text())))
            << read->text(QAccessible::Name).toStdString();
        ASSERT_NE(read->actionInterface(), nullptr);
        if (button->isEnabled()) // the action a reader offers first clicks, as the mouse does
            EXPECT_EQ(read->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWindow, ChoiceNamesTest, testing::ValuesIn(EveryWindowInBothLanguages()), WindowTestName);

// The windows whose pages stand on a painted tab strip.
std::vector<WindowInLanguage> windowsWithTabStrips()
{
    std::vector<WindowInLanguage> cases = EveryWindowInBothLanguages();
    std::erase_if(cases, [](const WindowInLanguage& c) {
        const QByteArray name(c.window->name);
        return name != "Bookkeeping" && name != "WeeksEvents" && name != "Calendar";
    });
    return cases;
}

class TabStripTest : public WindowTest {
protected:
    void SetUp() override
    {
        InstallReceiptsPane(); // as the program does at start-up
        WindowTest::SetUp();
        strip = window->findChild<CTabST*>();
        ASSERT_NE(strip, nullptr);
        ASSERT_GE(strip->GetItemCount(), 2);
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        MakeReceiptsPane = nullptr;
        PrintReceiptThroughPane = nullptr;
    }
    // The page the strip shows: its child in sight.
    QWidget* shownPage() const
    {
        for (QWidget* page : strip->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (page->isVisible())
                return page;
        return nullptr;
    }

    static bool hasTabStop(const QWidget* page)
    {
        if (!page)
            return false;
        const QList<QWidget*> controls = page->findChildren<QWidget*>();
        return std::any_of(controls.begin(), controls.end(), [](const QWidget* control) {
            return (control->focusPolicy() & Qt::TabFocus) && control->isVisible() && control->isEnabled();
        });
    }

    CTabST* strip = nullptr;
};

// A reader lists the tabs by their captions, sees which is chosen, and its
// press shows that tab's page.
TEST_P(TabStripTest, AReaderListsTheTabsByNameAndPressesThem)
{
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(strip);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::PageTabList);
    std::vector<QAccessibleInterface*> tabs;
    for (int i = 0; i < list->childCount(); ++i)
        if (QAccessibleInterface* child = list->child(i); child && child->role() == QAccessible::PageTab)
            tabs.push_back(child);
    ASSERT_EQ(int(tabs.size()), strip->GetItemCount());
    std::set<QWidget*> pages;
    for (int i = int(tabs.size()) - 1; i >= 0; --i) {
        SCOPED_TRACE(i);
        QAccessibleInterface* tab = tabs[std::size_t(i)];
        EXPECT_EQ(tab->text(QAccessible::Name), strip->GetItemText(i));
        EXPECT_FALSE(tab->text(QAccessible::Name).isEmpty());
        EXPECT_EQ(tab->parent(), list);
        EXPECT_EQ(list->indexOfChild(tab), i);
        EXPECT_TRUE(tab->rect().intersects(QRect(strip->mapToGlobal(QPoint(0, 0)), strip->size())));
        ASSERT_NE(tab->actionInterface(), nullptr);
        ASSERT_EQ(tab->actionInterface()->actionNames(), QStringList {QAccessibleActionInterface::pressAction()});
        tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
        EXPECT_EQ(strip->GetCurSel(), i);
        EXPECT_TRUE(tab->state().selected);
        pages.insert(shownPage());
    }
    pages.erase(nullptr);
    EXPECT_EQ(int(pages.size()), strip->GetItemCount()) << "each tab shows a page of its own";
}

// The keys of a tab widget, wherever the keyboard is in the window: the next
// or the previous tab, round the ends, and the keyboard in its page, at the
// chosen one of a choice.
TEST_P(TabStripTest, TheKeysOfATabWidgetChangeThePageAndTakeTheKeyboardThere)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int step;
    } keys[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 1},
        {"Ctrl+PageDown", Qt::Key_PageDown, Qt::ControlModifier, 1},
        {"Ctrl+Shift+Tab", Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, -1},
        {"Ctrl+Shift+Tab as X gives it", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
        {"Ctrl+PageUp", Qt::Key_PageUp, Qt::ControlModifier, -1},
    };
    const int count = strip->GetItemCount();
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        strip->SetCurSel(0);
        QCoreApplication::processEvents();
        for (int press = 1; press <= count; ++press) { // once round, past an end
            QWidget* typedIn = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
            QTest::keyClick(typedIn, key.key, key.modifiers);
            QCoreApplication::processEvents();
            const int expected = ((key.step * press) % count + count) % count;
            ASSERT_EQ(strip->GetCurSel(), expected) << "press " << press << " in " << typedIn->objectName().toStdString();
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            EXPECT_TRUE(focus->isVisible());
            // Into the page when it has a control to take it (the calendar's
            // pages have none: the keyboard stays in sight, at its fields).
            if (hasTabStop(shownPage()))
                EXPECT_TRUE(shownPage()->isAncestorOf(focus))
                    << "the keyboard is at " << focus->objectName().toStdString() << " of "
                    << focus->metaObject()->className();
            // A choice is entered at what is chosen, as Tab enters it: not at
            // "Show All Dates" while "Filter Dates" is chosen.
            if (auto* radio = qobject_cast<QRadioButton*>(focus)) {
                EXPECT_TRUE(radio->isChecked())
                    << "the keyboard is at " << radio->text().toStdString() << ", which is not chosen";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Strips, TabStripTest, testing::ValuesIn(windowsWithTabStrips()), WindowTestName);

} // namespace
