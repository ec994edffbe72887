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

bool saysInHebrew(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Hebrew; });
}

TEST_P(AccessibleNamesTest, EveryButtonWithoutWordsHasAName)
{
    // A Hebrew window's names are read in Hebrew, not in the form's English.
    const bool hebrew = GetParam().hebrew;
    const auto named = [hebrew](const QString& name) { return saysSomething(name) && (!hebrew || saysInHebrew(name)); };
    QStringList nameless;
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // Parts Qt builds inside its own controls (a tab bar's arrows, a
        // spin box's steps) are named by Qt's accessibility, not here.
        const bool ours = !button->objectName().isEmpty() || button->property("ctrlId").isValid();
        if (!ours || !button->isVisibleTo(window.get()) || saysSomething(button->text())
            || named(button->accessibleName()))
            continue;
        nameless << QStringLiteral("%1 %2 (id %3, text \"%4\", name \"%5\")")
                        .arg(QString::fromLatin1(button->metaObject()->className()), button->objectName(),
                            button->property("ctrlId").toString(), button->text(), button->accessibleName());
    }
    EXPECT_TRUE(nameless.isEmpty()) << nameless.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    EveryWindow, AccessibleNamesTest, testing::ValuesIn(EveryWindowInBothLanguages()), WindowTestName);

} // namespace
