// The full-screen show: items scaled to the screen, calendar fields in the
// text items, the date timer, and everything put back when the show ends.
#include "AppFixture.h"
#include "DisplayTestSupport.h"

#include "calendar/LocalClock.h"
#include "display/CPresentorItem_RichText.h"
#include "display/CPresentorWnd.h"
#include "display/CPresentorWnd_Scroll.h"
#include "display/CalendarFields.h"
#include "display/IdleInhibitor.h"
#include "display/MountedVolumeWatch.h"
#include "ui/CRichTextBox.h"

#include <QDir>
#include <QScreen>
#include <QTest>

#include <vector>

namespace {

// Counts what the show asks of the desktop.
struct CountingInhibitor : IdleInhibitor {
    // Static, because the show gets its inhibitor from a factory and the tests hold no pointer to
    // it; SetUp sets both counts to 0 for each test.
    static inline int taken = 0;
    static inline int released = 0;
    bool on = false;
    void Inhibit(const QString&) override
    {
        // Only a change from off to on counts, and in Release only one from on to off, so repeated
        // calls add nothing and equal counts mean that no hold is left over.
        if (!on)
            ++taken;
        on = true;
    }
    void Release() override
    {
        if (on)
            ++released;
        on = false;
    }
    bool isInhibiting() const override { return on; }
};

QString plain(CPresentorItem_RichText* item) { return item->GetRichTextBox()->toPlainText(); }

// A surface inside a scroll frame inside a window that records the messages it gets. SetUp puts
// the counting inhibitor's factory in place before the surface exists; TearDown undoes the state
// that outlives a test.
class PresentorShowTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        CountingInhibitor::taken = CountingInhibitor::released = 0;
        IdleInhibitor::factory = [] { return std::make_unique<CountingInhibitor>(); };
        window.resize(1000, 800);
        frame = new CPresentorWnd_Scroll(&window);
        frame->setGeometry(0, 0, 1000, 800);
        surface = new CPresentorWnd(&window);
        surface->CreateHandles();
        frame->SetContent(surface);
        window.show();
    }
    void TearDown() override
    {
        // The frame lets go of the surface first, so it is not left with a pointer to a deleted
        // widget. The frame itself is a child of the window and goes with it.
        frame->SetContent(nullptr);
        delete surface;
        // The factory and the fixed day are shared by the whole test program, so the next test
        // would inherit them.
        IdleInhibitor::factory = nullptr;
        LocalClock::setToday(QDate());
        AppFixture::TearDown();
    }
    CPresentorItem_RichText* addText(const QString& words)
    {
        // The words go into the RTF as they are: square brackets are plain text there, but a brace
        // or backslash would act as markup. The box spans 100 to 300 across and 100 to 200 down,
        // the numbers the layout test starts from.
        return surface->AddRichTextItem(100, 100, 200, 100,
            QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 %1}").arg(words), 0xFFFFFF, 70, 3, 1,
            false, 0, 0);
    }
    MessageRecorder window;
    CPresentorWnd_Scroll* frame = nullptr;
    CPresentorWnd* surface = nullptr;
};

TEST_F(PresentorShowTest, TheLayoutScalesItemsToTheScreenAndTheTextOnlyWithFit)
{
    auto* text = addText(QStringLiteral("Hello"));
    struct Case {
        QSize screen;
        bool fit;
        std::array<int, 4> edges;
        double xScale, yScale;
    };
    // The edges are left, top, right, bottom. On 1920 x 1080 against the 800 x 600 design the
    // factors are 2.4 and 1.8, so 100, 100, 300, 200 becomes 240, 180, 720, 360. The box scales
    // with or without fit; the text takes the factors only with it.
    const Case cases[] = {
        {{1920, 1080}, false, {240, 180, 720, 360}, 1, 1},
        {{1920, 1080}, true, {240, 180, 720, 360}, 2.4, 1.8},
        {{800, 600}, true, {100, 100, 300, 200}, 1, 1}, // the design size: shown as designed
    };
    for (const Case& c : cases) {
        surface->resize(c.screen);
        surface->ApplyDisplayLayout(false, c.fit);
        EXPECT_EQ(c.edges, edges(surface->GetItems().front().displayRect)) << c.screen.width() << c.fit;
        EXPECT_NEAR(c.xScale, text->xScale(), 1e-6);
        EXPECT_NEAR(c.yScale, text->yScale(), 1e-6);
        // With the first argument true the text goes back to scale 1 even when fit is on, also
        // right after a scaled layout.
        surface->ApplyDisplayLayout(true, c.fit);
        EXPECT_EQ(1, text->xScale());
    }
}

TEST(CalendarFieldScanner, ReplacesOddRunsOfBracketsOnly)
{
    CalendarFieldTexts fields;
    fields[5] = QStringLiteral("F5");
    fields[27] = QStringLiteral("\r\nRosh Chodesh {Tevet}\r\nשבת");
    struct Case {
        const char* rtf;
        const char* shown;
        bool replaced;
    };
    const Case cases[] = {
        {"a [5] b", "a F5 b", true},
        {"[[5]", "[[5]", false},
        {"[[[5]", "[[F5", true},
        {"[5][5]", "F5F5", true},
        {"[ +5]", "F5", true},
        {"[-1] [99]", "[-1] [99]", false},
        {"[5 and no end", "[5 and no end", false},
        {"no brackets", "no brackets", false},
        {"[27]", "\\line Rosh Chodesh \\{Tevet\\}\\line \\u1513?\\u1489?\\u1514?", true},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of what is expected, so a call that leaves the flag unset fails.
        bool replaced = !c.replaced;
        EXPECT_EQ(QString::fromUtf8(c.shown), SubstituteCalendarFields(QString::fromUtf8(c.rtf), fields, &replaced))
            << c.rtf;
        EXPECT_EQ(c.replaced, replaced) << c.rtf;
    }
    EXPECT_EQ(QStringLiteral("\\\\"), RtfFieldText(QStringLiteral("\\")));
}

CalendarFieldTexts fieldsOf(QDate date)
{
    CalendarFieldDay day;
    // CivilDate takes day, month, year, the reverse of QDate.
    day.date = CivilDate(date.day(), date.month(), date.year());
    day.location = GetVekLocation(0, {});
    day.place = 1;
    return ComputeCalendarFieldTexts(day);
}

TEST(CalendarFieldTexts, FollowTheDay)
{
    // 3 January 2025 is a Friday and 8 January a Wednesday, so only the first has a candle
    // lighting time.
    const CalendarFieldTexts friday = fieldsOf(QDate(2025, 1, 3));
    const CalendarFieldTexts wednesday = fieldsOf(QDate(2025, 1, 8));
    EXPECT_TRUE(friday[19].contains(u':')) << friday[19].toStdString(); // candle lighting
    EXPECT_TRUE(wednesday[19].isEmpty()); // never another day's time
    // Five characters are a time with two-digit hours and minutes, such as 07:15.
    for (int field : {2, 4, 16})
        EXPECT_EQ(5, friday[field].size()) << field;
    EXPECT_FALSE(friday[23].isEmpty());
    EXPECT_TRUE(friday[26].contains(QStringLiteral("2025")));
    // 25 January 2025 is the Shabbat before Rosh Chodesh Shevat, and 13 April the first day of
    // Pesach. The field begins with its own line break and is empty on a plain day, so a text
    // ending in [27] gains no blank line then.
    const CalendarFieldTexts mevarchim = fieldsOf(QDate(2025, 1, 25));
    EXPECT_TRUE(mevarchim[27].startsWith(QStringLiteral("\r\n")));
    EXPECT_TRUE(mevarchim[27].contains(QStringLiteral("Shabbat Mevarchim: Molad"))) << mevarchim[27].toStdString();
    const CalendarFieldTexts pesach = fieldsOf(QDate(2025, 4, 13));
    EXPECT_TRUE(pesach[27].startsWith(QStringLiteral("\r\n")));
    EXPECT_TRUE(pesach[27].contains(QStringLiteral("Pesach"), Qt::CaseInsensitive)) << pesach[27].toStdString();
    EXPECT_TRUE(fieldsOf(QDate(2025, 1, 14))[27].isEmpty()); // a plain Tuesday
}

TEST_F(PresentorShowTest, TheShowRunsAndEndsWhereItBegan)
{
    auto* text = addText(QStringLiteral("Sunrise [2], sunset [4], kept [[2]"));
    // Taken before the show, which makes the surface a window of its own; the end has to bring
    // back this parent and place.
    QWidget* container = surface->parentWidget();
    const QRect before = surface->geometry();
    surface->SetFullScreen(true);
    EXPECT_TRUE(surface->IsFullScreen());
    EXPECT_TRUE(surface->isWindow());
    EXPECT_EQ(surface->screen()->geometry().size(), surface->size());
    EXPECT_EQ(Qt::BlankCursor, surface->cursor().shape());
    EXPECT_EQ(CPresentorWnd::kDateTimerMs, surface->dateTimer().interval());
    EXPECT_TRUE(surface->dateTimer().isActive());
    const CalendarFieldTexts& fields = surface->calendarFields();
    EXPECT_TRUE(plain(text).contains(QStringLiteral("Sunrise %1, sunset %2, kept [[2]").arg(fields[2], fields[4])))
        << plain(text).toStdString();
    EXPECT_EQ(1, CountingInhibitor::taken);

    // Escape is reported to the window as a message, and the test then ends the show itself with
    // SetFullScreen(false).
    QTest::keyClick(surface, Qt::Key_Escape);
    EXPECT_EQ(1, window.count(WM_PRESENTOR_SHOW_ESCAPE));
    surface->SetFullScreen(false);
    EXPECT_FALSE(surface->isWindow());
    EXPECT_EQ(container, surface->parentWidget());
    EXPECT_EQ(surface, frame->GetContent());
    EXPECT_EQ(before, surface->geometry());
    EXPECT_NE(Qt::BlankCursor, surface->cursor().shape());
    EXPECT_FALSE(surface->dateTimer().isActive());
    EXPECT_TRUE(plain(text).contains(QStringLiteral("Sunrise [2], sunset [4], kept [[2]")));
    // A second round shows that each show takes a hold of its own and gives it back.
    surface->SetFullScreen(true);
    surface->SetFullScreen(false);
    EXPECT_EQ(2, CountingInhibitor::taken);
    EXPECT_EQ(CountingInhibitor::taken, CountingInhibitor::released);
}

// The line that marks a new text box for the designer: in the show it frames
// a box with text, and nothing of a box left empty.
TEST_F(PresentorShowTest, AnEmptyTextBoxShowsNoFrame)
{
    const QColor grey(0x80, 0x80, 0x80), white(Qt::white);
    const struct {
        const char* box;
        QString words;
        QColor edge;
    } cases[] = {{"empty", QString(), white}, {"with text", QStringLiteral("Mincha 13:30"), grey}};
    std::vector<CPresentorItem_RichText*> boxes;
    for (const auto& c : cases) {
        boxes.push_back(surface->AddRichTextItem(100 + 300 * int(boxes.size()), 100, 200, 100,
            QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 %1}").arg(c.words), 0xFFFFFF, 70, 3,
            1, false, CPresentorItem_Base::BorderLine, 0x808080));
    }
    // Looks at the middle pixel of the top row, which lies on the frame and away from the corners.
    const auto edge = [](QWidget* box) {
        const QImage drawn = box->grab().toImage();
        return QColor(drawn.pixel(drawn.width() / 2, 0));
    };
    for (CPresentorItem_RichText* box : boxes)
        EXPECT_EQ(edge(box), grey) << "the designer sees every box";
    surface->SetFullScreen(true);
    for (size_t i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(edge(boxes[i]), cases[i].edge) << cases[i].box;
    surface->SetFullScreen(false);
    for (CPresentorItem_RichText* box : boxes)
        EXPECT_EQ(edge(box), grey) << "back in the designer";
}

// A frame narrower than the screen, read from the right in Hebrew: the show
// still covers its screen, and the designer behind it shows nowhere.
TEST_F(PresentorShowTest, TheShowCoversItsScreenInBothDirections)
{
    frame->resize(640, 480);
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
        window.setLayoutDirection(direction);
        surface->SetFullScreen(true);
        QCoreApplication::processEvents();
        const QRect screen = surface->screen()->geometry();
        // frameGeometry takes in the position and any window border, so a shifted or framed show
        // fails where a size check would pass.
        EXPECT_EQ(screen, surface->frameGeometry());
        EXPECT_TRUE(surface->isVisible());
        frame->resize(600, 400); // the frame lays itself out again meanwhile
        QCoreApplication::processEvents();
        EXPECT_EQ(screen, surface->frameGeometry());
        surface->SetFullScreen(false);
        EXPECT_EQ(surface, frame->GetContent());
    }
}

TEST_F(PresentorShowTest, TheShowRunsAndEndsWithTheSessionInhibitorAndNoBus)
{
    // Without the factory the show falls back on its own inhibitor, and the bus address leads to a
    // socket that does not exist. A failed call to the desktop must not stop the show from
    // starting or ending.
    IdleInhibitor::factory = nullptr;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/velmora-bus");
    QWidget* container = surface->parentWidget();
    addText(QStringLiteral("[25]"));
    surface->SetFullScreen(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(surface->isVisible());
    EXPECT_TRUE(surface->isWindow());
    surface->SetFullScreen(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(container, surface->parentWidget());
    EXPECT_TRUE(surface->isVisible());
    EXPECT_NE(Qt::BlankCursor, surface->cursor().shape());
}

TEST_F(PresentorShowTest, TheNewDayIsShownAtTheFirstTickAfterMidnight)
{
    // Set before the show starts, since the fields are filled in then: 6 January 2025 is a Monday.
    LocalClock::setToday(QDate(2025, 1, 6));
    auto* text = addText(QStringLiteral("Today: [26]"));
    surface->SetFullScreen(true);
    const QString monday = plain(text);
    EXPECT_TRUE(monday.contains(QStringLiteral("2025"))) << monday.toStdString();
    surface->OnDateTimer(); // 23:59 and 23:59:59 are still the same day
    EXPECT_EQ(monday, plain(text));
    LocalClock::setToday(QDate(2025, 1, 7));
    surface->OnDateTimer();
    EXPECT_NE(monday, plain(text));
    EXPECT_EQ(CivilDate(7, 1, 2025), surface->calendarFieldsDate());
    surface->SetFullScreen(false);
    EXPECT_TRUE(plain(text).contains(QStringLiteral("Today: [26]")));
    surface->OnDateTimer(); // outside the show the timer only stops
    EXPECT_FALSE(surface->dateTimer().isActive());
}

TEST_F(PresentorShowTest, TheDriveListKeepsArrivedVolumesInOrder)
{
    MountedVolumeWatch watch([this](const QString& volume, bool removed) { surface->OnDriveChange(volume, removed); });
    watch.Poll(QSet<QString>()); // what was mounted before is no arrival
    const QString a = QStringLiteral("/media/a"), b = QStringLiteral("/media/b");
    // Each poll is compared with the one before: a arrives, b arrives, a goes, a comes back. The
    // list runs a; a, b; b; b, a, so a returning volume goes to the end.
    for (const QSet<QString>& mounted : {QSet<QString> {a}, QSet<QString> {a, b}, QSet<QString> {b}, QSet<QString> {a, b}})
        watch.Poll(mounted);
    EXPECT_EQ(QStringList({b, a}), surface->DriveList());
}

} // namespace

namespace {

// The show in English and in Hebrew, grabbed into PNG files for a human look.
TEST_F(PresentorShowTest, ScreenshotsOfTheShow)
{
    const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "VELMORA_SCREENSHOTS is not set";
    QDir().mkpath(folder);
    // A Friday, so that the candle lighting field has a time to show.
    LocalClock::setToday(QDate(2025, 1, 24));
    for (bool hebrew : {false, true}) {
        // The language is set before the show starts, as the fields get their words then. The one
        // surface serves both rounds, so the earlier text box is removed first.
        app->languageCode = hebrew ? QStringLiteral("he") : QStringLiteral("en");
        surface->RemoveAllItems();
        surface->SetBackgroundColor(0x402010);
        const QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs32 %1"
                                           "[25]\\par [26]\\par [23]\\par Sunrise [2]  Sunset [4]  Candles [19]\\par "
                                           "[27]}")
                                .arg(hebrew ? QStringLiteral("\\rtlpar\\qr ") : QString());
        surface->AddRichTextItem(40, 40, 720, 520, rtf, 0xF0F8FF, 70, 3, 1, false, 2, 0);
        surface->SetFitText(true);
        surface->SetFullScreen(true);
        QCoreApplication::processEvents();
        const QString path
            = QDir(folder).filePath(hebrew ? QStringLiteral("display-show-hebrew.png") : QStringLiteral("display-show.png"));
        EXPECT_TRUE(surface->grab().save(path)) << path.toStdString();
        surface->SetFullScreen(false);
    }
}

} // namespace
