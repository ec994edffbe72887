// Groups of radio buttons as a window holds them: a row of choices on the
// form and a second group inside a group box below it (the members window's
// "Browse by" and Male/Female). Each group is one Tab stop, at its chosen
// button, and its arrows and its choice stay among its own buttons.
#include "platform/widgets/Dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

class TwoGroupsDialog : public Dialog {
public:
    explicit TwoGroupsDialog(bool rightToLeft) : Dialog(500, rightToLeft)
    {
        auto* column = new QVBoxLayout(body());
        column->addWidget(first = new QLineEdit(body()));
        auto* row = new QHBoxLayout;
        for (const char* caption : {"Member ID", "Last name", "First name"})
        {
            browseBy << new QRadioButton(QString::fromLatin1(caption), body());
            row->addWidget(browseBy.last());
        }
        column->addLayout(row);
        auto* group = new QGroupBox(QStringLiteral("Personal details"), body());
        auto* inside = new QVBoxLayout(group);
        inside->addWidget(name = new QLineEdit(group));
        for (const char* caption : {"Male", "Female"})
        {
            sex << new QRadioButton(QString::fromLatin1(caption), group);
            inside->addWidget(sex.last());
        }
        column->addWidget(group);
        column->addWidget(last = new QLineEdit(body()));
    }

    QLineEdit* first = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* last = nullptr;
    QList<QRadioButton*> browseBy;
    QList<QRadioButton*> sex;

protected:
    bool OnInitDialog() override
    {
        browseBy[1]->setChecked(true);
        return true;
    }
};

class RadioGroups : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        window.Create();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.first->setFocus(Qt::TabFocusReason);
    }

    // The controls Tab (or Shift+Tab) visits from the first edit, once round.
    QList<QWidget*> tabRound(bool backwards)
    {
        QList<QWidget*> visited;
        window.first->setFocus(Qt::TabFocusReason);
        for (QWidget* at = window.first; at && !visited.contains(at) && visited.size() < 20;) {
            visited << at;
            QTest::keyClick(at, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
            at = QApplication::focusWidget();
        }
        return visited;
    }

    TwoGroupsDialog window {GetParam()};
};

TEST_P(RadioGroups, TabStopsOnceInEachGroupAtItsChosenButtonBothWays)
{
    const struct {
        const char* name;
        std::function<void()> before;
        int browseBy; // the button of each group Tab reaches
        int sex;
    } cases[] = {
        {"nothing chosen of the second group", [] {}, 1, 0},
        {"Female chosen", [this] { window.sex[1]->click(); }, 1, 1},
        {"the first group entered by the keyboard first",
            [this] {
                window.browseBy[1]->setFocus(Qt::TabFocusReason);
                window.sex[1]->click();
            },
            1, 1},
        {"both chosen again", [this] { window.browseBy[2]->click(), window.sex[0]->click(); }, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        for (const bool backwards : {false, true}) {
            QList<QWidget*> expected {window.first, window.browseBy[c.browseBy], window.name, window.sex[c.sex],
                window.last};
            if (backwards)
                std::reverse(expected.begin() + 1, expected.end());
            const QList<QWidget*> round = tabRound(backwards);
            QStringList visited;
            for (const QWidget* at : round)
                visited << (qobject_cast<const QAbstractButton*>(at) ? static_cast<const QAbstractButton*>(at)->text()
                                                                      : at->metaObject()->className());
            // the window's own OK and Cancel may follow; the form's controls come in this order
            ASSERT_GE(round.size(), expected.size()) << visited.join(u',').toStdString();
            EXPECT_EQ(round.mid(0, expected.size()), expected)
                << (backwards ? "Shift+Tab: " : "Tab: ") << visited.join(u',').toStdString();
        }
    }
}

// A choice in one group leaves the other's as it was, and the arrows of a
// group go round its own buttons, not into the group below.
TEST_P(RadioGroups, AChoiceAndItsArrowsStayInTheirGroup)
{
    window.sex[1]->click();
    EXPECT_TRUE(window.browseBy[1]->isChecked());
    window.browseBy[0]->click();
    EXPECT_TRUE(window.sex[1]->isChecked());
    for (const Qt::Key arrow : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Left, Qt::Key_Up}) {
        SCOPED_TRACE(arrow);
        for (QRadioButton* from : window.browseBy) {
            from->setFocus(Qt::TabFocusReason);
            QTest::keyClick(from, arrow);
            EXPECT_TRUE(window.browseBy.contains(QApplication::focusWidget())) << from->text().toStdString();
            EXPECT_TRUE(window.sex[1]->isChecked());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, RadioGroups, testing::Values(false, true),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "RightToLeft" : "LeftToRight"; });

} // namespace
