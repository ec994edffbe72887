// Every window of the program can be worked from the keyboard in both
// languages: each Tab stop shows where it is, labels of fields take the
// keyboard to their field, a group of radio buttons is one Tab stop, at its
// checked button, and no two controls in sight answer one Alt key.
#include "EveryWindow.h"

#include "ui/CMenuBarST.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabBar>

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
