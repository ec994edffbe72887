// The diary's greeting cards: which members get a card in the week of a
// Shabbat, what each card says, how the cards fill the pages, and the cards
// printed through the preview into a PDF file read back with pdftotext.
#include "EventsReportFixture.h"
#include "PrintedWords.h"

#include "app/ProductTitle.h"
#include "calendar/HebrewDateText.h"
#include "calendar/HebrewNumeral.h"
#include "core/LanguageDocument.h"
#include "platform/CDC.h"
#include "schedule/CDiaryDlg.h"
#include "schedule/GreetingCards.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/PrintJobName.h"

#include <QFileInfo>
#include <QRegularExpression>
#include "core/SectionTexts.h"

namespace {

const HebrewDate kShabbat = civil(9, 5, 2026);


// One card as a line: member id, names, kind, the female flag and the day.
QString describe(const DiaryCardRow& row)
{
    return QStringLiteral("%1 %2, %3 kind %4%5 on %6")
        .arg(row.memberId)
        .arg(row.lastName, row.firstName)
        .arg(int(row.kind))
        .arg(row.female ? QStringLiteral(" female") : QString())
        .arg(stored(row.date));
}

class GreetingCardsTest : public EventsReportFixture {
protected:
    void fillMembers()
    {
        const HebrewDate sunBefore = civil(3, 5, 2026), monday = civil(4, 5, 2026), tuesday = civil(5, 5, 2026),
                         wednesday = civil(6, 5, 2026), sunAfter = civil(10, 5, 2026);
        member(1, "Dan", "Levi", 0);
        personal(1, PersonalDates::Birthday, sunBefore);
        member(2, "Eli", "Cohen", 0);
        personal(2, PersonalDates::Birthday, sunAfter);
        member(3, "Asher", "Chiuv", 0);
        personal(3, PersonalDates::Obligation, monday);
        member(4, "Gad", "Deleted", 0, "deleted=1");
        personal(4, PersonalDates::Birthday, monday);
        // A partner who is not a member, and an anniversary row left from before a divorce.
        member(5, "Moshe", "Alone", 0, "married=1, partner_id=0");
        personal(5, PersonalDates::WeddingAnniversary, tuesday);
        member(6, "Uri", "Single", 0, "married=0");
        personal(6, PersonalDates::WeddingAnniversary, tuesday);
        // Bar and bat mitzva on the Shabbat's civil date.
        member(7, "Gil", "Adler", 0, "mitzva='" + stored(kShabbat) + "'");
        personal(7, PersonalDates::Birthday, tuesday);
        member(8, "Yael", "Adler", 1, "mitzva='" + stored(kShabbat) + "'");
        personal(8, PersonalDates::Birthday, tuesday);
        // Two couples: the wife's row first, then the husband's first.
        member(10, "Avi", "Mizrahi", 0, "married=1, partner_id=11");
        member(11, "Rina", "Mizrahi-Tal", 1, "married=1, partner_id=10");
        member(12, "Yosef", "Peretz", 0, "married=1, partner_id=13");
        member(13, "Lea", "Peretz", 1, "married=1, partner_id=12");
        personal(11, PersonalDates::WeddingAnniversary, wednesday);
        personal(10, PersonalDates::WeddingAnniversary, wednesday);
        personal(12, PersonalDates::WeddingAnniversary, wednesday);
        personal(13, PersonalDates::WeddingAnniversary, wednesday);
        member(14, "Noa", "Reader", 1);
        personal(14, PersonalDates::ReadingPreference(readingOf(kShabbat)), kShabbat);
    }
    QStringList cards(bool precede)
    {
        QStringList lines;
        for (const DiaryCardRow& row : LoadGreetingCardRows(db, kShabbat, precede, false, 1))
            lines << describe(row);
        return lines;
    }
};

TEST_F(GreetingCardsTest, TheWeekOfTheShabbatGivesOneCardPerEventAndCouple)
{
    fillMembers();
    const QString a = diary("AND_");
    const QStringList before = {
        "1 Levi, Dan kind 0 on 2026-05-03",
        "5 Alone, Moshe kind 2 on 2026-05-05",
        "7 Adler, Gil kind 1 on 2026-05-05",
        "8 Adler, Yael kind 1 female on 2026-05-05",
        // Wife first: the card takes the husband's id and last name; the flag stays hers.
        "10 Mizrahi, Avi " + a + "Rina kind 2 female on 2026-05-06",
        "12 Peretz, Yosef " + a + "Lea kind 2 on 2026-05-06",
        "14 Reader, Noa kind 4 female on 2026-05-09",
    };
    EXPECT_EQ(cards(true), before);
    // Events after their Shabbat: the Shabbat to the Friday after it.
    EXPECT_EQ(cards(false), QStringList({"14 Reader, Noa kind 4 female on 2026-05-09", "2 Cohen, Eli kind 0 on 2026-05-10"}));
}

TEST_F(GreetingCardsTest, AClosedDatabaseGivesNoCards)
{
    fillMembers();
    EXPECT_TRUE(LoadGreetingCardRows(nullptr, kShabbat, true, false, 1).empty());
}

TEST_F(GreetingCardsTest, EachKindHasItsOccasionAndTheDateLineSaysWhetherItWas)
{
    DiaryCardRow row;
    row.lastName = "Levi";
    row.firstName = "Dan";
    EXPECT_EQ(GreetingCardName(row), "Levi Dan");
    const struct {
        EventKind kind;
        bool female;
        const char* key;
    } occasions[] = {{EventBirthday, false, "FOR_BIRTHDAY"}, {EventMitzva, false, "FOR_BAR_MITZVA"},
        {EventMitzva, true, "FOR_BAT_MITZVA"}, {EventAnniversary, true, "FOR_ANNIVERSARY"},
        {EventReadingPreference, false, nullptr}};
    for (const auto& occasion : occasions) {
        row.kind = occasion.kind;
        row.female = occasion.female;
        EXPECT_EQ(GreetingCardOccasion(row), occasion.key ? diary(occasion.key) : QString()) << int(occasion.kind);
    }
    const HebrewDate today = civil(6, 5, 2026);
    row.date = today;
    EXPECT_EQ(GreetingCardDateLine(row, today), diary("OCCURRED_ON") + FormatHebrewDate(today));
    row.date = NextHebrewDay(today);
    EXPECT_EQ(GreetingCardDateLine(row, today), diary("TO_OCCUR") + FormatHebrewDate(row.date));
}

// A page at 72 dots per inch, where a point is a pixel.
QImage pageAt72Dpi(int width, int height)
{
    QImage page(width, height, QImage::Format_RGB32);
    page.fill(Qt::white);
    page.setDotsPerMeterX(2835);
    page.setDotsPerMeterY(2835);
    return page;
}

TEST_F(GreetingCardsTest, ThirteenCardsTwoAcrossAndFourAPageFillFourPagesTheLastWithOne)
{
    QImage page = pageAt72Dpi(600, 500);
    std::vector<DiaryCardRow> rows(13);
    {
        CDC dc(&page);
        const GreetingCardPaging paging = GreetingCardPages(&dc, page.rect(), int(rows.size()));
        EXPECT_EQ(paging.across, 2);
        EXPECT_EQ(paging.perPage, 4);
        EXPECT_EQ(paging.pageCount, 4);
        // The fourth page draws its one card in the first place and nothing in the second.
        DrawGreetingCardsPage(&dc, page.rect(), 4, rows, paging, GreetingCardPicture());
    }
    EXPECT_EQ(GreetingCardPageCount(0, 4), 1);
    const QPoint firstCard(10 + 100, 10 + 100), secondCard(10 + 267 + 100, 10 + 100);
    EXPECT_NE(page.pixelColor(firstCard), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(secondCard), QColor(Qt::white));
}

TEST_F(GreetingCardsTest, ARectangleNarrowerThanACardStillHoldsOne)
{
    QImage page = pageAt72Dpi(100, 100);
    CDC dc(&page);
    const GreetingCardPaging paging = GreetingCardPages(&dc, page.rect(), 3);
    EXPECT_EQ(paging.across, 1);
    EXPECT_EQ(paging.perPage, 1);
    EXPECT_EQ(paging.pageCount, 3);
}

TEST_F(GreetingCardsTest, ThePictureIsTheCardsOwnSize)
{
    const QImage picture = GreetingCardPicture();
    EXPECT_EQ(picture.size(), QSize(387, 288));
}

class PrintedGreetingCardsTest : public GreetingCardsTest {
protected:
    // Every page as text, runs of blanks squeezed to one.
    QStringList printed()
    {
        LocalClock::setToday(QDate(2026, 5, 6));
        app->settings.EventReportSettings.EventsPrecedeShabbat = true;
        CDiaryDlg dialog(nullptr, &app->database);
        dialog.Create();
        const QString pdf = data.file(QStringLiteral("cards.pdf"));
        dialog.PrepareCards();
        EXPECT_TRUE(dialog.preview()->CreatePreview());
        CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
        dialog.preview()->pressButton(CPrintPreviewDlg::ID_PRINT);
        QStringList pages = RunPdfTool("pdftotext", {pdf, "-"}).split(u'\f', Qt::SkipEmptyParts);
        for (QString& page : pages)
            page.replace(QRegularExpression("\\s+"), QStringLiteral(" "));
        pages.removeIf([](const QString& page) { return page.trimmed().isEmpty(); });
        return pages;
    }
};

TEST_F(PrintedGreetingCardsTest, TheCardsCarryTheTitleNamesAndOccasionsWithoutTheBlessingInEnglish)
{
    fillMembers();
    app->settings.SynagogueName = "Ohel Yaakov";
    const QString all = printed().join(' ');
    for (const QString& text : {GetSynagogueTitle(), QStringLiteral("Levi Dan"), QStringLiteral("Adler Yael"),
             diary("CONG_MAZAL_TOV"), diary("FOR_BAT_MITZVA"), diary("FOR_ANNIVERSARY")})
        EXPECT_TRUE(all.contains(text)) << text.toStdString() << "\n" << all.toStdString();
    EXPECT_FALSE(all.contains(Translate("Global", "BASAD"))) << all.toStdString();
}

TEST_F(PrintedGreetingCardsTest, TheHebrewCardsOpenWithTheBlessing)
{
    useHebrew();
    fillMembers();
    app->settings.SynagogueName = QStringLiteral("אוהל יעקב");
    const QString all = printed().join(' ');
    for (const QString& text : {Translate("Global", "BASAD"), GetSynagogueTitle(), diary("FOR_BIRTHDAY")})
        EXPECT_TRUE(all.contains(text)) << text.toStdString() << "\n" << all.toStdString();
}

// Couples and members of long real names, a long synagogue title, in both
// languages: every word of every card whole, clear of its neighbours and
// large enough to read.
TEST_F(PrintedGreetingCardsTest, CardsOfLongNamesPrintLegiblyInBothLanguages)
{
    fillMembers();
    run("update members set lname='Ben-Yehuda Montefiore', fname='Avraham Yehoshua' where id in (1, 7, 10)");
    run("update members set lname='Rosenzweig-Sternheim', fname='Chana Rivka Devorah' where id in (8, 11)");
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        app->settings.SynagogueName = hebrew ? QStringLiteral("אוהל יעקב ובית המדרש הגדול של בני ברק")
                                             : QStringLiteral("Ohel Yaakov and the Great Study Hall of Bnei Brak");
        ASSERT_FALSE(printed().isEmpty());
        EXPECT_TRUE(PrintsLegibly(readPdfWords(data.file(QStringLiteral("cards.pdf"))))) << (hebrew ? "Hebrew" : "English");
    }
}

// The cards pressed in the diary are printed, and offered as a file, under
// their own name and week in either language: never the diary's name, and
// two weeks never share a file.
TEST_F(PrintedGreetingCardsTest, TheCardsAreOfferedUnderTheirOwnNameAndWeek)
{
    fillMembers();
    app->settings.SynagogueName = "Ohel Yaakov";
    LocalClock::setToday(QDate(2026, 5, 6));
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        CDiaryDlg diary(nullptr, &app->database);
        diary.Create();
        const QString cards = diary.GetDlgItemText(CDiaryDlg::GreetingCards).remove(u'&');
        const QString reading = diary.GetDlgItemText(CDiaryDlg::Reading);
        const QString year = hebrew ? HebrewNumeral(5786) : QStringLiteral("5786 (Hebrew)");
        const QString pdf = data.file(QStringLiteral("offered%1.pdf").arg(hebrew));
        Dialog::answerNextModal(CPrintPreviewDlg::ID_PRINT);
        CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
        diary.pressButton(CDiaryDlg::GreetingCards);
        ASSERT_EQ(Dialog::pendingPreAnswers(), 0) << hebrew;
        const QString expected = PortableFileName("Ohel Yaakov - " + cards + " - " + reading + " " + year);
        EXPECT_EQ(PdfTitle(pdf), expected) << hebrew;
        EXPECT_EQ(QFileInfo(CPrintPreviewDlg::lastOfferedFile()).completeBaseName(), expected) << hebrew;
        EXPECT_FALSE(PdfTitle(pdf).contains(diary.windowTitle())) << hebrew;
    }
}

} // namespace
