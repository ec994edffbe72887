// The seat map editor's printouts, printed to PDF through the preview and
// read back with pdftotext: texts, page counts and where the texts stand.
#include "AppFixture.h"
#include "PdfText.h"
#include "PrintedWords.h"

#include "core/AutoOpenDatabase.h"
#include "seating/CSeatsLabelsDlg.h"
#include "seating/CSeatsMappingDlg.h"
#include "seating/HallBlob.h"
#include "seating/HallRows.h"
#include "seating/CSeatsMappingWnd.h"
#include "ui/CMenuBarST.h"
#include "ui/CPrintPreviewDlg.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include <algorithm>

namespace {

// Makes a seat bound to no one and without a name; the cases add a member or a typed name where
// they need one. A number of -1 goes with NoBlock.
SeatMapObject blockSeat(int x, int y, std::uint8_t block, int number)
{
    SeatMapObject object = NewSeatMapObject(SeatMapObject::Seat, x, y);
    object.block = block;
    object.seatNumber = std::int16_t(number);
    return object;
}

// Drives the real editor: a case opens it, fills the hall of its canvas, chooses a printout and
// reads the PDF back. The PDFs go into a scratch folder of the fixture.
class SeatPrintingTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // This name stands in the heading of the pages and in the titles of the PDFs, where the
        // cases look for it.
        app->settings.SynagogueName = QStringLiteral("Ohel Moshe");
        app->settings.Synagogue_Format = 2;
        app->settings.Print_Logo_Reports = false;
        // The one member the bound seats of most cases point to; its names come from this row and
        // not from the seat.
        execute("INSERT INTO members (id, fname, lname, deleted) VALUES (17, 'Sara', 'Levi', 0)");
    }
    std::unique_ptr<CSeatsMappingDlg> open()
    {
        auto editor = std::make_unique<CSeatsMappingDlg>(nullptr, &app->database);
        editor->Create();
        // Stops the timer behind the chooser that opens by itself, which could otherwise come up
        // while a preview is running.
        editor->KillTimer(0);
        return editor;
    }
    // Chooses the printout from the menu and prints it from its preview into a PDF.
    QString print(CSeatsMappingDlg& editor, UINT command)
    {
        // The counter gives each printout a file of its own, so a case never reads back an earlier
        // one.
        const QString pdf = dir.file(QStringLiteral("seats-%1.pdf").arg(++printed));
        // Queued before the command is sent, because the command returns only when the preview is
        // done: the timer fires while the preview runs. The answer to the print dialog has to be
        // in place before the button that asks for it is pressed.
        QTimer::singleShot(0, [&editor, pdf] {
            CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
            editor.printPreview()->pressButton(CPrintPreviewDlg::ID_PRINT);
        });
        editor.dispatchCommand(int(command));
        return pdf;
    }
    testsupport::ScratchDir dir;
    int printed = 0;
};

// Each printout of each hall prints into a file of its own name: the three
// maps, the three lists and the labels, in both languages.
TEST_F(SeatPrintingTest, EachPrintoutOfEachHallIsPrintedUnderItsOwnName)
{
    const std::vector<SeatMapObject> seats = {blockSeat(0, 0, 1, 1), blockSeat(30, 0, 1, 2)};
    // Filled in by WriteHallBlob and stored beside the blob, so the blob must be written before
    // the rows are inserted.
    HallBounds bounds;
    const QByteArray blob = WriteHallBlob(seats, &bounds);
    {
        // The block ends the guard before any editor is opened on the same database.
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        // Both halls get the same seats, so only the hall's name can tell their printouts apart.
        for (const char* hall : {"Main hall", "Gallery"})
            ASSERT_TRUE(InsertHallRow(app->database.GetDatabase(), QString::fromLatin1(hall), blob, bounds));
    }
    // English goes first, as nothing here switches back from Hebrew.
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        // Starts empty for each language, so names are compared within one language only.
        QStringList names;
        for (const char* hall : {"Main hall", "Gallery"}) {
            auto editor = open();
            editor->LoadHall(QString::fromLatin1(hall));
            ASSERT_EQ(editor->hallName(), QString::fromLatin1(hall));
            for (UINT command : {CSeatsMappingDlg::PrintMapFullNamesCommand, CSeatsMappingDlg::PrintMapLastNamesCommand,
                     CSeatsMappingDlg::PrintMapNumbersCommand, CSeatsMappingDlg::PrintAllSeatsCommand,
                     CSeatsMappingDlg::PrintTakenSeatsCommand, CSeatsMappingDlg::PrintEmptySeatsCommand}) {
                names << PdfTitle(print(*editor, command));
                EXPECT_TRUE(names.last().contains(QString::fromLatin1(hall))) << names.last().toStdString();
                // The file name offered to the user is the PDF's title. completeBaseName drops
                // only the last suffix, so a dot inside a title would survive.
                EXPECT_EQ(QFileInfo(CPrintPreviewDlg::lastOfferedFile()).completeBaseName(), names.last());
            }
            // The labels are printed from a dialog with a preview of its own, so print() cannot
            // serve here; the steps and their order are the same.
            CSeatsLabelsDlg labels(editor.get(), &app->database);
            labels.Create();
            const QString pdf = dir.file(QStringLiteral("seats-%1.pdf").arg(++printed));
            QTimer::singleShot(0, [&labels, pdf] {
                CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
                labels.printPreview()->pressButton(CPrintPreviewDlg::ID_PRINT);
            });
            labels.pressButton(CSeatsLabelsDlg::Preview);
            names << PdfTitle(pdf);
            EXPECT_TRUE(names.last().contains(QString::fromLatin1(hall))) << names.last().toStdString();
        }
        // A set drops duplicates, so equal sizes mean that all 14 titles, seven for each of two
        // halls, differ.
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << names.join(" | ").toStdString();
        // The exact wording is checked in English alone; in Hebrew the titles need only hold the
        // hall's name and differ.
        if (!hebrew)
            EXPECT_TRUE(names.contains("Ohel Moshe - Seats map - Main hall - with full names"))
                << names.join(" | ").toStdString();
    }
}

TEST_F(SeatPrintingTest, TheListPrintsItsHallNameCellsAndPageNumbers)
{
    // Large lines and many rows, so that the list takes several pages.
    app->settings.DefaultReportSettings.LineFontSize = 28;
    constexpr int kNamed = 95, kRows = kNamed + 1;
    auto editor = open();
    SeatMapHall& hall = editor->canvas()->hall();
    for (int i = 0; i < kNamed; ++i) {
        SeatMapObject s = blockSeat(i * 20, 0, 1, i + 1);
        // Two digits padded with zero, Kx00 to Kx94, so the names sort as text in the order of
        // their numbers.
        s.name = QStringLiteral("Kx%1").arg(i, 2, 10, QChar(u'0'));
        hall.append(s);
    }
    // Levi sorts after every Kx name, which puts this row at the very end of the list.
    SeatMapObject bound = blockSeat(0, 40, 0, 77);
    bound.memberId = 17;
    hall.append(bound);

    const QString pdf = print(*editor, CSeatsMappingDlg::PrintAllSeatsCommand);
    // Read after printing, since the layout of the printout sets it. The check below also keeps
    // the division from a zero.
    const int rows = editor->printout().rowsPerPage;
    ASSERT_GT(rows, 1);
    // Rounds up: at 40 rows a page, 96 rows give (96 + 39) / 40 = 3 pages.
    const int pages = (kRows + rows - 1) / rows;
    ASSERT_GE(pages, 3);
    ASSERT_EQ(pages, pdfPageCount(pdf));
    for (int page = 1; page <= pages; ++page) {
        const QString text = pdfPageText(pdf, page);
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Ohel Moshe"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Last name"))) << page;
    }
    const QString first = pdfPageText(pdf, 1);
    EXPECT_TRUE(first.contains(QStringLiteral("Kx00"))) << first.toStdString();
    // The first seat's place, block 1 and number 1, prints as the block's letter and the number.
    EXPECT_TRUE(first.contains(QStringLiteral("A - 1")));
    // The rows past the last full page stand on the last page alone.
    const QString last = pdfPageText(pdf, pages);
    // What the full pages before it leave over: at 40 rows a page, 96 - 2 * 40 = 16.
    const int onLast = kRows - (pages - 1) * rows;
    EXPECT_TRUE(last.contains(QRegularExpression(QStringLiteral("\\bSara\\b"))));
    // Each row holds either one Kx or one Sara, so the two counts add up to the rows on the page.
    EXPECT_EQ(onLast, int(last.count(QStringLiteral("Kx")) + last.count(QStringLiteral("Sara"))));
}

TEST_F(SeatPrintingTest, TheMapPrintsBlockLettersAndNumbersUnderTheHallsName)
{
    auto editor = open();
    SeatMapHall& hall = editor->canvas()->hall();
    // Block 2 is to show as B beside its 14. The next seat is in block 0, which has no letter, and
    // the third has neither block nor number.
    hall.append(blockSeat(0, 0, 2, 14));
    hall.append(blockSeat(30, 0, 0, 15));
    hall.append(blockSeat(60, 0, SeatMapObject::NoBlock, -1));
    SeatMapObject door = NewSeatMapObject(SeatMapObject::NamedObject, 0, 40);
    door.name = QStringLiteral("Door");
    hall.append(door);
    editor->SetBlockLetters(true);

    const QString text = pdfPageText(print(*editor, CSeatsMappingDlg::PrintMapNumbersCommand), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Seats map"))) << text.toStdString();
    for (const char* expected : {"B", "14", "15", "Door"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
    // A map that fits one page carries no page count, unlike the lists.
    EXPECT_FALSE(text.contains(QStringLiteral("Page 1 of 1")));
}

TEST_F(SeatPrintingTest, AWideHallIsScaledToThePageWidth)
{
    auto editor = open();
    // The seats span 49 * 40 = 1960 units. Their numbers run from 100 to 149, so the first and the
    // last are each a word found once.
    for (int i = 0; i < 50; ++i)
        editor->canvas()->hall().append(blockSeat(i * 40, 0, 0, 100 + i));
    const QString pdf = print(*editor, CSeatsMappingDlg::PrintMapNumbersCommand);
    const QList<double> first = wordLefts(pdf, 1, QStringLiteral("100"));
    const QList<double> last = wordLefts(pdf, 1, QStringLiteral("149"));
    // Exactly one place each, both on page 1: the hall was not split over pages, and the index
    // below is valid.
    ASSERT_EQ(1, first.size());
    ASSERT_EQ(1, last.size());
    // Both are left edges in points, as is the page width, so the hall must fill over 70 percent
    // of the page and not merely fit on it.
    EXPECT_GT(last[0] - first[0], pdfPageWidth(pdf) * 0.7);
}

TEST_F(SeatPrintingTest, AnEmptyHallPrintsOnePageWithItsFrame)
{
    auto editor = open();
    // One map and one list, as the two are laid out differently: neither may fail or print nothing
    // for want of seats.
    for (UINT command : {CSeatsMappingDlg::PrintMapFullNamesCommand, CSeatsMappingDlg::PrintTakenSeatsCommand}) {
        const QString pdf = print(*editor, command);
        EXPECT_EQ(1, pdfPageCount(pdf));
        EXPECT_TRUE(pdfPageText(pdf, 1).contains(QStringLiteral("Ohel Moshe")));
    }
}

TEST_F(SeatPrintingTest, ARightToLeftListStartsAtTheRight)
{
    // Called before open(), so that the editor is made in Hebrew from the start.
    useHebrew();
    auto editor = open();
    // Block 0 has no letter, so the place prints as the bare number and is found as the word 91.
    SeatMapObject s = blockSeat(0, 0, 0, 91);
    // A Latin name reads back as typed, free of the reordering pdftotext may do to Hebrew.
    s.name = QStringLiteral("Levi");
    editor->canvas()->hall().append(s);
    const QString pdf = print(*editor, CSeatsMappingDlg::PrintAllSeatsCommand);
    const QList<double> name = wordLefts(pdf, 1, QStringLiteral("Levi"));
    const QList<double> position = wordLefts(pdf, 1, QStringLiteral("91"));
    ASSERT_EQ(1, name.size());
    ASSERT_EQ(1, position.size());
    // The name's column is right of the place's, and the next check wants it in the right half of
    // the page, so columns merely swapped on the left would fail.
    EXPECT_GT(name[0], position[0]);
    EXPECT_GT(name[0], pdfPageWidth(pdf) / 2);
}

TEST_F(SeatPrintingTest, ThePrintMenuIsLiveAndTheFullNamesMapShowsBothNames)
{
    auto editor = open();
    CMenu& menu = editor->menuBar()->GetMenu();
    // Tests only the grayed bit of each command's state, so other bits such as a check mark do not
    // matter.
    for (UINT command : {30109u, 30110u, 30114u, 30115u, 30116u, 30119u})
        EXPECT_FALSE(menu.GetMenuState(command, MF_BYCOMMAND) & MF_GRAYED) << command;
    SeatMapObject bound = blockSeat(0, 0, 0, 1);
    // Four times the usual 20 units each way, to give both names room in the seat.
    bound.width = bound.height = 80;
    bound.memberId = 17;
    editor->canvas()->hall().append(bound);
    SeatMapObject free = blockSeat(100, 0, 0, 2);
    free.width = free.height = 80;
    free.name = QStringLiteral("Mizrahi");
    free.firstName = QStringLiteral("Yosef");
    editor->canvas()->hall().append(free);
    const QString text = pdfPageText(print(*editor, CSeatsMappingDlg::PrintMapFullNamesCommand), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Levi")) && text.contains(QStringLiteral("Sara"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Mizrahi")) && text.contains(QStringLiteral("Yosef")))
        << "a typed name prints both its names as a member's does\n"
        << text.toStdString();
}

// Names of 60 characters wrap in their cells of the seat list, in both
// languages: every name whole, on as many pages as the taller rows need.
TEST_F(SeatPrintingTest, TheListWrapsLongNamesInTheirCellsInBothLanguages)
{
    // Holds no blank, so a cell too narrow for it has to break inside the word.
    const QString lastName = QStringLiteral("Rosenberg-Oppenheimer-Montefiore-Stern");
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        auto editor = open();
        SeatMapHall& hall = editor->canvas()->hall();
        for (int i = 0; i < 40; ++i) {
            SeatMapObject s = blockSeat(i * 20, 0, 1, i + 1);
            s.name = lastName;
            // The third word is the one counted below. In Hebrew it is the one without vowel
            // points, so it can be searched for as plain letters.
            s.firstName = hebrew ? QStringLiteral("אַבְרָהָם יְהוֹשֻׁעַ השל בן-יהודה %1").arg(i)
                                 : QStringLiteral("Avraham Yehoshua Heschel Ben-Yehuda Zvi %1").arg(i);
            hall.append(s);
        }
        const QString pdf = print(*editor, CSeatsMappingDlg::PrintAllSeatsCommand);
        const PrintedWords words = readPdfWords(pdf);
        EXPECT_TRUE(PrintsLegibly(words)) << hebrew;
        // Wrapped rows differ in height, so the pages are checked against the starts the layout
        // recorded and not against a fixed number of rows.
        ASSERT_EQ(int(words.pages.size()), int(editor->printout().pageStarts.size())) << hebrew;
        // A name wider than its cell breaks inside the word: its beginning and its end are both printed.
        int begun = 0, ended = 0;
        QString all = PdfPageTexts(pdf).join(u'\f');
        for (const PrintedPage& page : words.pages) {
            for (const PrintedWord& word : page.words) {
                // An ellipsis, as one character or three dots, would mean that the name was cut
                // and not wrapped.
                EXPECT_FALSE(word.text.endsWith(QChar(0x2026)) || word.text.endsWith(QLatin1String("...")))
                    << word.text.toStdString() << " cut, " << hebrew;
                begun += word.text.startsWith(QLatin1String("Rosenberg")) ? 1 : 0;
                ended += word.text.endsWith(QLatin1String("Stern")) ? 1 : 0;
            }
        }
        // One beginning and one end for each of the 40 seats: a lost part makes a count fall
        // short, a repeated one makes it too high.
        EXPECT_EQ(begun, 40) << hebrew;
        EXPECT_EQ(ended, 40) << hebrew;
        // pdftotext reads Hebrew with stray blanks and direction marks, at times
        // in the order drawn: the first names are counted without either, either way round.
        all.remove(QRegularExpression(QStringLiteral("[\\s\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]")));
        const QString middle = hebrew ? QStringLiteral("השל") : QStringLiteral("Heschel");
        // The Hebrew word does not read the same backwards, so one printed name is counted in one
        // of its two directions and not in both.
        QString reversed = middle;
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(all.count(middle) + (hebrew ? all.count(reversed) : 0), 40) << hebrew << "\n" << all.toStdString();
    }
}

// A hall of three rows of twelve seats, bound to members and to typed names
// of real length, and the ark: every printout of it, in both languages,
// prints every name whole, clear of its neighbours and large enough to read.
struct LegibleCase {
    UINT command;
    bool hebrew;
};

// Joins the printing fixture with a parameter, so each case gets a fresh editor and database setup
// along with its command and language.
class SeatPrintoutsLegibly : public SeatPrintingTest, public testing::WithParamInterface<LegibleCase> { };

TEST_P(SeatPrintoutsLegibly, EveryNameWholeApartAndLargeEnough)
{
    if (GetParam().hebrew)
        useHebrew();
    const bool hebrew = GetParam().hebrew;
    const QStringList lastNames = hebrew ? QStringList {"בן-יהודה", "רוזנברג", "כהן", "שטרנהיים"}
                                         : QStringList {"Ben-Yehuda", "Rosenberg", "Cohen", "Sternheim"};
    const QStringList firstNames = hebrew ? QStringList {"אברהם יהושע", "יוסף חיים", "שרה", "מרים"}
                                          : QStringList {"Avraham Yehoshua", "Yosef Chaim", "Sara", "Miriam"};
    // The first name of each list goes to the member's row, put in before the editor opens; the
    // other three are typed on the seats.
    execute(QStringLiteral("INSERT INTO members (id, fname, lname, deleted) VALUES (20, '%1', '%2', 0)")
                .arg(firstNames[0], lastNames[0]));
    auto editor = open();
    SeatMapHall& hall = editor->canvas()->hall();
    for (int row = 0; row < 3; ++row)
        for (int place = 0; place < 12; ++place) {
            // Seats 24 units apart and 20 wide leave only 4 between neighbours, so a name that
            // runs over its seat comes up against the next. Each row is a block of its own,
            // numbered 1 to 12.
            SeatMapObject s = blockSeat(place * 24, 80 + row * 24, std::uint8_t(row + 1), place + 1);
            // Places 0, 4 and 8 of each row are bound to the member, nine seats in all; the others
            // take the typed names in turn.
            if (place % 4 == 0)
                s.memberId = 20;
            else {
                s.name = lastNames[place % 4];
                s.firstName = firstNames[place % 4];
            }
            hall.append(s);
        }
    // Stands above the rows, which start at y 80.
    SeatMapObject ark = NewSeatMapObject(SeatMapObject::NamedObject, 120, 0);
    ark.name = hebrew ? QStringLiteral("ארון הקודש") : QStringLiteral("Holy Ark");
    hall.append(ark);

    const QString pdf = print(*editor, GetParam().command);
    EXPECT_TRUE(PrintsLegibly(readPdfWords(pdf)));
    // pdftotext reads Hebrew with stray blanks and direction marks: the
    // names are looked for without either.
    auto squeezed = [](QString text) {
        return text.remove(QRegularExpression(QStringLiteral("[\\s\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]")));
    };
    // The names are squeezed the same way before each search, or one with a blank in it would
    // never match.
    const QString text = squeezed(PdfPageTexts(pdf).join(u'\f'));
    // The map of numbers shows no names, and the list of empty seats has none to show, as each
    // seat here is taken. Both still had to pass the check for legibility.
    if (GetParam().command != CSeatsMappingDlg::PrintMapNumbersCommand
        && GetParam().command != CSeatsMappingDlg::PrintEmptySeatsCommand)
        for (const QString& name : lastNames)
            EXPECT_TRUE(text.contains(squeezed(name))) << name.toStdString() << "\n" << text.toStdString();
    // Only this map is searched for first names, each word by itself, so that a line break between
    // two words does no harm.
    if (GetParam().command == CSeatsMappingDlg::PrintMapFullNamesCommand)
        for (const QString& name : firstNames)
            for (const QString& word : name.split(u' ')) // a name may wrap in its seat
                EXPECT_TRUE(text.contains(squeezed(word))) << word.toStdString() << "\n" << text.toStdString();
}

// All six printouts in English and four in Hebrew, where the lists of taken and of empty seats are
// left out.
const LegibleCase kLegibleCases[] = {{CSeatsMappingDlg::PrintMapNumbersCommand, false},
    {CSeatsMappingDlg::PrintMapFullNamesCommand, false}, {CSeatsMappingDlg::PrintMapLastNamesCommand, false},
    {CSeatsMappingDlg::PrintAllSeatsCommand, false}, {CSeatsMappingDlg::PrintTakenSeatsCommand, false},
    {CSeatsMappingDlg::PrintEmptySeatsCommand, false}, {CSeatsMappingDlg::PrintMapFullNamesCommand, true},
    {CSeatsMappingDlg::PrintMapLastNamesCommand, true}, {CSeatsMappingDlg::PrintAllSeatsCommand, true},
    {CSeatsMappingDlg::PrintMapNumbersCommand, true}};

// GoogleTest wants names that are unique and made of letters, digits and underscores; the
// command's number with the language gives one for each pair.
std::string legibleCaseName(const testing::TestParamInfo<LegibleCase>& info)
{
    return std::to_string(info.param.command) + (info.param.hebrew ? "Hebrew" : "English");
}

// Stands below the array, since ValuesIn reads it while the file's globals are being set up, from
// top to bottom.
INSTANTIATE_TEST_SUITE_P(Printouts, SeatPrintoutsLegibly, testing::ValuesIn(kLegibleCases), legibleCaseName);

} // namespace
