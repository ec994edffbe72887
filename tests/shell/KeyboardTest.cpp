// Every window of the program can be worked from the keyboard in both
// languages: each Tab stop shows where it is, labels of fields take the
// keyboard to their field, a group of radio buttons is one Tab stop, at its
// checked button, and no two controls in sight answer one Alt key.
#include "EveryWindow.h"
#include "Journey.h"

#include "ui/CMenuBarST.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <map>

namespace {

class KeyboardTest : public WindowTest { };

QString nameOf(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// A plain container or a text takes the keyboard without showing it.
bool showsNoFocus(const QWidget* widget)
{
    const QMetaObject* type = widget->metaObject();
    return qobject_cast<const QLabel*>(widget) || type == &QWidget::staticMetaObject
        || type == &QFrame::staticMetaObject;
}

TEST_P(KeyboardTest, EveryTabStopShowsWhereTheKeyboardIs)
{
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->isVisibleTo(window.get()) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)) {
            EXPECT_FALSE(showsNoFocus(widget)) << nameOf(widget).toStdString();
        }
    }
}

// A label that names a field ends with a colon; the next control of its
// container is what it names, unless that is another text.
TEST_P(KeyboardTest, LabelsOfFieldsAreTheirBuddies)
{
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window.get()) || !label->text().trimmed().endsWith(u':'))
            continue;
        const QList<QWidget*> siblings = label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        const int next = int(siblings.indexOf(label)) + 1;
        if (next >= siblings.size() || qobject_cast<QLabel*>(siblings[next]))
            continue;
        EXPECT_NE(nullptr, label->buddy()) << nameOf(label).toStdString() << " " << label->text().toStdString();
    }
}

TEST_P(KeyboardTest, ARadioGroupIsOneTabStopAtItsCheckedButton)
{
    for (QRadioButton* radio : window->findChildren<QRadioButton*>()) {
        bool groupChecked = false;
        for (QRadioButton* other : radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            groupChecked = groupChecked || other->isChecked();
        if (groupChecked) {
            EXPECT_EQ(radio->isChecked(), bool(radio->focusPolicy() & Qt::TabFocus)) << nameOf(radio).toStdString();
        }
    }
}

// The groups of choices the window shows: its radio buttons in sight, by
// their button group, else by the widget that holds them.
std::map<const QObject*, QList<QRadioButton*>> choicesInSight(QWidget* window)
{
    std::map<const QObject*, QList<QRadioButton*>> groups;
    for (QRadioButton* radio : window->findChildren<QRadioButton*>()) {
        const QObject* group = radio->group() ? static_cast<const QObject*>(radio->group()) : radio->parentWidget();
        if (radio->isVisibleTo(window) && radio->isEnabled())
            groups[group] << radio;
    }
    return groups;
}

// The next Tab stop after the control in the window's Tab order.
QWidget* nextTabStop(QWidget* control)
{
    for (QWidget* next = control->nextInFocusChain(); next && next != control; next = next->nextInFocusChain())
        if ((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled() && !next->focusProxy())
            return next;
    return control;
}

// The controls Tab visits from where the keyboard is, once round the window.
// A field that keeps Tab as text is left as its user leaves it, by the mouse.
QList<QWidget*> tabRound(QWidget* window)
{
    QList<QWidget*> visited;
    QWidget* first = QApplication::focusWidget();
    for (QWidget* at = first; at && visited.size() < 300;) {
        visited << at;
        QTest::keyClick(at, Qt::Key_Tab);
        if (QApplication::focusWidget() == at)
            nextTabStop(at)->setFocus(Qt::MouseFocusReason);
        at = QApplication::focusWidget();
        if (at == first || visited.contains(at) || !window->isAncestorOf(at))
            break;
    }
    return visited;
}

// Male and Female were never reached by Tab: the buttons of every group
// answered for those of the groups it holds, so the top row of choices took
// their Tab stop away. Tab now reaches each group once, at its chosen button.
TEST_P(KeyboardTest, TabReachesEveryGroupOfChoicesOnceAtItsChosenButton)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    if (!QApplication::focusWidget())
        QTest::keyClick(window.get(), Qt::Key_Tab);
    const QList<QWidget*> round = tabRound(window.get());
    for (const auto& [holder, group] : choicesInSight(window.get())) {
        QList<QRadioButton*> reached;
        for (QRadioButton* radio : group)
            if (round.contains(radio))
                reached << radio;
        const QString names = [&] {
            QStringList all;
            for (QRadioButton* radio : group)
                all << nameOf(radio);
            return all.join(u',');
        }();
        ASSERT_EQ(reached.size(), 1) << "group " << names.toStdString() << " in a round of " << round.size();
        const bool anyChosen = std::any_of(group.begin(), group.end(), [](QRadioButton* r) { return r->isChecked(); });
        if (anyChosen)
            EXPECT_TRUE(reached.first()->isChecked()) << nameOf(reached.first()).toStdString();
    }
}

// The members window opened from the main window: Tab goes from the status
// to Male/Female, as the window reads, and on past them.
class TabJourney : public JourneyTest { };

TEST_P(TabJourney, TabReachesMaleAndFemaleAfterTheStatusInTheMembersWindow)
{
    openThrough(*main, CVelmo2Dlg::Members, [&](Dialog& members) {
        Dialog::answerNextModal(IDNO); // the choice made below is not kept
        members.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&members));
        auto* status = members.findChild<QWidget*>(QStringLiteral("statusCombo"));
        auto* male = members.findChild<QRadioButton*>(QStringLiteral("maleRadio"));
        auto* female = members.findChild<QRadioButton*>(QStringLiteral("femaleRadio"));
        ASSERT_TRUE(status && male && female);
        const QList<QWidget*> round = tabRound(&members);
        const qsizetype at = round.indexOf(status);
        ASSERT_GE(at, 0);
        ASSERT_LT(at + 1, round.size());
        EXPECT_EQ(round[at + 1], female->isChecked() ? female : male) << nameOf(round[at + 1]).toStdString();
        EXPECT_FALSE(round.contains(male) && round.contains(female));
        // chosen by the keyboard, the choice is where Tab comes back to
        round[at + 1]->setFocus(Qt::TabFocusReason);
        // Female stands beside Male, after it as the window reads
        QTest::keyClick(round[at + 1], GetParam().hebrew ? Qt::Key_Left : Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        ASSERT_TRUE(female->isChecked());
        EXPECT_EQ(QApplication::focusWidget(), female);
        status->setFocus(Qt::TabFocusReason);
        QTest::keyClick(status, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), female);
    });
}

INSTANTIATE_TEST_SUITE_P(Journeys, TabJourney,
    testing::Values(JourneyGround {false, false}, JourneyGround {true, false}), JourneyName);

// The letter after a single '&', lower-cased, or nothing.
QChar accessKey(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return text[i + 1].toLower();
        ++i;
    }
    return {};
}

// The captions that answer Alt and a letter while the window shows them:
// buttons, group titles, labels that lead to a field, tabs and the menu bar.
QStringList captionsInSight(QWidget* window)
{
    QStringList captions;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            captions << button->text();
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            captions << group->title();
        else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
            captions << label->text();
        else if (auto* tabs = qobject_cast<QTabBar*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                captions << tabs->tabText(i);
        else if (auto* bar = qobject_cast<QMenuBar*>(widget))
            for (QAction* item : bar->actions())
                captions << item->text();
        else if (auto* skinnedBar = qobject_cast<CMenuBarST*>(widget); skinnedBar && skinnedBar->GetMenu().IsMenu())
            for (QAction* item : skinnedBar->GetMenu().handle()->actions())
                captions << item->text();
    }
    return captions;
}

// Every drop-down the window can open, its own menus and those of its bar.
QList<QMenu*> menusOf(QWidget* window)
{
    QList<QMenu*> menus = window->findChildren<QMenu*>();
    for (CMenuBarST* bar : window->findChildren<CMenuBarST*>()) {
        if (!bar->GetMenu().IsMenu())
            continue;
        for (QAction* item : bar->GetMenu().handle()->actions()) {
            if (item->menu())
                menus << item->menu() << item->menu()->findChildren<QMenu*>();
        }
    }
    return menus;
}

void expectDistinctAccessKeys(const QStringList& captions, const std::string& where)
{
    std::map<char16_t, QString> taken;
    for (const QString& caption : captions) {
        const QChar key = accessKey(caption);
        if (key.isNull())
            continue;
        const auto [holder, fresh] = taken.emplace(key.unicode(), caption);
        EXPECT_TRUE(fresh) << where << ": \"" << holder->second.toStdString() << "\" and \"" << caption.toStdString()
                           << "\"";
    }
}

TEST_P(KeyboardTest, NoTwoControlsInSightShareAnAccessKey)
{
    expectDistinctAccessKeys(captionsInSight(window.get()), "window");
    for (QMenu* menu : menusOf(window.get())) {
        QStringList items;
        for (QAction* item : menu->actions())
            items << item->text();
        expectDistinctAccessKeys(items, menu->title().toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, KeyboardTest, testing::ValuesIn(EveryWindowInBothLanguages()), WindowTestName);

} // namespace
