// The seat labels dialog: its labels printed through the preview and read
// back from the PDF, the frames only on screen, the font taken from the
// dialog at each preview and the settings kept only on OK.
#include "AppFixture.h"
#include "ClippedText.h"
#include "PdfText.h"
#include "PrintedWords.h"

#include "platform/CDC.h"
#include "seating/CSeatsLabelsDlg.h"
#include "seating/CSeatsMappingDlg.h"
#include "seating/CSeatsMappingWnd.h"
#include "platform/widgets/CColourPicker.h"
#include "platform/widgets/CFontPreviewCombo.h"
#include "ui/CMenuBarST.h"
#include "ui/CPrintInfo.h"
#include "ui/CPrintPreviewDlg.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

namespace {

// Takes seats from the hall of a mapping editor through the labels dialog and its print preview to
// a PDF, whose text, fonts and page count are then checked. A test fills the hall and the settings
// first, then opens the dialog, changes its controls and prints. The preview and the menu command
// hold the caller until their window closes, so whatever is to happen inside them is queued on a
// zero timer beforehand. The editor, the stored member 17 and the app's settings are shared by the
// steps of one test.
class SeatsLabelsDlgTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        execute("INSERT INTO members (id, fname, lname, deleted) VALUES (17, 'Sara', 'Levi', 0)");
        editor = std::make_unique<CSeatsMappingDlg>(nullptr, &app->database);
        editor->Create();
        // Stops the editor's timer 0, so it cannot fire while a test runs the event loop of a
        // window.
        editor->KillTimer(0);
    }
    void TearDown() override
    {
        // The editor was given the address of the app's database, so it goes before the base
        // fixture is torn down.
        editor.reset();
        AppFixture::TearDown();
    }
    void addSeat(int member, const QString& last, const QString& first)
    {
        // The tests pass 17 for the stored member, 0 for the guest and -1 for a seat with a free
        // name. An empty name is not written, so the seat keeps what NewSeatMapObject gave it.
        SeatMapObject seat = NewSeatMapObject(SeatMapObject::Seat, 0, 0);
        seat.memberId = member;
        if (!last.isEmpty())
            seat.name = last;
        if (!first.isEmpty())
            seat.firstName = first;
        editor->canvas()->hall().append(seat);
    }
    std::unique_ptr<CSeatsLabelsDlg> open()
    {
        // The editor is the parent, so the returned dialog must be destroyed before the editor is.
        auto dialog = std::make_unique<CSeatsLabelsDlg>(editor.get(), &app->database);
        dialog->Create();
        return dialog;
    }
    // Previews the labels and prints them from the preview into a PDF.
    QString print(CSeatsLabelsDlg& dialog)
    {
        // The counter gives every print its own file, labels-1.pdf, labels-2.pdf and so on, so a
        // test that prints in a loop never reads an earlier result.
        const QString pdf = dir.file(QStringLiteral("labels-%1.pdf").arg(++printed));
        // Queued before Preview is pressed, because that press returns only after the preview has
        // closed. The answer is set before ID_PRINT, which takes it in place of a print dialog.
        QTimer::singleShot(0, [&dialog, pdf] {
            CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
            dialog.printPreview()->pressButton(CPrintPreviewDlg::ID_PRINT);
        });
        dialog.pressButton(CSeatsLabelsDlg::Preview);
        return pdf;
    }
    // A page at ten dots a millimetre, drawn as the preview or as the printer gets it.
    QImage page(CSeatsLabelsDlg& dialog, bool preview)
    {
        // An A4 sheet, 210 by 297 mm, at ten dots a millimetre; 10000 dots a metre below is the
        // same scale.
        QImage image(2100, 2970, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setDotsPerMeterX(10000);
        image.setDotsPerMeterY(10000);
        CDC dc(&image);
        CPrintInfo info;
        info.m_bPreview = preview;
        info.m_rectDraw = QRect(0, 0, 2100, 2970);
        dialog.OnBeginPrinting(&dc, &info);
        // Set again so that the page is drawn on the full sheet, whatever OnBeginPrinting left in
        // the rectangle.
        info.m_rectDraw = QRect(0, 0, 2100, 2970);
        dialog.OnPrintPage(&dc, &info);
        return image;
    }
    std::unique_ptr<CSeatsMappingDlg> editor;
    testsupport::ScratchDir dir;
    int printed = 0;
};

TEST_F(SeatsLabelsDlgTest, TheMenuOpensTheDialogWithTheStoredSettings)
{
    EXPECT_FALSE(editor->menuBar()->GetMenu().GetMenuState(CSeatsMappingDlg::PrintLabelsCommand, MF_BYCOMMAND)
        & MF_GRAYED);
    // Changed before open(), since the dialog fills its controls from the settings. The label
    // width goes to edit 1507, name mode 2 to button 1307 and line mode 0 to button 1309; edits
    // 1506 and 1518 show the defaults.
    app->settings.SeatLabels_Label_W = 5.5f;
    app->settings.SeatLabels_NameMode = 2;
    app->settings.SeatLabels_LineMode = 0;
    app->settings.SeatLabels_FontFace = QStringLiteral("DejaVu Serif");
    auto dialog = open();
    EXPECT_EQ(QStringLiteral("5.5"), dialog->GetDlgItemText(1507));
    EXPECT_EQ(QStringLiteral("1"), dialog->GetDlgItemText(1506));
    EXPECT_EQ(QStringLiteral("0.3"), dialog->GetDlgItemText(1518));
    EXPECT_TRUE(dialog->IsDlgButtonChecked(1307));
    EXPECT_TRUE(dialog->IsDlgButtonChecked(1309));
    EXPECT_EQ(QStringLiteral("DejaVu Serif"), dialog->findChild<CFontPreviewCombo*>()->GetSelectedFontName());
}

TEST_F(SeatsLabelsDlgTest, FortyFiveLabelsPrintFortyOnTheFirstPageInHallOrder)
{
    // Numbers padded to two digits, Lb00 to Lb43, let the test tell the first and last label of a
    // page by name.
    for (int i = 0; i < 44; ++i)
        addSeat(-1, QStringLiteral("Lb%1").arg(i, 2, 10, QChar(u'0')), QString());
    // The ark is an object but not a seat. It stands in the hall before the last labelled seat and
    // must take up no label.
    SeatMapObject ark = NewSeatMapObject(SeatMapObject::NamedObject, 0, 0);
    ark.name = QStringLiteral("Ark");
    editor->canvas()->hall().append(ark);
    addSeat(0, QString(), QString()); // the guest member: no label
    // The 45th label. The seat has no name of its own, so Levi and Sara come from the members
    // table.
    addSeat(17, QString(), QString());
    auto dialog = open();
    const QString pdf = print(*dialog);
    ASSERT_EQ(2, pdfPageCount(pdf));
    const QString first = pdfPageText(pdf, 1);
    const QString second = pdfPageText(pdf, 2);
    EXPECT_EQ(40, first.count(QStringLiteral("Lb")));
    EXPECT_TRUE(first.contains(QStringLiteral("Lb00")) && first.contains(QStringLiteral("Lb39")));
    // Page two holds Lb40 to Lb43 and then member 17, five labels in all.
    EXPECT_EQ(4, second.count(QStringLiteral("Lb")));
    EXPECT_TRUE(second.contains(QStringLiteral("Levi")) && second.contains(QStringLiteral("Sara")));
    EXPECT_FALSE((first + second).contains(QStringLiteral("Ark")));
}

TEST_F(SeatsLabelsDlgTest, TheNameModesPrintAFreeFirstNameAlone)
{
    // This seat has no last name, so even the mode that prints last names alone has to fall back
    // on Ruth.
    addSeat(-1, QString(), QStringLiteral("Ruth"));
    addSeat(17, QString(), QString());
    struct Case {
        int nameButton;
        int lineButton;
        const char* levi;
    };
    // Button 1307 prints the last name, 1308 the first, 1306 the first and then the last. 1305
    // with 1310 puts the last name on a line above the first, hence the line break in its pattern.
    const Case cases[] = {{1307, 1309, "Levi"}, {1308, 1309, "Sara"}, {1306, 1309, "Sara\\s+Levi"},
        {1305, 1310, "Levi\\s*\\n[\\s\\S]*Sara"}};
    for (const Case& c : cases) {
        // A new dialog for each case starts from the stored settings, as no case presses OK.
        auto dialog = open();
        dialog->CheckDlgButton(c.nameButton, BST_CHECKED);
        dialog->CheckDlgButton(c.lineButton, BST_CHECKED);
        const QString text = pdfPageText(print(*dialog), 1);
        EXPECT_TRUE(text.contains(QStringLiteral("Ruth"))) << c.nameButton;
        EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8(c.levi)))) << c.nameButton << text.toStdString();
    }
}

// Labels of names of real length, in every way of writing the name, in both
// languages: every word whole, clear of the next label and large enough to read.
TEST_F(SeatsLabelsDlgTest, LongNamesPrintLegiblyOnEveryLabel)
{
    // English has to come first: the loop switches to Hebrew and nothing in it switches back.
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        // Without this the Hebrew pass would print the twelve English labels too.
        editor->canvas()->hall().clear();
        // Twelve equal labels give each one a neighbour, so a name too long for its label would
        // run into the next.
        for (int i = 0; i < 12; ++i)
            addSeat(-1, hebrew ? QStringLiteral("בן-יהודה מונטיפיורי") : QStringLiteral("Ben-Yehuda Montefiore"),
                hebrew ? QStringLiteral("אברהם יהושע") : QStringLiteral("Avraham Yehoshua"));
        // The first pair splits the name over two lines; the second sets it all on one, which is
        // the tighter fit in width.
        for (const auto& [nameButton, lineButton] : {std::pair {1305, 1310}, std::pair {1306, 1309}}) {
            auto dialog = open();
            dialog->CheckDlgButton(nameButton, BST_CHECKED);
            dialog->CheckDlgButton(lineButton, BST_CHECKED);
            EXPECT_TRUE(PrintsLegibly(readPdfWords(print(*dialog)))) << (hebrew ? "Hebrew " : "English ") << nameButton;
        }
    }
}

TEST_F(SeatsLabelsDlgTest, FramesShowInThePreviewOnly)
{
    addSeat(17, QString(), QString());
    auto dialog = open();
    // The sizes are taken from the edits when the preview opens.
    QTimer::singleShot(0, [&dialog] { dialog->printPreview()->pressButton(CPrintPreviewDlg::ID_CLOSE); });
    dialog->pressButton(CSeatsLabelsDlg::Preview);
    // The first label's top edge runs from 130 to 530 at 130; the name stands in its middle.
    auto darkOnTopEdge = [](const QImage& image) {
        // Counts the dark pixels among the 400 along the edge. More than 50 will do for the
        // preview, so the line need not be solid, while the printer's page must have none.
        int dark = 0;
        for (int x = 130; x < 530; ++x)
            dark += qGray(image.pixel(x, 130)) < 128;
        return dark;
    };
    EXPECT_GT(darkOnTopEdge(page(*dialog, true)), 50);
    EXPECT_EQ(0, darkOnTopEdge(page(*dialog, false)));
}

// Print > Print labels: OK of the window it opens keeps the settings, closes
// and prints nothing, and the window says so, whole, in both languages; the
// labels print as its note tells, from the preview.
TEST_F(SeatsLabelsDlgTest, OkOfTheWindowReachedByPrintKeepsTheSettingsAndSaysThatItDoesNotPrint)
{
    struct Case {
        bool hebrew;
        const char16_t* note;
    };
    const Case cases[] = {
        {false, u"OK keeps these settings. To print the labels, press \"Preview\" and print from there."},
        {true, u"\"אישור\" שומר את ההגדרות. להדפסת המדבקות יש ללחוץ על \"תצוגה לפני הדפסה\" ולהדפיס משם."},
    };
    addSeat(17, QString(), QString());
    addSeat(-1, QStringLiteral("Mizrahi"), QStringLiteral("Dan"));
    for (const Case& c : cases) {
        if (c.hebrew)
            useHebrew();
        // Without this the Hebrew pass would start with the bold that the English one kept, and
        // would prove nothing.
        app->settings.SeatLabels_FontBold = false;
        const QString language = c.hebrew ? QStringLiteral("Hebrew") : QStringLiteral("English");
        // What a print dialog would be answered, were OK to ask for one.
        const QString pdf = dir.file(language + QStringLiteral("-labels.pdf"));
        // Set once for both halves of the pass: OK must leave it unused, and the Print pressed in
        // the preview further down then takes it, so the same file must be absent first and
        // present later.
        CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
        QStringList shown;
        QStringList clipped;
        // Queued first, because dispatchCommand returns only after the window has closed.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CSeatsLabelsDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // Hidden labels are passed over, so the note counts only if the user can see it.
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                if (label->isVisible())
                    shown << label->text();
            // Looked for before OK is pressed, while the window is still on screen.
            clipped = FindClippedText(dialog);
            dialog->CheckDlgButton(CSeatsLabelsDlg::Bold, BST_CHECKED);
            dialog->pressButton(IDOK);
        });
        editor->dispatchCommand(CSeatsMappingDlg::PrintLabelsCommand);
        EXPECT_TRUE(shown.contains(QString::fromUtf16(c.note))) << shown.join('\n').toStdString();
        EXPECT_TRUE(clipped.isEmpty()) << clipped.join('\n').toStdString();
        EXPECT_EQ(nullptr, QApplication::activeModalWidget()) << "OK closes the window";
        EXPECT_TRUE(app->settings.SeatLabels_FontBold);
        // A file already there would make the page count at the end meaningless, so the test
        // stops.
        ASSERT_FALSE(QFileInfo::exists(pdf)) << "OK printed in " << language.toStdString();

        // The note's way: the preview, and its Print, with what OK kept.
        bool boldKept = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CSeatsLabelsDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // Read from a newly opened window, which shows that what OK kept is loaded again.
            boldKept = dialog->IsDlgButtonChecked(CSeatsLabelsDlg::Bold);
            // A second timer inside the first, since Preview in turn holds this function until it
            // closes. The pointer is captured by value because it is a local.
            QTimer::singleShot(0, [dialog] { dialog->printPreview()->pressButton(CPrintPreviewDlg::ID_PRINT); });
            dialog->pressButton(CSeatsLabelsDlg::Preview);
            // Closes the window so that the command returns; the labels are already printed by
            // then.
            dialog->pressButton(IDCANCEL);
        });
        editor->dispatchCommand(CSeatsMappingDlg::PrintLabelsCommand);
        EXPECT_TRUE(boldKept);
        ASSERT_EQ(1, pdfPageCount(pdf)) << language.toStdString();
        const QString printed = pdfPageText(pdf, 1);
        // Levi and Sara belong to the stored member, Mizrahi and Dan to the free seat.
        for (const char* name : {"Levi", "Sara", "Mizrahi", "Dan"})
            EXPECT_TRUE(printed.contains(QLatin1String(name))) << name << " in " << printed.toStdString();
    }
}

TEST_F(SeatsLabelsDlgTest, AFontChangedIsPrintedWithoutOkAndCancelKeepsTheSettings)
{
    addSeat(17, QString(), QString());
    auto dialog = open();
    // None of these three changes is stored, so the font found in the PDF can only have come from
    // the controls.
    dialog->findChild<CFontPreviewCombo*>()->SelectFontName(QStringLiteral("DejaVu Serif"));
    dialog->CheckDlgButton(CSeatsLabelsDlg::Bold, BST_CHECKED);
    dialog->SetDlgItemText(CSeatsLabelsDlg::FontSizeEdit, QStringLiteral("6"));
    EXPECT_TRUE(pdfFonts(print(*dialog)).contains(QStringLiteral("DejaVuSerif-Bold")));
    // Cancelled after printing, so the checks below also show that a preview does not write the
    // settings.
    dialog->pressButton(IDCANCEL);
    EXPECT_EQ(QStringLiteral("Tahoma"), app->settings.SeatLabels_FontFace);
    EXPECT_FALSE(app->settings.SeatLabels_FontBold);
    EXPECT_FLOAT_EQ(10.0f, app->settings.SeatLabels_FontSize);
}

TEST_F(SeatsLabelsDlgTest, OkStoresEveryValueAndAnUnlistedFaceAsTahoma)
{
    auto dialog = open();
    // Edit 1504 goes to SeatLabels_PageMargin_B and 1508 to SeatLabels_Label_H. Each value differs
    // from the others, so two fields mixed up would show.
    dialog->SetDlgItemText(1504, QStringLiteral("2.25"));
    dialog->SetDlgItemText(1508, QStringLiteral("3"));
    dialog->SetDlgItemText(CSeatsLabelsDlg::FontSizeEdit, QStringLiteral("12"));
    dialog->findChild<CColourPicker*>()->SetColour(RGB(200, 0, 10));
    dialog->CheckDlgButton(CSeatsLabelsDlg::Italic, BST_CHECKED);
    dialog->CheckDlgButton(1306, BST_CHECKED);
    dialog->CheckDlgButton(1309, BST_CHECKED);
    dialog->findChild<CFontPreviewCombo*>()->SelectFontName(QStringLiteral("No Such Face"));
    dialog->pressButton(IDOK);
    EXPECT_TRUE(dialog->isEnded());
    const Velmo2Settings& s = app->settings;
    EXPECT_FLOAT_EQ(2.25f, s.SeatLabels_PageMargin_B);
    EXPECT_FLOAT_EQ(3.0f, s.SeatLabels_Label_H);
    EXPECT_FLOAT_EQ(12.0f, s.SeatLabels_FontSize);
    EXPECT_EQ(RGB(200, 0, 10), s.SeatLabels_FontColor);
    EXPECT_TRUE(s.SeatLabels_FontItalic);
    // Button 1306 is stored as name mode 1 and 1309 as line mode 0, the same numbering by which
    // mode 2 checks 1307 when the dialog opens.
    EXPECT_EQ(1, s.SeatLabels_NameMode);
    EXPECT_EQ(0, s.SeatLabels_LineMode);
    EXPECT_EQ(QStringLiteral("Tahoma"), s.SeatLabels_FontFace);
}

// The default face is a Windows one: the box names it in the user's language
// as not installed, with the face drawn in its place, and OK keeps it.
TEST_F(SeatsLabelsDlgTest, AnUninstalledFaceIsNamedWithItsSubstitute)
{
    // Switched before the dialog is opened, so that its texts are made in Hebrew.
    useHebrew();
    auto dialog = open();
    auto* box = dialog->findChild<CFontPreviewCombo*>();
    // A combo box shows its placeholder only while nothing is selected, so the text checked next
    // depends on this.
    ASSERT_EQ(box->currentIndex(), -1) << "Tahoma is not installed here";
    EXPECT_EQ(box->placeholderText(), QStringLiteral("Tahoma (לא מותקן)"));
    // Only the start is compared, because the substitute's name that follows depends on the fonts
    // installed.
    EXPECT_TRUE(box->toolTip().startsWith(QStringLiteral("הגופן Tahoma אינו מותקן במחשב זה; הטקסט מוצג בגופן ")))
        << box->toolTip().toStdString();
    EXPECT_TRUE(box->isEnabled());
    dialog->pressButton(IDOK);
    EXPECT_EQ(app->settings.SeatLabels_FontFace, QStringLiteral("Tahoma"));
}

TEST_F(SeatsLabelsDlgTest, AZeroStepGivesOneBlankPage)
{
    addSeat(17, QString(), QString());
    auto dialog = open();
    // With the label width and these other two edits at 0, the next label would never move along
    // the row. Printing must still come to an end, with one page and no name on it.
    for (int edit : {1507, 1518, 1522})
        dialog->SetDlgItemText(edit, QStringLiteral("0"));
    const QString pdf = print(*dialog);
    EXPECT_EQ(1, pdfPageCount(pdf));
    EXPECT_FALSE(pdfPageText(pdf, 1).contains(QStringLiteral("Levi")));
}

} // namespace
