// Printed letters: one page per ticked recipient with the recipient's
// heading, the personalised subject, the statement and the page number,
// read back from a PDF file; the places of the letterhead and the signature
// and the cutting of what does not fit, recorded on a page of 72 dots per inch.
#include "StatementFixture.h"

#include "../calendar_window/PrintedPages.h"
#include "PrintedWords.h"
#include "RecordingDevice.h"

#include "calendar/LocalClock.h"
#include "letters/AccountStatement.h"
#include "platform/CDC.h"
#include "settings/Velmo2Settings.h"
#include "ui/CPrintInfo.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/CRichTextBox.h"

#include <QComboBox>
#include <QFileInfo>

#include <cmath>
#include <set>

namespace {

// The page after the 4 mm margins at 72 dots per inch, and the bands in it.
constexpr int kLeft = 11;
// At 72 dots per inch, 4 mm is 4 / 25.4 * 72, or about 11 dots, which gives kLeft; the right and
// bottom edges are counted from the page's top left corner too.
constexpr int kRight = 583;
constexpr int kBottom = 830;
// This comes to 796, the lowest point the letter's text may reach.
constexpr int kTextBottom = kBottom - 34; // B
// The signature's band runs from 796 - 150 = 646 down to 830 - 30 = 800, so it shares the dots
// from 646 to 796 with the text area.
constexpr int kSignatureTop = kTextBottom - 150;
constexpr int kSignatureBandBottom = kBottom - 30;

// The tests look at a print in two ways. Those about whole letters press Print and read the PDF
// file back; those about places on the page call drawPage, which runs the dialog's print handlers
// directly and records where each text was drawn.
class LetterPrintingTest : public StatementFixture {
protected:
    // The subject is typed into the box, not picked from its list. Placeholders stay in both texts
    // as written until the letter is printed.
    void write(const QString& subject, const QString& body)
    {
        dialog->subjectBox()->setEditText(subject);
        dialog->editor()->setPlainText(body);
    }
    // Draws page `page` of a run as the printer does, without the preview's check.
    bool drawPage(RecordingDevice& device, int page)
    {
        // OnBeginPrinting gets a context that only measures, so nothing it does is recorded as
        // drawn. It has to come before OnPrintPage, as in a real print run.
        CDC measure(&device, CDC::Mode::MeasureOnly);
        CPrintInfo info;
        info.m_bPreview = false;
        info.m_rectDraw = QRect(0, 0, RecordingDevice::kWidth, RecordingDevice::kHeight);
        dialog->OnBeginPrinting(&measure, &info);
        // Pages are counted from 1, so the first ticked recipient in list order is page 1.
        info.m_nCurPage = UINT(page);
        // The rectangle is given afresh, so the page starts from the full sheet whatever
        // OnBeginPrinting left in it.
        info.m_rectDraw = QRect(0, 0, RecordingDevice::kWidth, RecordingDevice::kHeight);
        CDC dc(&device);
        // The result is false when something on the page did not fit and was cut; the tests of the
        // long body and the long statement rely on this.
        return dialog->OnPrintPage(&dc, &info);
    }
    // Text read from a PDF can hold runs of blanks between words, which would defeat a search for
    // a whole phrase. Line breaks are kept, since some checks need to see where a line ends.
    static QString squeezed(QString text) { return text.replace(QRegularExpression(" {2,}"), QStringLiteral(" ")); }
};

TEST_F(LetterPrintingTest, EachTickedRecipientGetsAPageInListOrderWithHeadingSubjectAndStatement)
{
    open();
    write(QStringLiteral("Dues of [2]"), QStringLiteral("Thank you, [0]."));
    dialog->pressButton(CLetterMainDlg::AttachStatement);
    // Ticked out of order on purpose: the pages must come as the list stands, Adler, Cohen, Levi.
    tick({"Levi Dan", "Adler Avi", "Cohen Ruth"});
    const QStringList pages
        = printed::printThrough(data.file("letters.pdf"), [&] { dialog->pressButton(CLetterMainDlg::Print); });
    ASSERT_EQ(pages.size(), 3);
    // The page is searched for these lines, not compared whole. In the subject, [2] becomes the
    // first name of that page's recipient: Avi, Ruth, Dan.
    const struct {
        QStringList lines;
    } expected[] = {
        {{"Adler Avi", "Subject: Dues of Avi", "Thank you, Avi Adler.", "Page 1 of 3"}},
        {{"Cohen Ruth", "Safed", "Subject: Dues of Ruth", "Seat", "Page 2 of 3"}},
        {{"Levi Dan", "3 Herzl St.", "Haifa", "Subject: Dues of Dan", "Shabbat aliyah", "Balance", "Page 3 of 3"}},
    };
    for (int page = 0; page < 3; ++page) {
        const QString text = squeezed(pages[page]);
        for (const QString& line : expected[page].lines)
            EXPECT_TRUE(text.contains(line)) << "page " << page + 1 << " lacks " << line.toStdString() << "\n"
                                             << text.toStdString();
    }
    EXPECT_FALSE(pages[0].contains("Levi")) << "each page is its recipient's";
    EXPECT_TRUE(dialog->cutLetters().isEmpty());
}

// A field left empty leaves the printed subject as it leaves the printed
// file's name: "Dues of [2]" for a member without a first name reads "Dues",
// never "Dues of". The recipient's address block is addressed ("To"), not
// greeted: the letter's own "Dear [3]," greets him once.
TEST_F(LetterPrintingTest, AnEmptyFieldLeavesTheSubjectAsItLeavesTheFilesName)
{
    app->settings.SynagogueName = QStringLiteral("Ohel Yaakov");
    execute("UPDATE members SET fname='' WHERE id=9");
    open();
    write(QStringLiteral("Dues of [2]"), QStringLiteral("Dear [3],\nThank you."));
    // Member 9 has no first name now, so his row no longer reads "Adler Avi". It is found by its
    // beginning, and the loop unticks the other rows at the same time.
    CChkListBox* list = dialog->recipientList();
    for (int i = 0; i < list->GetCount(); ++i)
        list->SetCheck(i, list->GetText(i).startsWith(QStringLiteral("Adler")));
    const QString pdf = data.file("no-first-name.pdf");
    const QStringList pages = printed::printThrough(pdf, [&] { dialog->pressButton(CLetterMainDlg::Print); });
    ASSERT_EQ(pages.size(), 1);
    const QString text = squeezed(pages[0]);
    // Nothing but white space may follow "Dues" on its line, which catches a joining word or a raw
    // placeholder left behind.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Subject: Dues\\s*\\n")))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Dues of"))) << text.toStdString();
    // The title joins synagogue, subject and recipient with dashes; with the first name gone the
    // last part is "Adler" with no blank after it.
    EXPECT_EQ(PdfTitle(pdf).toStdString(), "Ohel Yaakov - Dues - Adler");
    EXPECT_EQ(text.count(QStringLiteral("Dear")), 1) << text.toStdString();
    // "To" must stand alone on its line, with the name starting the next one.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("To\\s*\\n\\s*Adler")))) << text.toStdString();
}

TEST_F(LetterPrintingTest, WithoutRecipientsOnePageGreetsSirOrMadamAndLeavesPlaceholders)
{
    open();
    write(QStringLiteral("Dues of [2]"), QStringLiteral("Body text"));
    // The statement is switched on although nobody is ticked, to show that the general page leaves
    // it out.
    dialog->pressButton(CLetterMainDlg::AttachStatement);
    const QStringList pages
        = printed::printThrough(data.file("nobody.pdf"), [&] { dialog->pressButton(CLetterMainDlg::Print); });
    ASSERT_EQ(pages.size(), 1);
    const QString text = squeezed(pages[0]);
    EXPECT_TRUE(text.contains("Dear members of the synagogue,")) << text.toStdString();
    // With no recipient to take a value from, the page keeps [2] as typed, unlike the file's name,
    // which drops it.
    EXPECT_TRUE(text.contains("Subject: Dues of [2]"));
    EXPECT_TRUE(text.contains("Page 1 of 1"));
    EXPECT_FALSE(text.contains("Balance")) << "no statement without a recipient";
    EXPECT_FALSE(dialog->personalised());
}

// Each print of a letter offers a file of its own, named by the letter's
// template and its recipient (or their count), in the program's language.
// The subject's fields are filled for the one recipient as on the page, and
// left out for several or none: a file name never reads "[4]", nor keeps the
// joining word or the dashes a field left out leaves behind.
TEST_F(LetterPrintingTest, APrintIsNamedByTheLettersTemplateAndRecipient)
{
    app->settings.SynagogueName = QStringLiteral("Ohel Yaakov");
    // The name is built from the synagogue, the subject and then the one recipient or the count;
    // with nobody ticked the last part is missing. Take "Balance ([5]): [1]" for two people: both
    // fields go, and the empty brackets and the colon go with them, leaving "Balance". "[3]"
    // leaves nothing at all, so the word "Letter" stands in for the subject.
    const struct {
        bool hebrew;
        QString subject;
        QStringList ticked;
        const char* name;
    } cases[] = {
        {false, "Dues of [2]", {"Levi Dan"}, "Ohel Yaakov - Dues of Dan - Levi Dan"},
        {false, "[1] - Dues [4]", {"Levi Dan", "Adler Avi", "Cohen Ruth"}, "Ohel Yaakov - Dues - 3 letters"},
        {false, "Dues of [2]", {}, "Ohel Yaakov - Dues"},
        {false, "Dues of [2] - [4]", {"Levi Dan", "Adler Avi", "Cohen Ruth"}, "Ohel Yaakov - Dues - 3 letters"},
        {false, "Balance - [4] - [1]", {"Levi Dan", "Adler Avi", "Cohen Ruth"}, "Ohel Yaakov - Balance - 3 letters"},
        {false, "Balance ([5]): [1]", {"Levi Dan", "Adler Avi"}, "Ohel Yaakov - Balance - 2 letters"},
        {false, "[3]", {"Levi Dan", "Adler Avi"}, "Ohel Yaakov - Letter - 2 letters"},
        {false, "", {"Cohen Ruth"}, "Ohel Yaakov - Letter - Cohen Ruth"},
        {true, "חוב [4] של [1]", {"Cohen Ruth"}, "Ohel Yaakov - חוב 50.00 חובה של Cohen Ruth - Cohen Ruth"},
        {true, "דמי חבר", {"Levi Dan"}, "Ohel Yaakov - דמי חבר - Levi Dan"},
        {true, "דמי חבר", {"Levi Dan", "Adler Avi"}, "Ohel Yaakov - דמי חבר - 2 מכתבים"},
        {true, "חוב [4] של [1] ל[3]", {"Levi Dan", "Adler Avi"}, "Ohel Yaakov - חוב - 2 מכתבים"},
        {true, "", {}, "Ohel Yaakov - מכתב"},
    };
    // Each case prints to a file of its own, named1.pdf, named2.pdf and so on, so a title read
    // back cannot come from an earlier case.
    int run = 0;
    for (const auto& c : cases) {
        // Nothing in the loop turns Hebrew off again, so the English cases must come first in the
        // table. The language is set before open(), so that the window is made in it.
        if (c.hebrew)
            useHebrew();
        open();
        write(c.subject, QStringLiteral("Body"));
        tick(c.ticked);
        const QString pdf = data.file(QStringLiteral("named%1.pdf").arg(++run));
        printed::printThrough(pdf, [&] { dialog->pressButton(CLetterMainDlg::Print); });
        EXPECT_EQ(
            QFileInfo(CPrintPreviewDlg::lastOfferedFile()).fileName().toStdString(), c.name + std::string(".pdf"));
        // The title inside the PDF is the same name as the offered file's, without the ending.
        EXPECT_EQ(PdfTitle(pdf).toStdString(), c.name);
        // Closes this case's window, so its subject and ticks do not reach the next case.
        dialog.reset();
    }
}

TEST_F(LetterPrintingTest, TheDateStandsAtTheTrailingTopCornerAndTheBlessingAtTheLeading)
{
    // English comes first because useHebrew() is not undone within the test.
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        open();
        tick({"Levi Dan"});
        RecordingDevice page;
        drawPage(page, 1);
        const QString year = QString::number(TodayCivilDate().year);
        const QString basad = Translate("Global", "BASAD");
        std::vector<QRectF> dates;
        for (const QRectF& box : page.find(year)) {
            // The year may be printed elsewhere on the page as well, so only finds that begin in
            // the top 60 dots count as the letter's date.
            if (box.top() < 60)
                dates.push_back(box);
        }
        ASSERT_FALSE(dates.empty()) << hebrew;
        ASSERT_FALSE(page.find(basad).empty()) << hebrew;
        const QRectF blessing = page.find(basad).front();
        // Hebrew reads from the right, so its leading corner is the right one and the two texts
        // change sides. The height of the blessing is the same in both languages and is checked
        // after the branch.
        if (hebrew) {
            EXPECT_LT(dates.front().left(), kLeft + 100) << "the date at the top left";
            EXPECT_GT(blessing.right(), kRight - 10) << "the blessing at the top right";
        } else {
            EXPECT_GT(dates.front().right(), kRight - 10);
            EXPECT_LT(blessing.left(), kLeft + 2);
        }
        EXPECT_LT(blessing.top(), kLeft + 2);
    }
}

TEST_F(LetterPrintingTest, TheSignatureLiesInItsBandByItsAlignment)
{
    open();
    tick({"Levi Dan"});
    // The settings change after open() and again between the draws, with the same window: each run
    // must take the signature as it stands at that moment.
    app->settings.Letter_Signature = QStringLiteral("The Gabbai");
    app->settings.Letter_Signature_Align = 1;
    RecordingDevice centred;
    drawPage(centred, 1);
    ASSERT_EQ(centred.find("Gabbai").size(), 1u);
    const QRectF box = centred.find("Gabbai").front();
    EXPECT_GE(box.top(), kSignatureTop);
    EXPECT_LE(box.bottom(), kSignatureBandBottom);
    // The middle of the band is (646 + 800) / 2 = 723, and the text must be centred there as well
    // as across the page.
    EXPECT_NEAR(box.center().y(), (kSignatureTop + kSignatureBandBottom) / 2.0, 3);
    // The band is 25 dots narrower than the page on each side, from 36 to 558, so its middle is
    // 297.
    EXPECT_NEAR(box.center().x(), (kLeft + 25 + kRight - 25) / 2.0, 3);

    // Alignment 0 moves the text in both directions: to the left edge at 36 and up to the band's
    // top at 646.
    app->settings.Letter_Signature_Align = 0;
    RecordingDevice leading;
    drawPage(leading, 1);
    const QRectF start = leading.find("Gabbai").front();
    EXPECT_NEAR(start.top(), kSignatureTop, 3) << "a leading signature starts at the band's top";
    EXPECT_NEAR(start.left(), kLeft + 25, 2);

    // With an empty signature the page must draw none, not the one of the run before.
    app->settings.Letter_Signature = QString();
    RecordingDevice none;
    drawPage(none, 1);
    EXPECT_TRUE(none.find("Gabbai").empty());
}

TEST_F(LetterPrintingTest, ALongBodyIsCutAtTheTextAreaAndTheUserIsTold)
{
    open();
    QStringList lines;
    // 120 lines are more than one page holds, and a letter does not go on to a second page.
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("Line %1 of a long letter").arg(i);
    write(QStringLiteral("Long"), lines.join('\n'));
    tick({"Levi Dan", "Cohen Ruth"});
    RecordingDevice page;
    EXPECT_FALSE(drawPage(page, 1));
    EXPECT_FALSE(page.find("Line 1 ").empty());
    EXPECT_TRUE(page.find("Line 120 ").empty());
    // No signature is set in this test, and the text may run down to 796, with one dot allowed for
    // rounding. What counts is the part of each line that can be seen.
    for (const DrawnText& drawn : page.texts()) {
        if (drawn.text.startsWith("Line "))
            EXPECT_LE(drawn.visible.bottom(), kTextBottom + 1) << drawn.text.toStdString();
    }

    // The message about cut letters is modal, so its answer has to be waiting before the preview
    // is made.
    Dialog::answerNextModal(IDOK);
    dialog->CreatePreview();
    ASSERT_TRUE(dialog->preview()->CreatePreview());
    // Both letters are named, in list order and not in the order of ticking.
    EXPECT_EQ(dialog->cutLetters(), QStringList({"Cohen Ruth", "Levi Dan"}));
    EXPECT_TRUE(Dialog::lastShownText().startsWith(Translate("Letters", "LETTERS_CUT")));
    EXPECT_TRUE(Dialog::lastShownText().contains("Levi Dan"));
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "told once";
}

TEST_F(LetterPrintingTest, ALongStatementEndsAboveTheSignatureWithItsBalance)
{
    QStringList values;
    // 120 debts of 1 for member 9, with ids from 100 up. The day is 1 + i % 28, so row 27 falls on
    // the 28th and row 28 on the 1st again, and every date is valid in June.
    for (int i = 0; i < 120; ++i)
        values << QStringLiteral("(%1, 9, 1, 'Row %2', '2025-06-%3')")
                      .arg(100 + i)
                      .arg(i)
                      .arg(1 + i % 28, 2, 10, QChar('0'));
    execute("INSERT INTO debts (id, member_id, amount, comment, date) VALUES " + values.join(", "));
    open();
    write(QStringLiteral("Statement"), QStringLiteral("Your account:"));
    dialog->pressButton(CLetterMainDlg::AttachStatement);
    app->settings.Letter_Signature = QStringLiteral("The Gabbai");
    tick({"Adler Avi"});
    RecordingDevice page;
    EXPECT_FALSE(drawPage(page, 1)) << "the statement did not fit";
    EXPECT_FALSE(page.find("Row 0").empty());
    EXPECT_TRUE(page.find("Row 119").empty());
    // The statement has to stop at 646, where the signature begins, not at 796 where body text may
    // still go.
    for (const DrawnText& drawn : page.texts()) {
        if (drawn.text.startsWith("Row ") || drawn.text == "Balance")
            EXPECT_LE(drawn.box.bottom(), kSignatureTop) << drawn.text.toStdString();
    }
    ASSERT_EQ(page.find("Balance").size(), 1u) << "the balance row is kept";
    // The balance counts all 120 debts, including the rows that found no room on the page.
    EXPECT_EQ(page.find("120.00").size(), 1u);
}

// A letter to a member of long real details, with his statement attached:
// in both languages every word prints whole, clear of its neighbours and
// large enough to read.
TEST_F(LetterPrintingTest, ALetterOfLongValuesPrintsLegiblyInBothLanguages)
{
    // The name, the address and the amounts are all long, to strain the heading and the table's
    // columns together.
    execute("UPDATE members SET lname='Ben-Yehuda Montefiore', fname='Avraham Yehoshua', "
            "address='12 Rabbi Akiva Street, apartment 4, entrance B', city='Bnei Brak', zip='5120149' WHERE id=7");
    execute("INSERT INTO debts (id, member_id, amount, comment, date) VALUES "
            "(20, 7, 9999999.99, 'Building fund pledge in memory of his parents', '2024-01-10')");
    // The credit's main_id is the id of the debt above, and it pays the same amount.
    execute("INSERT INTO credits (id, member_id, main_id, amount, comment, date, reference) VALUES "
            "(20, 7, 20, 9999999.99, 'Cheque', '2024-01-10', 'Cheque 00012345')");
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        open();
        write(hebrew ? QStringLiteral("חשבון [2]") : QStringLiteral("Account of [2]"),
            hebrew ? QStringLiteral("שלום [0],\nמצורף החשבון.") : QStringLiteral("Dear [0],\nYour account is attached."));
        dialog->pressButton(CLetterMainDlg::AttachStatement);
        tick({"Ben-Yehuda Montefiore Avraham Yehoshua"});
        const QString pdf = data.file(hebrew ? "letter-he.pdf" : "letter-en.pdf");
        const QStringList pages = printed::printThrough(pdf, [&] { dialog->pressButton(CLetterMainDlg::Print); });
        ASSERT_EQ(pages.size(), 1) << (hebrew ? "Hebrew" : "English");
        // The statement's comment wraps in its row, whole, and the table
        // prints its headings in one size.
        const PrintedWords words = readPdfWords(pdf);
        EXPECT_TRUE(PrintsLegibly(words)) << (hebrew ? "Hebrew" : "English");
        // The words are looked for one by one, since the comment may wrap and a phrase from it
        // could be split over two lines.
        for (const char* whole :
            {"9999999.99", "00012345", "Montefiore", "entrance", "Building", "fund", "pledge", "memory", "parents"})
            EXPECT_TRUE(pages.front().contains(QLatin1String(whole))) << whole << "\n" << pages.front().toStdString();
        // Sizes are kept in half points, so small differences in reading do not count: 9.0 and 9.2
        // both give 18, while 9.5 gives 19.
        std::set<long> headingSizes;
        // The first heading is left out of the comparison, and headings of several words are
        // looked up word by word.
        for (const QString& heading : StatementHeadings().mid(1))
            for (const QString& word : heading.split(u' ', Qt::SkipEmptyParts)) {
                // Hebrew words may be read from the PDF with their letters in either order, so
                // each word is tried both ways.
                QString reversed = word;
                std::reverse(reversed.begin(), reversed.end());
                for (const QString& read : {word, reversed})
                    for (const PrintedWord& printed : words.pages.front().find(read))
                        headingSizes.insert(std::lround(printed.points * 2));
            }
        // Exactly one size is required, so the check also fails if no heading was found on the
        // page.
        EXPECT_EQ(headingSizes.size(), 1u) << "the headings in one size, " << (hebrew ? "Hebrew" : "English");
        dialog.reset();
    }
}

} // namespace

namespace {

// The letterhead of a long synagogue name over a three-line address, in both
// languages: the name stands wholly above the address, the address's last
// line (its city and ZIP) above the recipient's heading, nothing cut.
TEST_F(LetterPrintingTest, TheSynagoguesNameStandsAboveItsAddressAndTheAddressAboveTheHeading)
{
    // Long enough to strain the letterhead's width, so that a name running into the address or
    // being shortened would show.
    app->settings.SynagogueName = QStringLiteral("Kehilat Ohel Yaakov ve-Beit Midrash Torat Chaim Kiryat Bialik");
    app->settings.Receipt_Address = QStringLiteral("12 Rabbi Akiva Street, apartment 4, entrance B\n"
                                                   "Corner of Herzl Road and Weizmann Boulevard\n"
                                                   "Kiryat Bialik 2700012");
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        open();
        write(QStringLiteral("Notice"), QStringLiteral("Shalom"));
        tick({"Levi Dan"});
        const QString pdf = data.file(hebrew ? "letterhead-he.pdf" : "letterhead-en.pdf");
        printed::printThrough(pdf, [&] { dialog->pressButton(CLetterMainDlg::Print); });
        const PrintedWords words = readPdfWords(pdf);
        ASSERT_EQ(words.pages.size(), 1u) << hebrew;
        EXPECT_TRUE(PrintsLegibly(words)) << hebrew;
        const PrintedPage& page = words.pages.front();
        // The name may take more than one line, so its bottom is the lowest of three words taken
        // from its start, middle and later part.
        double titleBottom = 0;
        for (const char* word : {"Kehilat", "Midrash", "Chaim"}) {
            ASSERT_FALSE(page.find(word).empty()) << word << " printed whole, " << hebrew;
            titleBottom = std::max(titleBottom, page.find(word).front().box.bottom());
        }
        // One word from each of the three address lines. Half a dot is allowed where the boxes
        // meet.
        for (const char* word : {"Akiva", "Weizmann", "2700012"}) {
            ASSERT_FALSE(page.find(word).empty()) << word << " printed whole, " << hebrew;
            EXPECT_GE(page.find(word).front().box.top(), titleBottom - 0.5) << word << " below the name, " << hebrew;
        }
        ASSERT_FALSE(page.find("Levi").empty()) << hebrew;
        // The number ends the last address line, so if it lies above the recipient's name, the
        // address is clear of the heading.
        EXPECT_LT(page.find("2700012").front().box.bottom(), page.find("Levi").front().box.top()) << hebrew;
        // A text shortened to fit ends in an ellipsis, written as one character or as three dots;
        // no word on the page may end so.
        for (const PrintedWord& word : page.words)
            EXPECT_FALSE(word.text.endsWith(QChar(0x2026)) || word.text.endsWith(QLatin1String("...")))
                << word.text.toStdString() << " cut, " << hebrew;
        dialog.reset();
    }
}

} // namespace
