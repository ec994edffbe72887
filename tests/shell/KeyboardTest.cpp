// Every window of the program can be worked from the keyboard in both
// languages: each Tab stop shows where it is, labels of fields take the
// keyboard to their field, and a group of radio buttons is one Tab stop, at
// its checked button.
#include "EveryWindow.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRadioButton>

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

INSTANTIATE_TEST_SUITE_P(EveryWindow, KeyboardTest, testing::ValuesIn(EveryWindowInBothLanguages()), WindowTestName);

} // namespace
