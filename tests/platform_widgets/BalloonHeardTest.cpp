// A balloon as a screen reader hears it on the accessibility bus: its words,
// as it comes into view, in either direction, with its title when it has
// one; one held back until its window shows is heard then, and only then.
#include "OnTheAccessibilityBus.h"
#include "ReaderOnTheBus.h"

#include "platform/widgets/CBalloonHelp.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTest>
#include <QWidget>

namespace {

struct ShownBalloon {
    const char16_t* title;
    const char16_t* content;
    unsigned options;
    int icon;
    const char16_t* heard;
};

QStringList notices(const ReaderOnTheBus& reader)
{
    return reader.said().filter(QRegularExpression(QStringLiteral("^notice: ")));
}

// Run on a display with the accessibility bus (below).
TEST(BalloonHeard, DISABLED_OnTheBusEachBalloonIsHeardAsItShows)
{
    ReaderOnTheBus reader;
    const QString deaf = reader.listen();
    ASSERT_TRUE(deaf.isEmpty()) << deaf.toStdString();
    QWidget window;
    window.setGeometry(300, 300, 200, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const ShownBalloon balloons[] = {
        {u"", u"The character typed was not taken.", 0, IDI_WARNING,
            u"notice: The character typed was not taken."},
        {u"", u"התו שהוקלד לא נקלט.", CBalloonHelp::unRTL_LAYOUT, IDI_ERROR, u"notice: התו שהוקלד לא נקלט."},
        {u"Error", u"The letter was not saved.", CBalloonHelp::unSHOW_CLOSE_BUTTON, IDI_ERROR,
            u"notice: Error The letter was not saved."},
        {u"שגיאה", u"המכתב לא נשמר.", CBalloonHelp::unRTL_LAYOUT, 0, u"notice: שגיאה המכתב לא נשמר."},
    };
    for (const ShownBalloon& b : balloons) {
        reader.forget();
        CBalloonHelp* balloon = CBalloonHelp::LaunchBalloon(QString::fromUtf16(b.title),
            QString::fromUtf16(b.content), QPoint(100, 0), b.icon, b.options, &window, QString(), 0);
        EXPECT_TRUE(reader.waitToSay(QString::fromUtf16(b.heard))) << reader.said().join(u'\n').toStdString();
        balloon->closeBalloon();
    }

    // Held back at once, as one launched before its window shows: heard as it
    // shows, and not before.
    reader.forget();
    CBalloonHelp* held = CBalloonHelp::LaunchBalloon(QString(), QStringLiteral("Opened the file of last time."),
        QPoint(100, 0), IDI_INFORMATION, 0, &window, QString(), 0);
    held->Postpone();
    ASSERT_TRUE(reader.catchUp());
    EXPECT_TRUE(notices(reader).isEmpty()) << reader.said().join(u'\n').toStdString();
    held->ShowAt(QPoint(100, 0));
    EXPECT_TRUE(reader.waitToSay(QStringLiteral("notice: Opened the file of last time.")));
    ASSERT_TRUE(reader.catchUp());
    EXPECT_EQ(notices(reader).size(), 1) << reader.said().join(u'\n').toStdString();
    held->closeBalloon();
}

TEST(BalloonHeard, EachBalloonIsHeardAsItShows)
{
    ExpectPassOnTheAccessibilityBus(QStringLiteral("BalloonHeard.DISABLED_OnTheBusEachBalloonIsHeardAsItShows"));
}

} // namespace
