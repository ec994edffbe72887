/*
 * Exercises the rich text box through its public calls: formatting a selection, writing and
 * reading RTF, and painting onto a device context. The commands act on the current selection, so a
 * typical test sets plain text, selects a stretch with one of the select helpers, runs a command
 * and reads the format back. describe turns a whole box into text, which lets a document be
 * compared before and after a trip through RTF. The drawing tests paint into white images or a
 * PDF, then look at the pixels or at the character position where drawing stopped. Sample RTF is
 * read from the source tree, and one test needs the program pdfimages.
 */
#include "MetafileSamples.h"
#include "TestSupport.h"

#include "core/RegisteredMessages.h"
#include "platform/CDC.h"
#include "ui/CRichTextBox.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace {

// Both ends are document positions. Equal values leave a bare caret, which is how describe picks a
// paragraph without selecting text in it.
void select(CRichTextBox& box, int from, int to)
{
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    // textCursor() hands out a copy, so the moved cursor has to be set back before the box sees
    // the new selection.
    box.setTextCursor(cursor);
}

// Selects the first occurrence of the text.
void select(CRichTextBox& box, const QString& text)
{
    // The plain text has one character per document position, with a paragraph end as '\n', so an
    // index into it serves as a cursor position. Both count UTF-16 units, so Hebrew needs no
    // conversion. A failed ASSERT leaves just this helper: the calling test carries on with its
    // former selection.
    const int at = box.toPlainText().indexOf(text);
    ASSERT_GE(at, 0) << text.toStdString();
    select(box, at, at + int(text.size()));
}

// What a reader sees of the box: per paragraph its direction, alignment and
// bullet (as the box answers them), then its runs with the effective font,
// size, emphasis and colours.
QString describe(CRichTextBox& box)
{
    QStringList lines;
    const QTextDocument* document = box.document();
    const QFont defaultFont = document->defaultFont();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // The box answers paragraph formats for its current selection, so the caret visits each
        // paragraph in turn. The caller's selection is lost and the caret ends in the last
        // paragraph.
        select(box, block.position(), block.position());
        PARAFORMAT2 para;
        box.GetParaFormat(para);
        // A right-aligned, right-to-left paragraph without a bullet reads "[rtl a2 n0]", and a
        // bulleted one ends in "n1]". The round trip test searches for these exact forms, so a
        // change here must be made there too.
        QString line = QString("[%1 a%2 n%3]")
                           .arg(para.wEffects & PFE_RTLPARA ? "rtl" : "ltr")
                           .arg(para.wAlignment)
                           .arg(para.wNumbering);
        // An empty paragraph has no fragments and yields just its bracketed part.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // A run without a family or size of its own is described with the document's default
            // font. Text that inherits the default and text that names the same font therefore
            // compare equal, which matters after RTF has spelled the font out.
            const QStringList families = f.fontFamilies().toStringList();
            line += QString(" \"%1\"(%2 %3pt%4%5%6 fg=%7 bg=%8)")
                        .arg(it.fragment().text())
                        .arg(families.isEmpty() ? defaultFont.family() : families.first())
                        .arg(f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : defaultFont.pointSizeF())
                        .arg(f.fontWeight() >= QFont::Bold ? " b" : "")
                        .arg(f.fontItalic() ? " i" : "")
                        .arg(f.fontUnderline() ? " u" : "")
                        .arg(f.foreground().style() == Qt::NoBrush ? "auto" : f.foreground().color().name())
                        .arg(f.background().style() == Qt::NoBrush ? "none" : f.background().color().name());
        }
        lines << line;
    }
    return lines.join('\n');
}

QString fixture(const char* name)
{
    // Latin-1 maps each byte to one character, so the RTF arrives unchanged whatever code page its
    // escapes refer to. A file that does not open gives an empty string here, and it is left to
    // the calling test to notice.
    QFile file(QStringLiteral(VELMORA_SOURCE_DIR "/tests/rtf/fixtures/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// Demands the mask bit as well as the effect bit, so a partly bold stretch counts as not bold. The
// call also moves the box's selection to the text it looked up.
bool isBold(CRichTextBox& box, const QString& text)
{
    select(box, text);
    CHARFORMAT2 format;
    box.GetSelectionCharFormat(format);
    return (format.dwMask & CFM_BOLD) && (format.dwEffects & CFE_BOLD);
}

TEST(CRichTextBox, BoldOnPartlyBoldSelectionSetsAllThenClearsAll)
{
    CRichTextBox box;
    box.setPlainText("plain bold");
    // "bold" stands at positions 6 to 10 of the ten characters, so the later selection from 0 to
    // 10 mixes regular and bold text.
    select(box, "bold");
    box.ToggleCharEffect(CFM_BOLD, CFE_BOLD);
    select(box, 0, 10);
    CHARFORMAT2 mixed;
    box.GetSelectionCharFormat(mixed);
    EXPECT_FALSE(mixed.dwMask & CFM_BOLD) << "a partly bold selection has no single value";

    box.ToggleCharEffect(CFM_BOLD, CFE_BOLD);
    EXPECT_TRUE(isBold(box, "plain bold"));
    // isBold has moved the selection by itself. Selecting again keeps this step independent of
    // that side effect, and the second toggle now meets text that is bold throughout, so it
    // clears.
    select(box, 0, 10);
    box.ToggleCharEffect(CFM_BOLD, CFE_BOLD);
    EXPECT_FALSE(isBold(box, "plain"));
    EXPECT_FALSE(isBold(box, "bold"));
}

TEST(CRichTextBox, FormattingIsUndoable)
{
    CRichTextBox box;
    box.setPlainText("word");
    select(box, "word");
    box.ToggleCharEffect(CFM_ITALIC, CFE_ITALIC);
    ASSERT_TRUE(box.CanUndo());
    box.Undo();
    // The selection is set afresh, so the check reads the word itself wherever undoing left the
    // cursor.
    select(box, "word");
    CHARFORMAT2 format;
    box.GetSelectionCharFormat(format);
    EXPECT_FALSE(format.dwEffects & CFE_ITALIC);
}

TEST(CRichTextBox, ColoursFontAndSize)
{
    CRichTextBox box;
    box.setPlainText("one two");
    select(box, "one");
    box.SetTextColor(RGB(255, 0, 0));
    box.SetBackColor(RGB(255, 255, 0));
    box.SetFontName("DejaVu Serif");
    // Sizes are in twips, twenty to a point, the unit of yHeight: 280 is 14 points.
    box.SetFontSize(280);
    CHARFORMAT2 format;
    box.GetSelectionCharFormat(format);
    EXPECT_EQ(format.crTextColor, RGB(255, 0, 0));
    EXPECT_EQ(format.crBackColor, RGB(255, 255, 0));
    EXPECT_EQ(format.szFaceName, "DejaVu Serif");
    EXPECT_EQ(format.yHeight, 280);
    // Setting an explicit colour has to drop the automatic flag, otherwise a reader of the format
    // would ignore crTextColor.
    EXPECT_FALSE(format.dwEffects & CFE_AUTOCOLOR);

    box.SetAutoTextColor();
    box.SetAutoBackColor();
    box.GetSelectionCharFormat(format);
    EXPECT_TRUE(format.dwEffects & CFE_AUTOCOLOR);
    EXPECT_TRUE(format.dwEffects & CFE_AUTOBACKCOLOR);
    EXPECT_EQ(format.szFaceName, "DejaVu Serif") << "the automatic colours leave the rest of the format";
}

// The x at which the paragraph's text starts.
double textStart(const QTextBlock& block) { return block.layout()->position().x() + block.layout()->lineAt(0).x(); }

TEST(CRichTextBox, BulletsIndentPlainParagraphsAndKeepExistingIndents)
{
    CRichTextBox box;
    box.resize(400, 300);
    box.setPlainText("plain\nindented");
    QTextCursor cursor(box.document()->findBlockByNumber(1));
    QTextBlockFormat indent;
    indent.setLeftMargin(30);
    // Merging touches the left margin alone and leaves the paragraph's other properties as they
    // were.
    cursor.mergeBlockFormat(indent);
    // textStart reads the first line of the block's layout, so the document is laid out before
    // measuring, and once more after the bullets have changed the margins.
    box.document()->adjustSize();

    // These block handles stay valid while formats change, so the same two serve for the
    // measurements before and after.
    const QTextBlock plain = box.document()->findBlockByNumber(0);
    const QTextBlock indented = box.document()->findBlockByNumber(1);
    const double plainBefore = textStart(plain);
    const double indentedBefore = textStart(indented);

    select(box, "plain");
    box.ToggleBullets();
    select(box, "indented");
    box.ToggleBullets();
    box.document()->adjustSize();
    ASSERT_TRUE(plain.textList());
    ASSERT_TRUE(indented.textList());
    // The constant is in twips, 1440 to the inch, and the layout is in pixels at 96 to the inch:
    // 360 twips would be 24 pixels. Half a pixel is allowed for rounding.
    EXPECT_NEAR(textStart(plain) - plainBefore, CRichTextBox::kBulletIndent * 96.0 / 1440.0, 0.5);
    // This paragraph already had a margin of 30, so the bullet has to fit into it and the text
    // must not move.
    EXPECT_NEAR(textStart(indented), indentedBefore, 0.5);

    PARAFORMAT2 para;
    select(box, "plain");
    box.GetParaFormat(para);
    EXPECT_EQ(para.wNumbering, PFN_BULLET);
    box.ToggleBullets();
    EXPECT_FALSE(box.document()->findBlockByNumber(0).textList()) << "a second press removes the bullet";
}

TEST(CRichTextBox, AlignmentAndRightToLeftParagraphs)
{
    CRichTextBox box;
    box.setPlainText(QString::fromUtf8("שלום\nhello"));
    // One selected character is enough: direction and alignment apply to the whole paragraph that
    // holds it.
    select(box, 0, 1);
    box.SetRtlParagraph(true);
    box.SetAlignment(PFA_CENTER);
    PARAFORMAT2 para;
    box.GetParaFormat(para);
    EXPECT_EQ(para.wEffects & PFE_RTLPARA, PFE_RTLPARA);
    EXPECT_EQ(para.wAlignment, PFA_CENTER);
    // Qt by itself takes AlignLeft as the leading edge, which is the right one in such a
    // paragraph, unless AlignAbsolute is added. The box has to keep the physical meaning in both
    // setting and answering.
    box.SetAlignment(PFA_LEFT);
    box.GetParaFormat(para);
    EXPECT_EQ(para.wAlignment, PFA_LEFT) << "left stays the left edge in a right-to-left paragraph";
    select(box, "hello");
    box.GetParaFormat(para);
    // The second paragraph was outside the selection and must still run left to right.
    EXPECT_EQ(para.wEffects & PFE_RTLPARA, 0);
}

// Stands in as the box's parent and counts the update messages it receives. Each event is offered
// to dispatchMessage first, which can lead to OnWindowMessage. What is not handled there goes on
// to QWidget, so ordinary widget events keep working.
class UpdateUiCounter : public QWidget, public MessageTarget {
public:
    int count = 0;

protected:
    bool event(QEvent* e) override { return dispatchMessage(e) || QWidget::event(e); }
    bool OnWindowMessage(UINT message, WPARAM, LPARAM, LRESULT&) override
    {
        if (message != WM_RICHTEXTBOX_UPDATE_UI)
            return false;
        ++count;
        return true;
    }
};

TEST(CRichTextBox, TellsItsParentAfterFormattingAndSelectionChanges)
{
    UpdateUiCounter parent;
    // The parent owns the box and deletes it when the test ends, so the box must not be deleted
    // here or live on the stack after being handed over.
    auto* box = new CRichTextBox(&parent);
    box->setPlainText("some text");
    select(*box, "some");
    // Notices may still be queued, so the event loop runs before the count is read. The same is
    // done after each command below.
    QCoreApplication::processEvents();
    EXPECT_GT(parent.count, 0) << "a selection change";

    // The first four commands are expected to notify the parent, the colour and font ones are not.
    // Someone who changes which commands notify has to change the last column.
    const struct {
        const char* name;
        std::function<void()> command;
        bool posts;
    } commands[] = {
        {"ToggleCharEffect", [&] { box->ToggleCharEffect(CFM_BOLD, CFE_BOLD); }, true},
        {"SetAlignment", [&] { box->SetAlignment(PFA_RIGHT); }, true},
        {"ToggleBullets", [&] { box->ToggleBullets(); }, true},
        {"SetRtlParagraph", [&] { box->SetRtlParagraph(true); }, true},
        {"SetTextColor", [&] { box->SetTextColor(RGB(1, 2, 3)); }, false},
        {"SetBackColor", [&] { box->SetBackColor(RGB(1, 2, 3)); }, false},
        {"SetFontName", [&] { box->SetFontName("DejaVu Sans"); }, false},
        {"SetFontSize", [&] { box->SetFontSize(200); }, false},
    };
    for (const auto& c : commands) {
        // Starting from zero ties the count to this one command. The formatting itself is not
        // reset, so the commands build on one another over the same selected word.
        parent.count = 0;
        c.command();
        QCoreApplication::processEvents();
        EXPECT_EQ(parent.count > 0, c.posts) << c.name;
    }
}

TEST(CRichTextBox, TextOutsideTheAnsiCodePageSurvivesRtf)
{
    CRichTextBox box;
    // The sample mixes Hebrew, the euro sign, Chinese, an emoji that takes two UTF-16 units, and
    // the backslash and braces that RTF uses as its own syntax and must therefore be escaped.
    const QString text = QString::fromUtf8("שלום € 中文 😀 café \\ {x}");
    box.setPlainText(text);
    const QString rtf = box.GetRtf();
    for (QChar c : rtf)
        ASSERT_LT(c.unicode(), 0x80) << "RTF carries every other character as an escape";
    CRichTextBox again;
    ASSERT_TRUE(again.SetRtf(rtf));
    EXPECT_EQ(again.toPlainText(), text);
}

TEST(CRichTextBox, RoundTripKeepsTheDocument)
{
    CRichTextBox box;
    box.setPlainText(QString::fromUtf8("Hello bold italic under red marked big\n"
                                       "שלום עולם and English\n"
                                       "First\nSecond\nEnd"));
    // Each text is looked up by its first occurrence, so a word added to the sample must not
    // contain an earlier match. "First\nSecond" spans two paragraphs and gives both a bullet with
    // one toggle.
    const struct {
        const char* text;
        std::function<void()> format;
    } steps[] = {
        {"bold", [&] { box.ToggleCharEffect(CFM_BOLD, CFE_BOLD); }},
        {"italic", [&] { box.ToggleCharEffect(CFM_ITALIC, CFE_ITALIC); }},
        {"under", [&] { box.ToggleCharEffect(CFM_UNDERLINE, CFE_UNDERLINE); }},
        {"red", [&] { box.SetTextColor(RGB(200, 0, 0)); }},
        {"marked", [&] { box.SetBackColor(RGB(255, 255, 0)); }},
        {"big",
            [&] {
                // 360 twips are 18 points. Size and family are set together, so this run differs
                // from its neighbours in both.
                box.SetFontSize(360);
                box.SetFontName("DejaVu Serif");
            }},
        {"עולם", [&] { box.ToggleCharEffect(CFM_BOLD, CFE_BOLD); }},
        {"שלום",
            [&] {
                box.SetRtlParagraph(true);
                box.SetAlignment(PFA_RIGHT);
            }},
        {"First\nSecond", [&] { box.ToggleBullets(); }},
        {"End", [&] { box.SetAlignment(PFA_CENTER); }},
    };
    for (const auto& step : steps) {
        select(box, QString::fromUtf8(step.text));
        step.format();
    }
    const QString before = describe(box);
    // Without these two checks a box that ignored the commands would pass, since two unformatted
    // documents also describe alike.
    ASSERT_TRUE(before.contains("[rtl a2 n0]")) << before.toStdString();
    ASSERT_TRUE(before.contains("n1]")) << before.toStdString();

    const QString rtf = box.GetRtf();
    CRichTextBox again;
    ASSERT_TRUE(again.SetRtf(rtf)) << rtf.toStdString();
    EXPECT_EQ(describe(again), before);
    // Comparing the second writing with the first catches differences that describe does not show.
    EXPECT_EQ(again.GetRtf(), rtf) << "writing what was read gives the same RTF";
}

TEST(CRichTextBox, LoadsRtfOfTheWindowsEditor)
{
    CRichTextBox box;
    ASSERT_TRUE(box.SetRtf(fixture("richedit-hebrew.rtf")));
    const QTextDocument* document = box.document();
    EXPECT_TRUE(box.toPlainText().startsWith(QString::fromUtf8("שלום ")));
    EXPECT_TRUE(isBold(box, QString::fromUtf8("עליךם")));
    select(box, "red");
    CHARFORMAT2 format;
    box.GetSelectionCharFormat(format);
    EXPECT_EQ(format.crTextColor, RGB(255, 0, 0));
    EXPECT_EQ(format.szFaceName, "Calibri");
    // 220 twips are 11 points.
    EXPECT_EQ(format.yHeight, 220);

    const QTextBlock first = document->findBlockByNumber(0);
    EXPECT_EQ(first.blockFormat().layoutDirection(), Qt::RightToLeft);
    const QTextBlock item1 = document->findBlockByNumber(2);
    const QTextBlock item2 = document->findBlockByNumber(3);
    EXPECT_EQ(item1.text(), "First item");
    ASSERT_TRUE(item1.textList());
    // Pointer equality shows that both paragraphs belong to one QTextList, not to two lists that
    // merely look alike.
    EXPECT_EQ(item1.textList(), item2.textList()) << "consecutive bullets form one list";
    EXPECT_EQ(item1.textList()->format().style(), QTextListFormat::ListDisc);
    EXPECT_FALSE(document->findBlockByNumber(4).textList());
}

TEST(CRichTextBox, LoadsPicturesOfTheWindowsEditor)
{
    CRichTextBox box;
    ASSERT_TRUE(box.SetRtf(fixture("richedit-picture.rtf")));
    std::vector<QSize> sizes;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // Pictures sit among the text as fragments of their own with an image format. Its name
            // is the key under which the document holds the pixels as a resource.
            if (!it.fragment().charFormat().isImageFormat())
                continue;
            const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
            const QImage picture
                = box.document()->resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
            sizes.push_back(picture.size());
        }
    }
    EXPECT_EQ(sizes, (std::vector<QSize> {QSize(4, 3), QSize(2, 2)}))
        << "the PNG alone, not its metafile twin, and the bitmap";
    EXPECT_TRUE(box.toPlainText().contains(QString::fromUtf8("מודעה")));
    EXPECT_TRUE(box.toPlainText().contains("Before"));

    // Pictures are written back as PNG and read again.
    CRichTextBox again;
    ASSERT_TRUE(again.SetRtf(box.GetRtf()));
    // This compares the plain text of both boxes. The pixels of the rewritten pictures are not
    // examined.
    EXPECT_EQ(again.toPlainText(), box.toPlainText());
}

TEST(CRichTextBox, ShowsAndPrintsMetafilePicturesAtTheirSize)
{
    CRichTextBox box;
    box.resize(400, 400);
    ASSERT_TRUE(box.SetRtf(metafile_samples::richTextWithPictures()));
    box.show();
    // A fixed pixel format lets the band search compare plain RGB values on whatever screen the
    // test runs.
    const QImage screen = box.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const std::vector<QRect> bands = metafile_samples::drawnBands(screen);
    ASSERT_EQ(bands.size(), 2u) << "the WMF and the EMF";
    // At 96 pixels to the inch these are 1 by 0.5 and 1.5 by 0.75 inches, the same sizes the PDF
    // is checked for further down.
    EXPECT_NEAR(bands[0].width(), 96, 1);
    EXPECT_NEAR(bands[0].height(), 48, 1);
    EXPECT_NEAR(bands[1].width(), 144, 1);
    EXPECT_NEAR(bands[1].height(), 72, 1);

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("pictures.pdf"));
    {
        // The inner block ends the context first and the writer after it. The PDF is complete on
        // disk only then, so pdfimages must not start earlier.
        QPdfWriter pdf(file);
        pdf.setResolution(300);
        CDC dc(&pdf);
        box.DrawToDC(&dc, QRect(0, 0, 2000, 3000));
    }
    // pdfimages lists each picture's pixels and their density.
    QProcess list;
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
    ASSERT_TRUE(list.waitForFinished(30000));
    std::vector<QSizeF> inches;
    for (const QString& line : QString::fromUtf8(list.readAllStandardOutput()).split('\n')) {
        // Fields 3 and 4 hold the width and height in pixels, 12 and 13 the density across and
        // down. A picture 300 pixels wide at 300 per inch gives 1.0 inch. Testing field 2 for
        // "image" drops the heading, the rule under it and separately listed masks.
        const QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (fields.size() >= 14 && fields[2] == QLatin1String("image"))
            inches.emplace_back(fields[3].toDouble() / fields[12].toDouble(), fields[4].toDouble() / fields[13].toDouble());
    }
    ASSERT_EQ(inches.size(), 3u) << "the WMF, the EMF and the empty frame";
    // The third size belongs to the frame without a picture, which is counted in the PDF but is
    // not among the two bands seen on screen.
    const QSizeF expected[] = {{1.0, 0.5}, {1.5, 0.75}, {1.0, 1.0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(inches[i].width(), expected[i].width(), 0.02) << "picture " << i;
        EXPECT_NEAR(inches[i].height(), expected[i].height(), 0.02) << "picture " << i;
    }
}

TEST(CRichTextBox, RefusesTextThatIsNotRtfAndKeepsItsContent)
{
    CRichTextBox box;
    box.setPlainText("kept");
    // The three refusals differ: text with no RTF header, a group that is not closed, and a
    // version other than 1. The content is compared after all of them, so no attempt may clear the
    // box before it has failed.
    EXPECT_FALSE(box.SetRtf("plain words"));
    EXPECT_FALSE(box.SetRtf(R"({\rtf1 unclosed)"));
    EXPECT_FALSE(box.SetRtf(R"({\rtf2 x})"));
    EXPECT_EQ(box.toPlainText(), "kept");
}

TEST(CRichTextBox, DrawsPageByPageAnsweringTheFirstCharacterThatDidNotFit)
{
    CRichTextBox box;
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QString("Line number %1 of the letter").arg(i);
    box.setPlainText(lines.join('\n'));
    // characterCount includes the final paragraph end, which is not part of the text, so one is
    // taken off.
    const int length = box.document()->characterCount() - 1;

    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc(&image);
    const QRect rect(10, 10, 380, 100);
    const int first = box.DrawToDC(&dc, rect);
    EXPECT_GT(first, 0);
    EXPECT_LT(first, length);
    // The answer must be the start of a paragraph. That equals the start of a line here because
    // each sentence is short enough not to wrap.
    EXPECT_EQ(box.document()->findBlock(first).position(), first) << "whole lines only";

    // The page drawn above is number one, and the loop adds one for each further page. Each answer
    // is the starting position of the next call until the end of the text is reached.
    int pages = 1;
    for (int next = first; next < length; ++pages) {
        const int after = box.DrawToDC(&dc, rect, next);
        ASSERT_GT(after, next) << "every page moves on";
        next = after;
    }
    EXPECT_GT(pages, 2);

    // With no context or no area nothing can fit, so the answer is the starting position, 0.
    EXPECT_EQ(box.DrawToDC(nullptr, rect), 0);
    EXPECT_EQ(box.DrawToDC(&dc, QRect()), 0);
    EXPECT_EQ(box.DrawToDCScaled(&dc, rect, 1.0, 1.0), first);
}

TEST(CRichTextBox, AMeasureOnlyContextLaysOutThePageAsDrawingDoesAndTellsWhereTheLinesEnd)
{
    CRichTextBox box;
    box.setPlainText("First line\nSecond line\nThird line");
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC painted(&image);
    CDC measured(&image, CDC::Mode::MeasureOnly);
    // The rectangle 200 high takes all three lines, the one 30 high does not, so both a finished
    // and a cut page are compared.
    for (const QRect rect : {QRect(10, 20, 380, 200), QRect(10, 20, 380, 30)}) {
        // Both start at -1, a value above the rectangle, so a call that failed to fill them in
        // would be caught by the check against rect.top().
        int paintedBottom = -1;
        int measuredBottom = -1;
        const int paintedNext = box.DrawToDC(&painted, rect, 0, &paintedBottom);
        EXPECT_EQ(box.DrawToDC(&measured, rect, 0, &measuredBottom), paintedNext);
        EXPECT_EQ(measuredBottom, paintedBottom);
        EXPECT_GT(paintedBottom, rect.top());
        // QRect::bottom() is the last row inside, so one is added to get the edge below it: for
        // top 20 and height 200 that is 220.
        EXPECT_LE(paintedBottom, rect.bottom() + 1);
        EXPECT_EQ(paintedNext == box.TextLength(), rect.height() == 200) << "only the low page cuts the text";
    }
    const QImage before = image.copy();
    box.DrawToDC(&measured, QRect(10, 20, 380, 200));
    EXPECT_EQ(image, before) << "measuring draws nothing";
}

TEST(CRichTextBox, APageLowerThanALineStillMovesOn)
{
    CRichTextBox box;
    box.setPlainText("First line\nSecond line\nThird line");
    const int length = box.document()->characterCount() - 1;
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc(&image);
    // Three rows are too low for a line of text. Each call still has to consume one line, or a
    // printing loop would not end, which makes three pages for three lines.
    const QRect rect(10, 10, 380, 3);
    int pages = 0;
    // The limit of ten pages ends the loop even if the answers advance too slowly.
    for (int next = 0; next < length && pages < 10; ++pages) {
        const int after = box.DrawToDC(&dc, rect, next);
        ASSERT_GT(after, next) << "every page moves on";
        next = after;
    }
    EXPECT_EQ(3, pages);
    // The lines are taller than the rectangle, so this shows that they are clipped to rows 10 to
    // 12 and do not spill over.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!rect.contains(x, y))
                ASSERT_EQ(qRgb(255, 255, 255), image.pixel(x, y)) << x << "," << y;
        }
    }
}

TEST(CRichTextBox, DrawsTextInsideTheRectangleOnly)
{
    CRichTextBox box;
    box.setPlainText("Some words to draw");
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CDC dc(&image);
        box.DrawToDC(&dc, QRect(50, 50, 200, 100));
    }
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 255, 255))
                continue;
            (QRect(50, 50, 200, 100).contains(x, y) ? inside : outside)++;
        }
    }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

} // namespace

namespace {

// The bounding box of the pixels that are not white.
QRect inkOf(const QImage& image)
{
    // A null rectangle joined with a pixel becomes that pixel, so no special first case is needed.
    // A wholly white image gives an empty result.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

TEST(CRichTextBox, ScaledDrawingMapsTheRectangleThroughTheScales)
{
    CRichTextBox box;
    box.setPlainText("Scaled words in two lines of text for the display");
    // Scaled by two, position and size both double: (10, 10, 150, 60) becomes (20, 20, 300, 120),
    // the area checked below.
    const QRect rect(10, 10, 150, 60);

    QImage plain(400, 300, QImage::Format_RGB32);
    plain.fill(Qt::white);
    int plainNext;
    {
        CDC dc(&plain);
        plainNext = box.DrawToDC(&dc, rect);
    }
    QImage scaled(400, 300, QImage::Format_RGB32);
    scaled.fill(Qt::white);
    int scaledNext;
    {
        CDC dc(&scaled);
        scaledNext = box.DrawToDCScaled(&dc, rect, 2.0, 2.0);
    }
    EXPECT_EQ(scaledNext, plainNext) << "the layout is the same, only larger";
    const QRect plainInk = inkOf(plain);
    const QRect scaledInk = inkOf(scaled);
    ASSERT_FALSE(plainInk.isEmpty());
    EXPECT_TRUE(rect.contains(plainInk));
    EXPECT_TRUE(QRect(20, 20, 300, 120).contains(scaledInk));
    // The ink should come out about twice as wide. Asking for more than one and a half times
    // leaves room for glyphs that do not scale exactly: ink 100 wide must exceed 150.
    EXPECT_GT(scaledInk.width(), plainInk.width() * 3 / 2);
}

} // namespace
