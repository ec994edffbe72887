// The calendar window's refusals as a screen reader hears them on the
// accessibility bus, in English and in Hebrew: a month name that names no
// month is heard with the words its balloon shows.
#include "CalendarWindowFixture.h"
#include "BalloonOnScreen.h"
#include "OnTheAccessibilityBus.h"
#include "ReaderOnTheBus.h"
#include "YearFieldKeys.h"

#include "calendar_window/CVEKDlg.h"
#include "platform/widgets/CBalloonHelp.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace {

class DateRefusalsHeardTest : public CalendarWindowFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        CalendarWindowFixture::SetUp();
        if (GetParam())
            useHebrew();
    }
    // The keys typed over the field's text, one by one, then Tab.
    static void typeAndLeave(QLineEdit* field, const QString& keys)
    {
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        yearfield::typeKeys(field, keys);
        yearfield::leave(field);
    }
};

// Run on a display with the accessibility bus (below).
TEST_P(DateRefusalsHeardTest, DISABLED_OnTheBusTheRefusalsAreHeard)
{
    ReaderOnTheBus reader;
    const QString deaf = reader.listen();
    ASSERT_TRUE(deaf.isEmpty()) << deaf.toStdString();
    CVEKDlg window(nullptr, 0);
    window.Create();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.SetCivilDate(CivilDate(14, 3, 2025));
    const struct {
        const char* what;
        QLineEdit* field;
        QString typed;
    } refusals[] = {
        {"a month name", window.combo(CVEKDlg::HebrewMonth)->lineEdit(), QStringLiteral("Xy")},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        reader.forget();
        typeAndLeave(r.field, r.typed);
        const QString shown = BalloonTextAt(r.field);
        ASSERT_FALSE(shown.isEmpty()) << "refused with words";
        EXPECT_TRUE(reader.waitToSay(QStringLiteral("notice: ") + shown))
            << shown.toStdString() << "\nheard:\n" << reader.said().join(u'\n').toStdString();
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* balloon = qobject_cast<CBalloonHelp*>(widget))
                balloon->closeBalloon();
    }
}

TEST_P(DateRefusalsHeardTest, TheRefusalsAreHeardOnTheBus)
{
    ExpectPassesOnTheAccessibilityBus(QStringLiteral("DISABLED_OnTheBusTheRefusalsAreHeard"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DateRefusalsHeardTest, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "Hebrew" : "English"; });

} // namespace
