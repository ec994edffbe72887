// The events report's pages: how entries are spread over pages, and the
// pages printed through the preview into PDF files and read back with
// pdftotext.
#include "EventsReportFixture.h"
#include "PrintedWords.h"

#include "calendar/HebrewDateText.h"
#include "calendar/HebrewNumeral.h"
#include "calendar/Holidays.h"
#include "calendar/LocalClock.h"
#include "core/LanguageDocument.h"
#include "platform/CDC.h"
#include "schedule/CEventsReportDlg.h"
#include "schedule/EventsReportPages.h"
#include "ui/CPrintInfo.h"
#include "ui/CPrintPreview.h"
#include "ui/CPrintPreviewDlg.h"

#include <QAccessible>
#include <QApplication>
#include <QFileInfo>
#include <QPdfWriter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTemporaryDir>
#include <QRegularExpression>

#include <map>
#include "core/SectionTexts.h"

namespace {

using D = CEventsReportDlg;


// Groups of the given sizes, a week apart, their entries named by number.
EventReport reportOf(const std::vector<int>& sizes, bool yearMode)
{
    EventReport report;
    HebrewDate date = civil(2, 1, 2027);
    int n = 0;
    for (int size : sizes) {
        EventReportGroup group {date, {}};
        for (int i = 0; i < size; ++i) {
            EventReportEntry e;
            e.date = date;
            e.memberId = ++n;
            group.entries.push_back(e);
        }
        report.groups.push_back(group);
        report.lineCount += size + (yearMode ? 1 : 0);
        date = AddHebrewDays(date, 7);
    }
    return report;
}

const YearItemHeight oneLine = [](const EventReportGroup&, const EventReportEntry*) { return 1; };

TEST(EventsReportPaging, OneShabbatPagesTakeRowsAcrossGroups)
{
    const EventReport report = reportOf({7, 18}, false);
    const auto first = ShabbatPageEntries(report, 20, 1);
    const auto second = ShabbatPageEntries(report, 20, 2);
    ASSERT_EQ(first.size(), 20u);
    ASSERT_EQ(second.size(), 5u);
    EXPECT_EQ(first.front()->memberId, 1);
    EXPECT_EQ(first.back()->memberId, 20);
    EXPECT_EQ(second.front()->memberId, 21);
    EXPECT_EQ(second.back()->memberId, 25);
}

TEST(EventsReportPaging, EveryYearEntryIsPrintedOnceUnderItsGroupsHeading)
{
    const std::vector<std::vector<int>> shapes = {{1}, {25}, {3, 1, 4, 1, 5, 9, 2, 6}, {2, 12, 1, 7}, {40, 2, 40}};
    for (const auto& sizes : shapes) {
        for (int n = 1; n <= 13; ++n) {
            const EventReport report = reportOf(sizes, true);
            const int pages = std::max((report.lineCount + n - 1) / n, 1);
            const std::vector<YearPageSlice> laid = YearPages(report, 1, n, oneLine);
            ASSERT_EQ(int(laid.size()), pages) << n;
            std::map<int, int> printed;
            int items = 0;
            for (int page = 1; page <= pages; ++page) {
                const YearPageSlice& slice = laid[std::size_t(page - 1)];
                ASSERT_FALSE(slice.items.empty()) << n << " page " << page;
                EXPECT_LE(int(slice.items.size()), n);
                items += int(slice.items.size());
                // The page opens with the heading of the group its first entry belongs to.
                const YearPageItem& head = slice.items.front();
                EXPECT_TRUE(head.entry ? slice.repeatedHeading == head.group : !slice.repeatedHeading) << n;
                const EventReportGroup* current = slice.repeatedHeading;
                for (const YearPageItem& item : slice.items) {
                    if (!item.entry) {
                        current = item.group;
                        continue;
                    }
                    EXPECT_EQ(item.group, current);
                    ++printed[item.entry->memberId];
                }
            }
            EXPECT_EQ(items, report.lineCount) << n;
            int entries = 0;
            for (int size : sizes)
                entries += size;
            EXPECT_EQ(int(printed.size()), entries) << n;
            for (const auto& [id, times] : printed)
                EXPECT_EQ(times, 1) << "entry " << id << " with N = " << n;
        }
    }
}

// Entries of several lines (long names, descriptions) fill each column while
// they fit its room, in the report's order, and every one prints once, whole.
TEST(EventsReportPaging, EntriesOfSeveralLinesFillTheColumnsInOrderEachOnce)
{
    const EventReport report = reportOf({3, 1, 4, 1, 5, 9, 2, 6, 5, 3}, true);
    // A heading takes 1 line, entry n takes 1 to 4 lines; one of 4 is wider than a column of 3.
    const YearItemHeight lines = [](const EventReportGroup&, const EventReportEntry* e) {
        return e ? 1 + e->memberId % 4 : 1;
    };
    for (int columns : {1, 3, 4}) {
        const std::vector<YearPageSlice> pages = YearPages(report, columns, 3, lines);
        ASSERT_FALSE(pages.empty());
        int previous = 0;
        for (const YearPageSlice& page : pages) {
            ASSERT_FALSE(page.items.empty());
            std::map<int, int> used;
            std::map<int, int> count;
            for (const YearPageItem& item : page.items) {
                ASSERT_GE(item.column, 0);
                ASSERT_LT(item.column, columns);
                used[item.column] += lines(*item.group, item.entry);
                ++count[item.column];
                if (item.entry) {
                    EXPECT_EQ(item.entry->memberId, previous + 1) << "in the report's order";
                    previous = item.entry->memberId;
                }
            }
            for (const auto& [column, room] : used)
                EXPECT_TRUE(room <= 3 || count[column] == 1) << "column " << column << " holds " << room;
        }
        EXPECT_EQ(previous, 39) << "every entry printed";
    }
}

TEST(EventsReportPaging, DescriptionsWidenTheYearColumnsAndSoTheirCount)
{
    QImage page(827, 1169, QImage::Format_RGB32);
    page.setDotsPerMeterX(3937);
    page.setDotsPerMeterY(3937);
    CDC dc(&page);
    const EventReport report = reportOf({30, 30, 30, 30}, true);
    EventReportLayout layout;
    layout.yearLayout = true;
    const QRect rect(0, 0, 827, 1169);
    const EventPageMetrics narrow = EventReportPageMetrics(&dc, rect, report, layout);
    layout.showDescriptions = true;
    const EventPageMetrics wide = EventReportPageMetrics(&dc, rect, report, layout);
    // 827 dots at 100 per inch, less 20 points, hold 4 columns of 130 points or 2 of 200.
    EXPECT_EQ(narrow.columns, 4);
    EXPECT_EQ(wide.columns, 2);
    EXPECT_EQ(narrow.rowsPerColumn, wide.rowsPerColumn);
    EXPECT_EQ(wide.itemsPerPage, 2 * wide.rowsPerColumn);
    EXPECT_GT(wide.pageCount, narrow.pageCount);
}

TEST(EventsReportPaging, ARectangleTooSmallForOneRowStillPrintsOneRowPerPage)
{
    QImage page(40, 40, QImage::Format_RGB32);
    CDC dc(&page);
    const EventReport report = reportOf({3, 4}, true);
    for (bool year : {false, true}) {
        EventReportLayout layout;
        layout.yearLayout = year;
        const EventPageMetrics m = EventReportPageMetrics(&dc, QRect(0, 0, 10, 10), report, layout);
        EXPECT_EQ(m.itemsPerPage, 1);
        EXPECT_EQ(m.pageCount, report.lineCount);
    }
}

class EventsReportPagesTest : public EventsReportFixture {
protected:
    void SetUp() override
    {
        EventsReportFixture::SetUp();
        LocalClock::setToday(QDate(2026, 5, 6));
        app->settings.SynagogueName = "Ohel Yaakov";
        member(1, "Dan", "Levi", 0, "birth='" + bornYearsBefore(civil(5, 5, 2026), 40) + "'");
        personal(1, PersonalDates::Birthday, civil(5, 5, 2026));
        member(2, "Eli", "Cohen", 0);
        personal(2, PersonalDates::Obligation, civil(7, 5, 2026), "  his  father ");
        member(3, "Gad", "Mizrahi", 0);
        personal(3, PersonalDates::Obligation, civil(1, 4, 2026), "the grandfather");
    }
    std::unique_ptr<CEventsReportDlg> open(HebrewDate day)
    {
        auto dialog = std::make_unique<CEventsReportDlg>(nullptr, &app->database);
        dialog->SetHebrewDate(day);
        dialog->Create();
        return dialog;
    }
    // Every page as text, runs of blanks squeezed to two.
    QStringList printed(CEventsReportDlg& dialog)
    {
        const QString pdf = data.file(QStringLiteral("report%1.pdf").arg(++runs_));
        dialog.BuildReport();
        dialog.CreatePreview();
        EXPECT_TRUE(dialog.preview()->CreatePreview());
        CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
        dialog.preview()->pressButton(CPrintPreviewDlg::ID_PRINT);
        QStringList pages = RunPdfTool("pdftotext", {"-layout", pdf, "-"}).split(u'\f', Qt::SkipEmptyParts);
        for (QString& page : pages)
            page.replace(QRegularExpression(" {2,}"), QStringLiteral("  "));
        pages.removeIf([](const QString& page) { return page.trimmed().isEmpty(); });
        return pages;
    }
    // The dark pixels drawn on the preview's first page on the screen.
    static int inkOnSheet(CPrintPreview& preview)
    {
        const QImage screen = preview.viewport()->grab().toImage();
        const QRect sheet = preview.slotRect(0).intersected(screen.rect());
        int ink = 0;
        for (int y = sheet.top(); y <= sheet.bottom(); ++y)
            for (int x = sheet.left(); x <= sheet.right(); ++x)
                ink += qGray(screen.pixel(x, y)) < 128;
        return ink;
    }
    // A year of a large congregation's chiuvs with their descriptions.
    void manyChiuvs()
    {
        run("BEGIN");
        for (int id = 100; id < 1100; ++id) {
            member(id, QStringLiteral("Member%1").arg(id), QStringLiteral("Family%1").arg(id % 37), 0);
            personal(id, PersonalDates::Obligation, AddHebrewDays(civil(4, 5, 2026), 7 * (id % 50)),
                QStringLiteral("for his father, of blessed memory"));
        }
        run("COMMIT");
    }
    static void choose(CEventsReportDlg& dialog, int type, int period)
    {
        dialog.pressButton(type);
        dialog.pressButton(period);
    }
    // The Hebrew year's events with their descriptions, in a preview that
    // has laid out its first page and not yet counted the rest.
    std::unique_ptr<CEventsReportDlg> yearPreviewedWithDescriptions()
    {
        auto dialog = open(civil(9, 5, 2026));
        choose(*dialog, D::TypeBoth, D::HebrewYear);
        dialog->CheckDlgButton(D::ShowDescription, 1);
        dialog->BuildReport();
        dialog->CreatePreview();
        EXPECT_TRUE(dialog->preview()->CreatePreview());
        return dialog;
    }
    int runs_ = 0;
};

TEST_F(EventsReportPagesTest, EntriesPrintWithSingleBlanksAndTheirDate)
{
    EventReportEntry chiuv;
    chiuv.kind = EventChiuv;
    chiuv.lastName = "Levi";
    chiuv.firstName = "Dan";
    chiuv.comment = "her  father"; // trimmed when read
    EXPECT_EQ(ShabbatEntryText(chiuv), "Levi Dan - " + diary("CHIUV") + " - her father");
    chiuv.date = civil(5, 5, 2026);
    EXPECT_EQ(ShabbatEntryWhen(chiuv, civil(5, 5, 2026)), diary("OCCURRED_ON") + FormatHebrewDate(chiuv.date));
    EXPECT_EQ(ShabbatEntryWhen(chiuv, civil(4, 5, 2026)), diary("TO_OCCUR") + FormatHebrewDate(chiuv.date));

    EventReportLayout layout;
    layout.yearLayout = true;
    chiuv.comment = "her father";
    EXPECT_EQ(YearEntryText(chiuv, layout), "Levi Dan *");
    layout.eventsIncluded = false;
    EXPECT_EQ(YearEntryText(chiuv, layout), "Levi Dan");
    layout.eventsIncluded = true;
    layout.showDescriptions = true;
    EXPECT_EQ(YearEntryText(chiuv, layout), "Levi Dan (her father)");
}

TEST_F(EventsReportPagesTest, AShabbatPageIsHeadedByItsTypeAndReading)
{
    auto dialog = open(civil(9, 5, 2026));
    choose(*dialog, D::TypeBoth, D::OneShabbat);
    const QStringList pages = printed(*dialog);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    const QString reading = dialog->GetDlgItemText(D::Reading);
    EXPECT_TRUE(page.contains(diary("ALL_EVENTS_FOR_PARASHA") + " " + reading)) << page.toStdString();
    EXPECT_TRUE(page.contains("Ohel Yaakov"));
    EXPECT_TRUE(page.contains(diary("MAZAL_TOV_TO") + " Levi Dan (40) " + diary("FOR_BIRTHDAY")));
    EXPECT_TRUE(page.contains(diary("OCCURRED_ON") + FormatHebrewDate(civil(5, 5, 2026))));
    EXPECT_TRUE(page.contains("Cohen Eli - " + diary("CHIUV") + " - his father  " + diary("TO_OCCUR")));
    EXPECT_TRUE(page.contains("Page 1 of 1"));
    EXPECT_FALSE(page.contains("* - "));
}

TEST_F(EventsReportPagesTest, ALongReadingBreaksTheHeadingRatherThanShrinkItPastReading)
{
    auto dialog = open(civil(9, 5, 2026));
    choose(*dialog, D::TypeBoth, D::OneShabbat);
    dialog->SetDlgItemText(D::Reading, "Acharei Mot and Kedoshim, read together in a year of twelve months "
                                       "outside the Land of Israel, as the congregation keeps it");
    const QStringList pages = printed(*dialog);
    ASSERT_EQ(pages.size(), 1);
    const QString pdf = data.file(QStringLiteral("report%1.pdf").arg(runs_));
    const QString boxes = RunPdfTool("pdftotext", {"-bbox", pdf, "-"});
    for (const char* word : {"Kedoshim", "congregation"}) {
        const auto match = QRegularExpression(
            QStringLiteral("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">%1").arg(word))
                               .match(boxes);
        ASSERT_TRUE(match.hasMatch()) << word << " printed\n" << boxes.toStdString();
        EXPECT_GE(match.captured(2).toDouble() - match.captured(1).toDouble(), 9.0) << word << " a readable size";
    }
}

TEST_F(EventsReportPagesTest, AHolidaysChiuvsAreHeadedByTheHolidaysName)
{
    auto dialog = open(civil(28, 3, 2026));
    dialog->CheckDlgButton(D::IncludeHolidays, 1);
    dialog->pressButton(D::NextDate);
    ASSERT_EQ(stored(dialog->reportDate()), "2026-04-02");
    dialog->pressButton(D::TypeChiuvs);
    const QStringList pages = printed(*dialog);
    ASSERT_EQ(pages.size(), 1);
    const QString name = QString::fromUtf16(YomTovNameOfHebrewDate(civil(2, 4, 2026), 1, true));
    EXPECT_TRUE(pages[0].contains(diary("CHIUVS_FOR_PARASHA") + " " + name)) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains("Mizrahi Gad - " + diary("CHIUV") + " - the grandfather"));
}

TEST_F(EventsReportPagesTest, AYearPageMarksChiuvsOnlyWithoutDescriptions)
{
    auto dialog = open(civil(9, 5, 2026));
    choose(*dialog, D::TypeBoth, D::HebrewYear);
    QStringList pages = printed(*dialog);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(diary("ALL_EVENTS_FOR_YEAR") + " 5786 (Hebrew)")) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains("* - " + diary("CHIUV")));
    EXPECT_TRUE(pages[0].contains("Cohen Eli *"));
    EXPECT_TRUE(pages[0].contains("Levi Dan"));
    EXPECT_FALSE(pages[0].contains("Levi Dan *"));

    dialog->CheckDlgButton(D::ShowDescription, 1);
    pages = printed(*dialog);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_FALSE(pages[0].contains("* - "));
    EXPECT_FALSE(pages[0].contains(" *"));
    EXPECT_TRUE(pages[0].contains("Cohen Eli (his")) << pages[0].toStdString();

    choose(*dialog, D::TypeChiuvs, D::CivilYear);
    pages = printed(*dialog);
    EXPECT_TRUE(pages[0].contains(diary("CHIUVS_FOR_YEAR") + " 2026")) << pages[0].toStdString();
}

TEST_F(EventsReportPagesTest, AHebrewYearInTheHebrewUiIsWrittenInLetters)
{
    useHebrew();
    auto dialog = open(civil(9, 5, 2026));
    choose(*dialog, D::TypeChiuvs, D::HebrewYear);
    const QStringList pages = printed(*dialog);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(HebrewNumeral(5786))) << pages[0].toStdString();
    EXPECT_FALSE(pages[0].contains("5786"));
}

TEST_F(EventsReportPagesTest, ALongReportRunsOverPagesNumberedOfTheirCount)
{
    for (int id = 10; id < 130; ++id) {
        member(id, QStringLiteral("Member%1").arg(id), "Many", 0);
        personal(id, PersonalDates::Obligation, civil(4, 5, 2026));
    }
    auto dialog = open(civil(9, 5, 2026));
    choose(*dialog, D::TypeChiuvs, D::OneShabbat);
    const QStringList pages = printed(*dialog);
    ASSERT_GE(pages.size(), 2);
    int rows = 0;
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size())));
        rows += int(pages[i].count("Many Member"));
    }
    EXPECT_EQ(rows, 120);
}

// A year laid out a few pages at a time, as a preview counts its pages while
// the first is shown, has the very pages of one laid out at once, and counts
// them only once every page is laid out; the page shown meanwhile says its
// number alone.
TEST_F(EventsReportPagesTest, PagesLaidOutInRoundsAreThosePrintedAtOnce)
{
    const QTemporaryDir folder;
    const EventReport report = reportOf({440, 7, 590, 3, 460, 25, 290}, true);
    for (bool descriptions : {false, true}) {
        EventReportLayout layout;
        layout.yearLayout = true;
        layout.showDescriptions = descriptions;
        const QString pdf = folder.filePath(QStringLiteral("first%1.pdf").arg(descriptions));
        int pages = 0;
        {
            QPdfWriter writer(pdf);
            writer.setResolution(100);
            CDC dc(&writer);
            const QRect rect(0, 0, writer.width(), writer.height());
            const EventReportPaging whole = LayOutEventReport(&dc, rect, report, layout);
            pages = whole.Metrics().pageCount;
            ASSERT_GE(pages, 5) << descriptions;
            EventReportPaging rounds(&dc, rect, report, layout);
            EXPECT_FALSE(rounds.Complete());
            for (int upTo : {1, 2, 4, pages - 1}) {
                rounds.LayOutUpTo(&dc, upTo);
                EXPECT_FALSE(rounds.Complete()) << upTo;
                EXPECT_EQ(rounds.Metrics().pageCount, upTo) << "the pages laid out so far";
                if (upTo == 1) {
                    DrawEventReportPage(&dc, rect, 1, report, layout, rounds);
                    writer.newPage();
                    DrawEventReportPage(&dc, rect, 1, report, layout, whole);
                }
            }
            rounds.LayOutUpTo(&dc, pages + 3);
            ASSERT_TRUE(rounds.Complete());
            ASSERT_EQ(rounds.Metrics().pageCount, pages);
            for (int n = 1; n <= pages; ++n) {
                const YearPageSlice* a = whole.YearPage(n);
                const YearPageSlice* b = rounds.YearPage(n);
                ASSERT_TRUE(a && b) << n;
                EXPECT_EQ(a->repeatedHeading, b->repeatedHeading) << n;
                ASSERT_EQ(a->items.size(), b->items.size()) << n;
                for (std::size_t i = 0; i < a->items.size(); ++i)
                    EXPECT_TRUE(a->items[i].entry == b->items[i].entry && a->items[i].group == b->items[i].group
                        && a->items[i].column == b->items[i].column)
                        << "page " << n << " item " << i;
            }
        }
        const QString counting = PdfPageText(pdf, 1);
        EXPECT_TRUE(counting.contains(QRegularExpression(QStringLiteral("Page 1\\s*$")))) << counting.toStdString();
        EXPECT_TRUE(PdfPageText(pdf, 2).contains(QStringLiteral("Page 1 of %1").arg(pages)));
    }
}

// A year of a large congregation's chiuvs with their descriptions: the
// preview shows its first page at once and counts the other pages while it
// is on the screen, in both languages. The first page says its number alone
// until the count is known; a print pressed while counting prints every
// page, each numbered of their count.
TEST_F(EventsReportPagesTest, ThePreviewShowsTheFirstPageAndCountsTheRestWhileShown)
{
    manyChiuvs();
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        auto dialog = yearPreviewedWithDescriptions();
        CPrintPreview* preview = dialog->preview()->preview();
        const CPrintInfo* shown = preview->previewInfo();
        EXPECT_FALSE(shown->HasKnownPageCount()) << "shown before the rest is laid out, " << hebrew;
        dialog->preview()->resize(800, 600);
        EXPECT_GT(inkOnSheet(*preview), 500) << "the first page drawn, " << hebrew;

        for (int rounds = 0; !shown->HasKnownPageCount() && rounds < 10000; ++rounds)
            QCoreApplication::processEvents();
        ASSERT_TRUE(shown->HasKnownPageCount()) << hebrew;
        const int counted = int(shown->GetMaxPage());
        EXPECT_GE(counted, 10) << hebrew;
        EXPECT_TRUE(dialog->preview()->item(CPrintPreviewDlg::ID_NEXT_PAGE)->isEnabled());

        const QStringList pages = printed(*dialog); // pressed while the new preview counts
        ASSERT_EQ(pages.size(), counted) << hebrew;
        const QString format = TranslateFormat("PrintPreview", "PAGE_OF_PAGE", "Page %u of %u");
        for (int i = 0; i < pages.size() && !hebrew; ++i)
            EXPECT_TRUE(pages[i].contains(QString::asprintf(format.toUtf8().constData(), unsigned(i + 1), unsigned(counted))))
                << "page " << i + 1;
    }
}

// Print pressed while the preview still counts a large year's pages: the
// rest are counted under a window that says how far the count is, with
// Cancel, in the user's language. Cancel prints nothing and leaves the
// preview counting on; Print pressed again prints every page.
TEST_F(EventsReportPagesTest, APrintPressedWhileCountingShowsTheCountWhichCanBeCancelled)
{
    manyChiuvs();
    useHebrew();
    auto dialog = yearPreviewedWithDescriptions();
    CPrintPreviewDlg* window = dialog->preview();
    const CPrintInfo* shown = window->preview()->previewInfo();
    ASSERT_FALSE(shown->HasKnownPageCount());

    // The user's first chance to act while Print is at work.
    QString label;
    QString cancelName;
    bool cancelled = false;
    QTimer::singleShot(0, [&] {
        auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        auto* cancel = progress ? progress->findChild<QPushButton*>() : nullptr;
        if (!cancel || !progress->isVisible())
            return;
        label = progress->labelText();
        cancelName = QAccessible::queryAccessibleInterface(cancel)->text(QAccessible::Name);
        QTest::mouseClick(cancel, Qt::LeftButton);
        cancelled = true;
    });
    const QString pdf = data.file(QStringLiteral("counted.pdf"));
    CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
    window->pressButton(CPrintPreviewDlg::ID_PRINT);
    ASSERT_TRUE(cancelled) << "no progress offered while the pages are counted";
    EXPECT_TRUE(label.startsWith(QStringLiteral("ספירת העמודים"))) << label.toStdString();
    EXPECT_EQ(cancelName, Translate("Global", "BUTTON_CANCEL"));
    EXPECT_FALSE(QFileInfo::exists(pdf)) << "printed although cancelled";
    EXPECT_FALSE(window->isEnded());

    for (int rounds = 0; !shown->HasKnownPageCount() && rounds < 10000; ++rounds)
        QCoreApplication::processEvents();
    ASSERT_TRUE(shown->HasKnownPageCount()) << "the preview counts on";
    const int counted = int(shown->GetMaxPage());
    window->pressButton(CPrintPreviewDlg::ID_PRINT);
    EXPECT_TRUE(window->isEnded());
    EXPECT_EQ(PdfPageCount(pdf), counted);
}

// A page that begins inside a week repeats the week's heading in the row
// above its columns, where nothing else stands: the longest reading's name
// of an English civil year prints there whole at the headings' size, not
// cut small to the width of one column.
TEST_F(EventsReportPagesTest, ARepeatedHeadingHasTheWholeRowAboveTheColumns)
{
    EventReportLayout layout;
    layout.yearLayout = true;
    layout.place = app->settings.Vek_Parsha_Mode;
    EventReportGroup week;
    QString heading;
    HebrewDate longest;
    for (HebrewDate shabbat = civil(3, 1, 2026); HebrewToCivil(shabbat).year == 2026;
         shabbat = AddHebrewDays(shabbat, 7)) {
        week.date = shabbat;
        if (const QString name = YearGroupHeading(week, layout); name.size() > heading.size()) {
            heading = name;
            longest = shabbat;
        }
    }
    ASSERT_GE(heading.size(), 30) << heading.toStdString();
    run("BEGIN");
    for (int id = 10; id < 400; ++id) {
        member(id, QStringLiteral("Member%1").arg(id), "Many", 0);
        personal(id, PersonalDates::Obligation, longest);
    }
    run("COMMIT");
    auto dialog = open(longest);
    choose(*dialog, D::TypeChiuvs, D::CivilYear);
    const QStringList pages = printed(*dialog);
    ASSERT_GE(pages.size(), 2);
    const PrintedWords words = readPdfWords(data.file(QStringLiteral("report%1.pdf").arg(runs_)));
    EXPECT_TRUE(PrintsLegibly(words));
    const QString last = heading.split(u' ', Qt::SkipEmptyParts).last();
    const std::vector<PrintedWord> first = words.pages[0].find(last);
    const std::vector<PrintedWord> repeated = words.pages[1].find(last);
    ASSERT_EQ(first.size(), 1u) << pages[0].toStdString();
    ASSERT_EQ(repeated.size(), 1u) << "the heading repeated whole\n" << pages[1].toStdString();
    EXPECT_NEAR(repeated[0].points, first[0].points, 0.5);
}

// Until the pages are counted a page's foot gives its number alone, in the
// page's own language.
TEST_F(EventsReportPagesTest, APageDrawnBeforeTheCountSaysItsNumberInThePagesLanguage)
{
    useHebrew();
    const EventReport report = reportOf({440, 7, 590, 3, 460}, true);
    EventReportLayout layout;
    layout.yearLayout = true;
    layout.hebrew = true;
    const QString pdf = data.file(QStringLiteral("counting.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(100);
        CDC dc(&writer);
        const QRect rect(0, 0, writer.width(), writer.height());
        EventReportPaging rounds(&dc, rect, report, layout);
        rounds.LayOutUpTo(&dc, 1);
        ASSERT_FALSE(rounds.Complete());
        DrawEventReportPage(&dc, rect, 1, report, layout, rounds);
    }
    // The letters as they stand, whichever way the reader takes them.
    QString page = PdfPageText(pdf, 1);
    page.remove(QRegularExpression(QStringLiteral("[\\s\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]")));
    QString reversed = page;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_FALSE(page.contains(QStringLiteral("Page"), Qt::CaseInsensitive)) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("עמוד1")) || reversed.contains(QStringLiteral("עמוד1")))
        << page.toStdString();
}

// The pages asked for while the preview still counts are shown at once,
// one press a page, and stay shown while the counting goes on.
TEST_F(EventsReportPagesTest, NextPagePressedWhileThePreviewCountsShowsTheNextPage)
{
    manyChiuvs();
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        auto dialog = yearPreviewedWithDescriptions();
        CPrintPreviewDlg* window = dialog->preview();
        window->resize(800, 600);
        CPrintPreview* preview = window->preview();
        const CPrintInfo* shown = preview->previewInfo();
        ASSERT_FALSE(shown->HasKnownPageCount()) << hebrew;
        const QImage first = preview->viewport()->grab().toImage();
        ASSERT_TRUE(window->item(CPrintPreviewDlg::ID_NEXT_PAGE)->isEnabled()) << hebrew;

        for (UINT page : {2u, 3u}) {
            window->pressButton(CPrintPreviewDlg::ID_NEXT_PAGE);
            EXPECT_GT(inkOnSheet(*preview), 500) << "page " << page << " drawn, " << hebrew;
            QCoreApplication::processEvents();
            EXPECT_EQ(preview->currentPage(), page) << hebrew;
        }
        EXPECT_TRUE(preview->viewport()->grab().toImage() != first) << "another page drawn, " << hebrew;
        for (int rounds = 0; !shown->HasKnownPageCount() && rounds < 10000; ++rounds)
            QCoreApplication::processEvents();
        ASSERT_TRUE(shown->HasKnownPageCount()) << hebrew;
        EXPECT_EQ(preview->currentPage(), 3u) << "kept while counted, " << hebrew;
        window->pressButton(CPrintPreviewDlg::ID_PREV_PAGE);
        EXPECT_EQ(preview->currentPage(), 2u) << hebrew;
    }
}

// Members of long real names and obligations of long descriptions, on every
// kind of page in both languages: every word whole, clear of its neighbours
// and large enough to read.
TEST_F(EventsReportPagesTest, PagesOfLongValuesPrintLegiblyInBothLanguages)
{
    for (int id = 10; id < 40; ++id) {
        member(id, "Avraham Yehoshua", QStringLiteral("Ben-Yehuda Montefiore %1").arg(id), 0);
        personal(id, PersonalDates::Obligation, civil(4, 5, 2026),
            "for his father Yehoshua Heschel Ben-Yehuda Montefiore, of blessed memory");
    }
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        auto dialog = open(civil(9, 5, 2026));
        for (int period : {D::OneShabbat, D::HebrewYear, D::CivilYear})
            for (int descriptions : {0, 1}) {
                choose(*dialog, D::TypeBoth, period);
                dialog->CheckDlgButton(D::ShowDescription, descriptions);
                ASSERT_FALSE(printed(*dialog).isEmpty());
                EXPECT_TRUE(PrintsLegibly(readPdfWords(data.file(QStringLiteral("report%1.pdf").arg(runs_)))))
                    << (hebrew ? "Hebrew " : "English ") << period << " descriptions " << descriptions;
            }
    }
}

// A year of chiuvs of 40-character names among events, in both languages:
// each entry wraps in its column, so every chiuv keeps its mark and every
// description prints whole.
TEST_F(EventsReportPagesTest, YearPagesPrintEveryNameItsMarkAndItsDescriptionWhole)
{
    const int chiuvs = 30;
    for (int id = 10; id < 10 + chiuvs; ++id) {
        member(id, QStringLiteral("Yehoshua%1").arg(id), "Ben-Yehuda Montefiore Avraham", 0);
        personal(id, PersonalDates::Obligation, AddHebrewDays(civil(4, 5, 2026), 7 * (id % 5)),
            QStringLiteral("for his father Heschel%1 of blessed memory").arg(id));
    }
    auto countWords = [](const PrintedWords& printed, const QString& text) {
        int n = 0;
        for (const PrintedPage& page : printed.pages)
            n += int(page.find(text).size());
        return n;
    };
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        auto dialog = open(civil(9, 5, 2026));
        for (int descriptions : {0, 1}) {
            choose(*dialog, D::TypeBoth, D::HebrewYear);
            dialog->CheckDlgButton(D::ShowDescription, descriptions);
            ASSERT_FALSE(printed(*dialog).isEmpty());
            const PrintedWords words = readPdfWords(data.file(QStringLiteral("report%1.pdf").arg(runs_)));
            const std::string run = (hebrew ? "Hebrew" : "English") + std::string(descriptions ? ", descriptions" : "");
            EXPECT_TRUE(PrintsLegibly(words)) << run;
            for (int id = 10; id < 10 + chiuvs; ++id) {
                EXPECT_EQ(countWords(words, QStringLiteral("Yehoshua%1").arg(id)), 1) << id << " " << run;
                EXPECT_EQ(countWords(words, QStringLiteral("Heschel%1").arg(id)), descriptions) << id << " " << run;
            }
            EXPECT_EQ(countWords(words, QStringLiteral("Montefiore")), chiuvs) << run;
            // The marks of these chiuvs and of the two of the fixture, and the legend's.
            EXPECT_EQ(countWords(words, QStringLiteral("*")), descriptions ? 0 : chiuvs + 2 + 1) << run;
            for (const PrintedPage& page : words.pages)
                for (const PrintedWord& word : page.words)
                    EXPECT_FALSE(word.text.endsWith(QChar(0x2026)) || word.text.endsWith(QLatin1String("...")))
                        << word.text.toStdString() << " cut, " << run;
        }
    }
}

// Two entries of one member in a week, a birthday and a chiuv, or two chiuvs:
// the year page tells them apart as far as it prints more than the name (the
// chiuv's mark beside events, the descriptions when asked for).
TEST_F(EventsReportPagesTest, TwoEntriesOfOneMemberInAWeekAreToldApartByMarkOrDescription)
{
    member(50, "David", "Cohen", 0, "birth='" + bornYearsBefore(civil(4, 5, 2026), 50) + "'");
    personal(50, PersonalDates::Birthday, civil(4, 5, 2026));
    personal(50, PersonalDates::Obligation, civil(5, 5, 2026), "his father");
    personal(50, PersonalDates::Obligation, civil(6, 5, 2026), "his mother");
    auto dialog = open(civil(9, 5, 2026));
    choose(*dialog, D::TypeBoth, D::HebrewYear);
    QStringList pages = printed(*dialog);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].count("Cohen David *"), 2) << pages[0].toStdString();
    EXPECT_EQ(pages[0].count("Cohen David"), 3);
    dialog->CheckDlgButton(D::ShowDescription, 1);
    pages = printed(*dialog);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("Cohen David (his father)")) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains("Cohen David (his mother)"));
}

// Entries of one member in a week that the comment does not tell apart, as
// a year of them prints with descriptions: each says what it is, and two of
// one kind say their day.
TEST_F(EventsReportPagesTest, EntriesThatReadAlikeSayWhatTheyAreOrTheirDay)
{
    const HebrewDate fourth = civil(4, 5, 2026), fifth = civil(5, 5, 2026), sixth = civil(6, 5, 2026);
    const auto dayOf = [](HebrewDate day) { return FormatHebrewDayMonth(day).toStdString(); };
    const struct {
        const char* entries;
        std::vector<std::pair<qint64, HebrewDate>> dates;
        std::vector<std::string> printed;
    } cases[] = {
        {"a birthday and a chiuv", {{PersonalDates::Birthday, fourth}, {PersonalDates::Obligation, fifth}},
            {"Cohen David (Birthday)", "Cohen David (Chiyuv)"}},
        {"two chiuvs", {{PersonalDates::Obligation, fifth}, {PersonalDates::Obligation, sixth}},
            {"Cohen David (Chiyuv, " + dayOf(fifth) + ")", "Cohen David (Chiyuv, " + dayOf(sixth) + ")"}},
    };
    member(50, "David", "Cohen", 0, "birth='" + bornYearsBefore(fourth, 50) + "'");
    for (const auto& c : cases) {
        run("delete from member_prefs where member_id=50");
        for (const auto& [pref, day] : c.dates)
            personal(50, pref, day);
        auto dialog = open(civil(9, 5, 2026));
        choose(*dialog, D::TypeBoth, D::HebrewYear);
        dialog->CheckDlgButton(D::ShowDescription, 1);
        const QStringList pages = printed(*dialog);
        ASSERT_EQ(pages.size(), 1) << c.entries;
        const QString page = pages[0];
        EXPECT_EQ(page.count("Cohen David"), int(c.printed.size())) << c.entries << "\n" << page.toStdString();
        for (const std::string& entry : c.printed)
            EXPECT_EQ(page.count(QString::fromStdString(entry)), 1) << c.entries << ": " << entry << "\n"
                                                                    << page.toStdString();
    }
}

// A word of the page read back from the PDF: the first whose text holds the part.
const PrintedWord* wordHolding(const PrintedPage& page, const QString& part)
{
    for (const PrintedWord& word : page.words)
        if (word.text.contains(part))
            return &word;
    return nullptr;
}

bool hasHebrew(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'\u05D0' && c <= u'\u05EA'; });
}

// Hebrew data on an English page: a comment or a name of the other direction
// keeps its place in the line, and the numbers and words after it stay after
// it ("Cohen David (אזכרה, 16th of Iyyar)", not "(16 ,אזכרהth of Iyyar)").
TEST_F(EventsReportPagesTest, HebrewDataOnAnEnglishPageKeepsItsPlaceInTheLine)
{
    // Days other than today's, which the heading's date names.
    const HebrewDate fourth = civil(4, 5, 2026), fifth = civil(5, 5, 2026);
    member(50, "David", "Cohen", 0);
    personal(50, PersonalDates::Obligation, fourth, QStringLiteral("אזכרה"));
    personal(50, PersonalDates::Obligation, fifth, QStringLiteral("אזכרה"));
    member(51, QStringLiteral("משה"), QStringLiteral("לוי"), 0, "birth='" + bornYearsBefore(civil(4, 5, 2026), 40) + "'");
    personal(51, PersonalDates::Birthday, civil(4, 5, 2026));
    const struct {
        int period;
        bool descriptions;
        QString after; // printed right of the Hebrew on its line
    } cases[] = {
        {D::HebrewYear, true, EnglishDayInMonth(fourth.day, QStringLiteral("x")).section(u' ', 0, 0)},
        {D::HebrewYear, true, EnglishDayInMonth(fifth.day, QStringLiteral("x")).section(u' ', 0, 0)},
        {D::OneShabbat, false, QStringLiteral("(40)")},
    };
    for (const auto& c : cases) {
        auto dialog = open(civil(9, 5, 2026));
        choose(*dialog, D::TypeBoth, c.period);
        dialog->CheckDlgButton(D::ShowDescription, c.descriptions);
        ASSERT_FALSE(printed(*dialog).isEmpty());
        const PrintedWords words = readPdfWords(data.file(QStringLiteral("report%1.pdf").arg(runs_)));
        ASSERT_EQ(words.pages.size(), 1u);
        const PrintedPage& page = words.pages[0];
        const PrintedWord* after = wordHolding(page, c.after);
        if (!after) {
            ADD_FAILURE() << c.after.toStdString() << " printed whole\n" << page.text().toStdString();
            continue;
        }
        int hebrew = 0;
        for (const PrintedWord& word : page.words)
            if (std::abs(word.box.center().y() - after->box.center().y()) < 2
                && std::abs(word.box.center().x() - after->box.center().x()) < 120 && hasHebrew(word.text)) {
                ++hebrew;
                EXPECT_LT(word.box.right(), after->box.left())
                    << word.text.toStdString() << " before " << c.after.toStdString() << "\n"
                    << page.text().toStdString();
            }
        EXPECT_GT(hebrew, 0) << c.after.toStdString() << "\n" << page.text().toStdString();
    }
}

// A Shabbat's line that starts with a name of the other direction still reads
// in the page's: the name stands at the line's start and its words after it
// ("משה לוי - Chiyuv - yahrzeit" on an English page, not "- Chiyuv -
// yahrzeitמשה לוי"; "Montefiore Moses - חיוב - אזכרה" on a Hebrew one).
TEST_F(EventsReportPagesTest, AShabbatLineStartingWithANameOfTheOtherDirectionReadsInThePagesDirection)
{
    const HebrewDate fifth = civil(5, 5, 2026);
    member(60, QStringLiteral("משה"), QStringLiteral("לוי"), 0);
    personal(60, PersonalDates::Obligation, fifth, QStringLiteral("yahrzeit"));
    member(61, QStringLiteral("Moses"), QStringLiteral("Montefiore"), 0);
    personal(61, PersonalDates::Obligation, fifth, QStringLiteral("אזכרה"));
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        auto dialog = open(civil(9, 5, 2026));
        choose(*dialog, D::TypeBoth, D::OneShabbat);
        ASSERT_FALSE(printed(*dialog).isEmpty());
        const PrintedWords words = readPdfWords(data.file(QStringLiteral("report%1.pdf").arg(runs_)));
        ASSERT_EQ(words.pages.size(), 1u);
        const PrintedPage& page = words.pages[0];
        // The word that comes after the name as the page reads; the name's
        // and the description's Hebrew words of its line stand on its left.
        const PrintedWord* latin = wordHolding(page, hebrew ? QStringLiteral("Montefiore") : QStringLiteral("yahrzeit"));
        ASSERT_TRUE(latin) << page.text().toStdString();
        int beside = 0;
        for (const PrintedWord& word : page.words)
            if (std::abs(word.box.center().y() - latin->box.center().y()) < 2 && hasHebrew(word.text)
                && std::abs(word.box.center().x() - latin->box.center().x()) < 150) {
                ++beside;
                EXPECT_LT(word.box.right(), latin->box.left())
                    << word.text.toStdString() << " after " << latin->text.toStdString() << ", " << hebrew << "\n"
                    << page.text().toStdString();
            }
        EXPECT_GT(beside, 0) << hebrew << "\n" << page.text().toStdString();
    }
}

// Each period prints into a file of its own name: printing the civil year
// after the Hebrew year, or another Shabbat, offers no file to overwrite.
TEST_F(EventsReportPagesTest, EachPeriodIsPrintedUnderItsOwnName)
{
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        auto dialog = open(civil(9, 5, 2026));
        const QString report = dialog->windowTitle();
        const QString hebrewYear = hebrew ? HebrewNumeral(5786) : QStringLiteral("5786 (Hebrew)");
        const QString reading = dialog->GetDlgItemText(D::Reading);
        const struct {
            int period;
            QString document;
        } cases[] = {
            {D::HebrewYear, report + " - " + hebrewYear},
            {D::CivilYear, report + " - 2026"},
            {D::OneShabbat, report + " - " + reading + " " + hebrewYear},
        };
        for (const auto& c : cases) {
            choose(*dialog, D::TypeBoth, c.period);
            const QString pdf = data.file(QStringLiteral("named%1.pdf").arg(++runs_));
            Dialog::answerNextModal(CPrintPreviewDlg::ID_PRINT);
            CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
            dialog->pressButton(D::Print);
            EXPECT_EQ(PdfTitle(pdf), "Ohel Yaakov - " + c.document) << (hebrew ? "Hebrew " : "English ") << c.period;
        }
    }
}

} // namespace
