// The printed sheets, printed through the preview into PDF files and read
// back with pdftotext, and drawn at 72 dots per inch to measure their boxes.
#include "PrintedWords.h"
#include "ScheduleFixture.h"

#include "calendar/CalendarArithmetic.h"
#include "platform/CDC.h"
#include "schedule/CWeeksEventsChild0.h"
#include "schedule/CWeeksEventsChild1.h"
#include "schedule/CWeeksEventsChild2.h"
#include "schedule/CWeeksEventsDlg.h"
#include "schedule/WeekSheets.h"
#include "ui/CEditTime.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/ListHelpers.h"
#include "ui/PrinterDefaults.h"

#include <QComboBox>
#include <QFileInfo>
#include <QSet>
#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>

namespace {

HebrewDate hebrewOn(int day, int month, int year) { return CivilToHebrew(CivilDate(day, month, year)); }

QString text(const char* key) { return Translate("WeeksEvents", key); }

class WeekSheetsTest : public ScheduleFixture {
protected:
    void SetUp() override
    {
        ScheduleFixture::SetUp();
        PrinterDefaults::reset();
        app->settings.Vek_Parsha_Mode = 2;
    }
    void TearDown() override
    {
        PrinterDefaults::reset();
        ScheduleFixture::TearDown();
    }
    std::unique_ptr<CWeeksEventsDlg> open(HebrewDate day)
    {
        auto dialog = std::make_unique<CWeeksEventsDlg>(nullptr, db);
        dialog->SetHebrewDate(day);
        dialog->Create();
        return dialog;
    }
    // The sheet as printed, one line of the page a line of text, blanks squeezed.
    QString printed(CWeeksEventsDlg& dialog)
    {
        const QString pdf = data.file(QStringLiteral("sheet%1.pdf").arg(++printRuns_));
        dialog.CreatePreview();
        EXPECT_TRUE(dialog.preview()->CreatePreview());
        CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
        dialog.preview()->pressButton(CPrintPreviewDlg::ID_PRINT);
        return RunPdfTool("pdftotext", {"-layout", pdf, "-"})
            .replace(QRegularExpression(" {2,}"), QStringLiteral("  "));
    }
    static void setTime(CWeeksEventsPage* page, int id, const QString& time) { page->timeEdit(id)->setText(time); }

    int printRuns_ = 0;
};

// Each week's sheet, and a holiday's, prints into a file of its own name:
// the sheet's title (its year and reading, or its holiday) names it, in
// both languages, in characters every file system takes (the English
// title's "Parasha: Bamidbar" offered as "Parasha - Bamidbar").
TEST_F(WeekSheetsTest, EachWeeksSheetIsPrintedUnderItsOwnName)
{
    app->settings.SynagogueName = QStringLiteral("Ohel Yaakov");
    const struct {
        HebrewDate day;
        const char* english;
        const char* hebrew;
    } cases[] = {
        {hebrewOn(9, 5, 2026), "Year 2026, Parasha - Behar - Bechukotai", "שנת ה'תשפו, פרשת בהר - בחוקותי"},
        {hebrewOn(16, 5, 2026), "Year 2026, Parasha - Bamidbar", "שנת ה'תשפו, פרשת במדבר"},
        {HebrewDate(10, 1, 5786), "Year 2025, Yom HaKippurim", "שנת ה'תשפו, יום הכיפורים"},
    };
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        for (const auto& c : cases) {
            auto dialog = open(c.day);
            const QString pdf = data.file(QStringLiteral("named%1.pdf").arg(++printRuns_));
            Dialog::answerNextModal(CPrintPreviewDlg::ID_PRINT);
            CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
            dialog->pressButton(CWeeksEventsDlg::Print);
            const QString expected = QStringLiteral("Ohel Yaakov - %1 - %2")
                                         .arg(dialog->windowTitle(), QString::fromUtf8(hebrew ? c.hebrew : c.english));
            EXPECT_EQ(PdfTitle(pdf).toStdString(), expected.toStdString()) << hebrew;
            const QString offered = QFileInfo(CPrintPreviewDlg::lastOfferedFile()).fileName();
            EXPECT_EQ(offered.toStdString(), (expected + ".pdf").toStdString()) << hebrew;
            EXPECT_FALSE(offered.contains(QRegularExpression(QStringLiteral("[<>:\"/\\\\|?*\\x00-\\x1F]"))));
        }
    }
}

TEST_F(WeekSheetsTest, TheShabbatSheetPrintsWhatIsFilledUnderItsCaptions)
{
    auto dialog = open(hebrewOn(9, 5, 2026));
    CWeeksEventsChild0* shabbat = dialog->shabbatPage();
    shabbat->roleList(0)->setEditText("  Levi Dan  ");
    setTime(shabbat, 1419, "08:00");
    setTime(shabbat, 1421, "13:30");
    setTime(shabbat, 1422, "17:45");
    shabbat->edit(1105)->setText("Kiddush after the prayer");
    setTime(shabbat, 1426, "03:33"); // a time without a name prints nothing
    setTime(dialog->weekdayPage(), 1417, "06:10");
    dialog->regularPage()->edit(1097)->setText("Daf Yomi");
    setTime(dialog->regularPage(), 1417, "20:15");

    const QString sheet = printed(*dialog);
    EXPECT_TRUE(sheet.contains(text("KRIAT_HATORAH") + "  Levi Dan")) << sheet.toStdString();
    EXPECT_FALSE(sheet.contains(text("CHAZAN_ARVIT")));
    EXPECT_TRUE(sheet.contains(text("SHACHARIT_SINGLE") + "  08:00"));
    EXPECT_FALSE(sheet.contains(text("SHACHARIT_1")));
    EXPECT_TRUE(sheet.contains(text("MINHA_1") + "  13:30"));
    EXPECT_TRUE(sheet.contains(text("MINHA_2") + "  17:45"));
    EXPECT_TRUE(sheet.contains("Kiddush after the prayer"));
    EXPECT_FALSE(sheet.contains("03:33"));
    EXPECT_TRUE(sheet.contains(text("SHACHARIT_SINGLE") + "  06:10"));
    EXPECT_TRUE(sheet.contains("Daf Yomi  20:15"));
    EXPECT_TRUE(sheet.contains(text("TFILA_EVENTS_SHABBAT")));
    EXPECT_TRUE(sheet.contains(SheetTitle(dialog->sheetContent())));

    setTime(shabbat, 1420, "09:30");
    const QString second = printed(*dialog);
    EXPECT_TRUE(second.contains(text("SHACHARIT_1") + "  08:00"));
    EXPECT_TRUE(second.contains(text("SHACHARIT_2") + "  09:30"));
}

TEST_F(WeekSheetsTest, TheWeekTableRunsFromFridayWithCandlesOnFridayAndMotzashOnShabbat)
{
    auto dialog = open(hebrewOn(9, 5, 2026));
    const QStringList lines = printed(*dialog).split('\n');
    HebrewDate day = hebrewOn(8, 5, 2026);
    for (int weekday : {6, 7, 1, 2, 3, 4, 5}) {
        const QString name = FormatWeekdayDate(weekday, day);
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(name); });
        ASSERT_NE(line, lines.end()) << name.toStdString();
        EXPECT_EQ(line->contains(text("CANDLES")), weekday == 6) << line->toStdString();
        EXPECT_EQ(line->contains(text("MOTZ")), weekday == 7) << line->toStdString();
        EXPECT_GE(line->count(QRegularExpression("\\d\\d:\\d\\d")), weekday >= 6 ? 4 : 3) << line->toStdString();
        day = NextHebrewDay(day);
    }
}

TEST_F(WeekSheetsTest, CaptionsPrintWholeAndTheWeekTableInAReadableSize)
{
    auto dialog = open(hebrewOn(9, 5, 2026));
    setTime(dialog->shabbatPage(), 1418, "19:05");
    const QString sheet = printed(*dialog);
    EXPECT_TRUE(sheet.contains(text("MINHA_KABBALAT_SHABBAT") + "  19:05")) << sheet.toStdString();
    const QString pdf = data.file(QStringLiteral("sheet%1.pdf").arg(printRuns_));
    const QString boxes = RunPdfTool("pdftotext", {"-bbox", pdf, "-"});
    const QString day = FormatWeekdayDate(6, hebrewOn(8, 5, 2026)).section(u' ', 0, 0);
    const auto match = QRegularExpression(
        QStringLiteral("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">%1<").arg(QRegularExpression::escape(day)))
                           .match(boxes);
    ASSERT_TRUE(match.hasMatch()) << day.toStdString() << "\n" << boxes.toStdString();
    EXPECT_GE(match.captured(2).toDouble() - match.captured(1).toDouble(), 8.0) << "the week table's day rows";
}

// The week table's headings are wider than its times: each wraps between
// its words in its column rather than being cut, in both languages.
TEST_F(WeekSheetsTest, TheWeekTablesHeadingsPrintWholeInBothLanguages)
{
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        auto dialog = open(hebrewOn(9, 5, 2026));
        const QString sheet = printed(*dialog);
        const PrintedWords words = readPdfWords(data.file(QStringLiteral("sheet%1.pdf").arg(printRuns_)));
        ASSERT_EQ(words.pages.size(), 1u);
        EXPECT_TRUE(PrintsLegibly(words)) << hebrew;
        const PrintedPage& page = words.pages.front();
        // pdftotext reads Hebrew with stray blanks and direction marks, here in
        // the order drawn: the words are looked for without either, either way round.
        auto squeezed = [](QString text) {
            return text.remove(QRegularExpression(QStringLiteral("[\\s\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]")));
        };
        const QString all = squeezed(sheet);
        for (const char* key : {"DAY", "SUNRISE", "SUNSET", "MINHA_G"})
            for (const QString& word : text(key).split(u' ', Qt::SkipEmptyParts)) {
                QString reversed = squeezed(word);
                std::reverse(reversed.begin(), reversed.end());
                EXPECT_TRUE(all.contains(squeezed(word)) || all.contains(reversed))
                    << word.toStdString() << " whole, " << hebrew << "\n" << sheet.toStdString();
            }
        for (const PrintedWord& word : page.words)
            EXPECT_FALSE(word.text.endsWith(QChar(0x2026)) || word.text.endsWith(QLatin1String("...")))
                << word.text.toStdString() << " cut, " << hebrew;
    }
}

// The rooms inside a printed sheet's framed boxes, found in the page drawn at
// 72 dots per inch (a pixel to a point): the frames' rules are the rows and
// columns dark across most of the page or of a box; a double rule's inner
// line bounds the room. A box split by a rule gives a room on each side.
std::vector<PrintedCell> framedRooms(const QString& pdf)
{
    const QString stem = pdf + QStringLiteral("-frames");
    RunPdfTool(QStringLiteral("pdftoppm"), {"-r", "72", "-gray", "-png", "-singlefile", pdf, stem});
    const QImage page(stem + QStringLiteral(".png"));
    if (page.isNull())
        return {};
    auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    // Runs of rules a few points apart (a double rule) as their inner edges;
    // a run thicker than a rule (a bar) is no frame.
    auto rules = [](const std::vector<int>& at) {
        std::vector<std::pair<int, int>> runs;
        for (int v : at)
            if (!runs.empty() && v - runs.back().second <= 4)
                runs.back().second = v;
            else
                runs.push_back({v, v});
        return runs;
    };
    std::vector<int> rows;
    for (int y = 0; y < page.height(); ++y) {
        int count = 0;
        for (int x = 0; x < page.width(); ++x)
            count += dark(x, y);
        if (count > page.width() / 2)
            rows.push_back(y);
    }
    std::vector<std::pair<int, int>> edges;
    for (const auto& run : rules(rows))
        if (run.second - run.first >= 1 && run.second - run.first <= 3) // double, not a 5 pt bar
            edges.push_back(run);
    std::vector<PrintedCell> rooms;
    for (size_t i = 0; i + 1 < edges.size(); i += 2) {
        const int top = edges[i].second + 1;
        const int bottom = edges[i + 1].first - 1;
        std::vector<int> columns;
        for (int x = 0; x < page.width(); ++x) {
            int count = 0;
            for (int y = top + 2; y < bottom - 2; ++y)
                count += dark(x, y);
            if (count > (bottom - top) * 9 / 10)
                columns.push_back(x);
        }
        const auto sides = rules(columns);
        for (size_t side = 0; side + 1 < sides.size(); ++side)
            rooms.push_back({0, QRectF(QPointF(sides[side].second + 1, top), QPointF(sides[side + 1].first, bottom))});
    }
    return rooms;
}

// The Shabbat and Yom Kippur sheets with long real names and notes, in both
// languages and with the default printer either way round: every word whole
// inside its box, clear of its neighbours and large enough to read. The
// names and the Kiddush note wrap in their columns, and the rows take the
// faces their box has room for.
TEST_F(WeekSheetsTest, SheetsOfLongValuesPrintLegiblyInBothLanguages)
{
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        for (const int orientation : {DMORIENT_PORTRAIT, DMORIENT_LANDSCAPE})
            for (const HebrewDate day : {hebrewOn(9, 5, 2026), hebrewOn(21, 9, 2026)}) {
                PrinterDefaults::SetOrientation(orientation);
                auto dialog = open(day);
                CWeeksEventsChild0* page = dialog->shabbatPage();
                for (int role = 0; role < 8; ++role)
                    page->roleList(role)->setEditText(hebrew ? QStringLiteral("הרב אברהם יהושע בן-יהודה מונטיפיורי")
                                                             : QStringLiteral("Rabbi Avraham Yehoshua Ben-Yehuda Montefiore"));
                for (int id : {1418, 1419, 1420, 1421, 1422, 1423})
                    setTime(page, id, "23:59");
                page->edit(1105)->setText(hebrew
                        ? QStringLiteral("קידוש לכבוד בר המצווה של יוסף חיים בן-יהודה מונטיפיורי")
                        : QStringLiteral("Kiddush in honour of the bar mitzvah of Yosef Chaim Ben-Yehuda Montefiore"));
                dialog->regularPage()->edit(1097)->setText(
                    hebrew ? QStringLiteral("שיעור דף יומי בבית המדרש") : QStringLiteral("Daf Yomi in the study hall"));
                setTime(dialog->regularPage(), 1417, "20:15");
                const QString sheet = printed(*dialog);
                const QString pdf = data.file(QStringLiteral("sheet%1.pdf").arg(printRuns_));
                const std::vector<PrintedCell> rooms = framedRooms(pdf);
                const std::string which = std::string(hebrew ? "Hebrew " : "English ")
                    + (orientation == DMORIENT_LANDSCAPE ? "landscape " : "portrait ") + std::to_string(day.day);
                ASSERT_EQ(rooms.size(), day.day == 10 ? 1u : 4u) << which;
                EXPECT_TRUE(PrintsLegibly(readPdfWords(pdf), rooms)) << which;
                if (!hebrew) // pdftotext gives Hebrew words back in the order drawn
                    for (const char* word : {"Ben-Yehuda", "Kiddush", "Yosef"})
                        EXPECT_TRUE(sheet.contains(word)) << word << " " << which << "\n" << sheet.toStdString();
            }
    }
}

// A box that cannot hold its rows even at the legible size keeps its "…" on
// paper, and the one who prints is told once, as the preview opens, which box
// left out how many rows: not again on another page or zoom, nor when the
// sheet prints. A box that holds its rows says nothing.
TEST_F(WeekSheetsTest, ABoxThatLeavesRowsOutIsNamedOnceInThePrintPreview)
{
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        for (const bool overfilled : {false, true}) {
            SCOPED_TRACE(std::string(hebrew ? "Hebrew" : "English") + (overfilled ? ", overfilled" : ", short names"));
            auto dialog = open(hebrewOn(9, 5, 2026));
            const QString words = hebrew
                ? QStringLiteral("שיעור תורה בבית המדרש לכל הקהל עם כיבוד קל ושירה ")
                : QStringLiteral("Torah lesson in the study hall for all with light refreshments and song ");
            for (int event = 0; event < 10; ++event) {
                dialog->regularPage()
                    ->edit(1097 + event)
                    ->setText(QStringLiteral("Event%1 ").arg(event + 1) + (overfilled ? words.repeated(5) : QString()));
                setTime(dialog->regularPage(), 1417 + event, "20:15");
            }
            const QString pdf = data.file(QStringLiteral("sheet%1.pdf").arg(++printRuns_));
            Dialog::answerNextModal(IDOK); // the notice, when there is one
            dialog->CreatePreview();
            ASSERT_TRUE(dialog->preview()->CreatePreview());
            const QString notice = Dialog::pendingPreAnswers() == 0 ? Dialog::lastShownText() : QString();
            Dialog::clearPreAnswers();

            Dialog::answerNextModal(IDOK); // a second notice, which must not come
            dialog->preview()->pressButton(CPrintPreviewDlg::ID_ZOOM_IN);
            dialog->preview()->pressButton(CPrintPreviewDlg::ID_ZOOM_OUT);
            dialog->preview()->grab(); // the page drawn again
            CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
            dialog->preview()->pressButton(CPrintPreviewDlg::ID_PRINT);
            EXPECT_EQ(Dialog::pendingPreAnswers(), 1) << "told once";
            Dialog::clearPreAnswers();

            const PrintedWords printed = readPdfWords(pdf);
            ASSERT_EQ(printed.pages.size(), 1u);
            int onPaper = 0;
            for (int event = 1; event <= 10; ++event)
                onPaper += printed.pages[0].find(QStringLiteral("Event%1").arg(event)).empty() ? 0 : 1;
            const bool ellipsis = printed.pages[0].text().contains(QChar(0x2026));
            if (!overfilled) {
                EXPECT_EQ(onPaper, 10);
                EXPECT_FALSE(ellipsis);
                EXPECT_TRUE(notice.isEmpty()) << notice.toStdString();
                continue;
            }
            EXPECT_TRUE(ellipsis) << "the box shows on paper that rows are missing";
            ASSERT_LT(onPaper, 10);
            const int leftOut = 10 - onPaper; // the row the ellipsis stands in for counts
            const QString box = text("REGULAR_EVENTS");
            EXPECT_EQ(notice,
                leftOut == 1 ? text("BOX_ROW_LEFT_OUT").arg(box)
                             : text("BOX_ROWS_LEFT_OUT").arg(box, QString::number(leftOut)));
        }
    }
}

TEST_F(WeekSheetsTest, TheHolidaySheetOfYomKippurPrintsNeila)
{
    auto dialog = open(hebrewOn(21, 9, 2026));
    CWeeksEventsChild0* page = dialog->shabbatPage();
    page->roleList(7)->setEditText("Cohen Aharon");
    setTime(page, 1421, "15:00");
    setTime(page, 1423, "17:30");
    const QString sheet = printed(*dialog);
    EXPECT_TRUE(sheet.contains(text("TFILA_EVENTS_CHAG"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(text("CHAZAN_NEILA") + "  Cohen Aharon"));
    EXPECT_TRUE(sheet.contains(text("NEILA") + "  17:30"));
    EXPECT_TRUE(sheet.contains(text("MINHA_SINGLE") + "  15:00")); // Neila is no second Mincha
}

TEST_F(WeekSheetsTest, ATwoDayHolidayOnShabbatAbroadPrintsTheHolidaysArvit)
{
    const struct {
        int place;
        const char* third;
        const char* closing;
    } cases[] = {{2, "ARVIT_CHAG", "ARVIT_MOTZAEI_CHAG"}, {1, "MINHA_3", "ARVIT_MOTZASH"}};
    for (const auto& c : cases) {
        app->settings.Vek_Parsha_Mode = c.place;
        auto dialog = open(hebrewOn(26, 9, 2026)); // the first day of Sukkot
        setTime(dialog->shabbatPage(), 1423, "19:00");
        setTime(dialog->shabbatPage(), 1424, "19:40");
        const QString sheet = printed(*dialog);
        EXPECT_TRUE(sheet.contains(text(c.third) + "  19:00")) << c.place << sheet.toStdString();
        EXPECT_TRUE(sheet.contains(text(c.closing) + "  19:40")) << c.place;
        EXPECT_TRUE(sheet.contains(text("TFILA_EVENTS_SHABBAT_CHAG"))) << c.place;
    }
}

TEST_F(WeekSheetsTest, TheBoxesAreLowerWithTheDefaultPrinterInLandscape)
{
    const struct {
        int orientation;
        int upper;
        int lower;
    } cases[] = {{DMORIENT_LANDSCAPE, 260, 160}, {DMORIENT_PORTRAIT, 340, 200}};
    for (const auto& c : cases) {
        PrinterDefaults::SetOrientation(c.orientation);
        auto dialog = open(hebrewOn(9, 5, 2026));
        const WeekSheetContent content = dialog->sheetContent();
        EXPECT_EQ(content.landscape, c.orientation == DMORIENT_LANDSCAPE);

        // At 72 dots per inch a point is a pixel: the frames' lowest rows are where the heights put them.
        QImage page(600, 800, QImage::Format_RGB32);
        page.fill(Qt::white);
        page.setDotsPerMeterX(2835);
        page.setDotsPerMeterY(2835);
        {
            CDC dc(&page);
            DrawShabbatSheet(&dc, QRect(0, 0, 600, 800), content);
        }
        const int bodyTop = 54 + 5 + 16 + 26;
        const int x = 25 + 4; // inside the outer frame, left of the inner one
        auto black = [&](int y) { return qGray(page.pixel(x, y)) < 128; };
        auto blackNear = [&](int y) { return black(y - 2) || black(y - 1) || black(y) || black(y + 1); };
        const int upperBottom = bodyTop + c.upper - 1;
        const int lowerBottom = upperBottom + 15 + c.lower - 1;
        EXPECT_TRUE(blackNear(upperBottom)) << c.upper;
        EXPECT_FALSE(black(upperBottom + 8)) << c.upper;
        EXPECT_TRUE(blackNear(lowerBottom)) << c.lower;
        EXPECT_FALSE(black(lowerBottom + 8)) << c.lower;
    }
}

} // namespace
