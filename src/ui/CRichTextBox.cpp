/*
 * Maps the rich-edit vocabulary of masks, effects and twips onto Qt's formats, which work in
 * points and document pixels. A command usually builds a format holding just the properties it
 * changes and merges it into the selection, so other formatting stays. The two toggles read the
 * selection's format through a cache, which cursor moves, commands and loading mark as stale.
 * Reading compares the runs or paragraphs with the first one and clears the mask bit of each value
 * that differs. Drawing lays out a copy of the document for the target device and answers where
 * the next page starts.
 */
#include "ui/CRichTextBox.h"

#include "core/RegisteredMessages.h"
#include "rtf/RtfTextDocumentBuilder.h"
#include "rtf/RtfWriter.h"
#include "platform/CDC.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <cmath>

namespace {

// A document's pixel is 1/96 inch; a twip 1/1440.
constexpr double kTwipsPerPixel = 1440.0 / 96.0;

// One document pixel is 15 twips, so the 720 twips of kBulletIndent are 48 pixels. Rounding to
// whole twips lets GetParaFormat compare paragraphs for equality.
int twipsOf(double pixels) { return qRound(pixels * kTwipsPerPixel); }
double pixelsOf(int twips) { return twips / kTwipsPerPixel; }

// Shows the wait cursor while a command applies.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

// Weights below QFont::Bold, a demi-bold for instance, do not count as bold. A missing brush means
// the automatic colour, which is the state clearCharProperty leaves behind.
DWORD effectsOf(const QTextCharFormat& format)
{
    DWORD effects = 0;
    if (format.fontWeight() >= QFont::Bold)
        effects |= CFE_BOLD;
    if (format.fontItalic())
        effects |= CFE_ITALIC;
    if (format.fontUnderline())
        effects |= CFE_UNDERLINE;
    if (format.fontStrikeOut())
        effects |= CFE_STRIKEOUT;
    if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        effects |= CFE_SUBSCRIPT;
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        effects |= CFE_SUPERSCRIPT;
    if (format.foreground().style() == Qt::NoBrush)
        effects |= CFE_AUTOCOLOR;
    if (format.background().style() == Qt::NoBrush)
        effects |= CFE_AUTOBACKCOLOR;
    return effects;
}

// Qt's plain left and right follow the paragraph's direction; the rich-edit
// alignments, like RTF's, are the edges as seen.
WORD alignmentOf(const QTextBlock& block)
{
    const Qt::Alignment alignment = block.blockFormat().alignment();
    const bool rightToLeft = block.textDirection() == Qt::RightToLeft;
    const bool absolute = alignment & Qt::AlignAbsolute;
    if (alignment & Qt::AlignHCenter)
        return PFA_CENTER;
    if (alignment & Qt::AlignJustify)
        return PFA_JUSTIFY;
    if (alignment & Qt::AlignRight)
        return rightToLeft && !absolute ? PFA_LEFT : PFA_RIGHT;
    if (alignment & Qt::AlignLeft)
        return rightToLeft && !absolute ? PFA_RIGHT : PFA_LEFT;
    return rightToLeft ? PFA_RIGHT : PFA_LEFT;
}

// AlignAbsolute pins left and right to the edge as seen, so alignmentOf reads back the value that
// was set whatever direction the paragraph has. Values without a case of their own, PFA_LEFT among
// them, become left.
Qt::Alignment qtAlignmentOf(WORD alignment)
{
    switch (alignment) {
    case PFA_RIGHT:
        return Qt::AlignRight | Qt::AlignAbsolute;
    case PFA_CENTER:
        return Qt::AlignHCenter;
    case PFA_JUSTIFY:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft | Qt::AlignAbsolute;
    }
}

// The blocks that the cursor's selection touches (the cursor's block without one).
template <typename Visit> void forEachSelectedBlock(const QTextCursor& cursor, Visit visit)
{
    const QTextDocument* document = cursor.document();
    QTextBlock block = document->findBlock(cursor.selectionStart());
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    // The block is visited before the end is tested, so a cursor without a selection still gets
    // its one block. A selection that ends at the very start of a paragraph includes that
    // paragraph.
    for (;; block = block.next()) {
        visit(block);
        if (!block.isValid() || block == last)
            break;
    }
}

// The parts of the selection's runs: where each begins and ends, and its format.
struct SelectedRun {
    int from;
    int to;
    QTextCharFormat format;
};

// Cuts each fragment to the selection. With fragments 0 to 5 and 5 to 10 and a selection from 3 to
// 8, the runs are 3 to 5 and 5 to 8. Paragraph separators belong to no fragment, so a selection of
// just a paragraph break gives an empty list.
std::vector<SelectedRun> selectedRuns(const QTextCursor& cursor)
{
    std::vector<SelectedRun> runs;
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    for (QTextBlock block = cursor.document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from < to)
                runs.push_back({from, to, fragment.charFormat()});
        }
    }
    return runs;
}

} // namespace

CRichTextBox::CRichTextBox(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
    document()->setIndentWidth(pixelsOf(kBulletIndent));
    // Both signals are needed: a plain cursor move changes the format at the cursor without
    // changing a selection.
    connect(this, &QTextEdit::selectionChanged, this, &CRichTextBox::onSelectionChanged);
    connect(this, &QTextEdit::cursorPositionChanged, this, &CRichTextBox::onSelectionChanged);
}

void CRichTextBox::onSelectionChanged()
{
    markStale();
    postUpdateUi();
}

void CRichTextBox::markStale()
{
    charStale_ = true;
    paraStale_ = true;
}

void CRichTextBox::postUpdateUi() { PostMessage(parentWidget(), WM_RICHTEXTBOX_UPDATE_UI, 0, 0); }

void CRichTextBox::refreshCharFormat()
{
    if (charStale_)
        GetSelectionCharFormat(charFormat_);
    charStale_ = false;
}

void CRichTextBox::refreshParaFormat()
{
    if (paraStale_)
        GetParaFormat(paraFormat_);
    paraStale_ = false;
}

// The merge changes just the properties present in the format, so a mixed selection keeps its
// other differences. The cache is marked stale here as well, because a format change need not move
// the cursor.
void CRichTextBox::applyCharFormat(const QTextCharFormat& format)
{
    WaitCursor wait;
    mergeCurrentCharFormat(format);
    markStale();
}

void CRichTextBox::applyBlockFormat(const QTextBlockFormat& format)
{
    WaitCursor wait;
    QTextCursor cursor = textCursor();
    cursor.mergeBlockFormat(format);
    markStale();
}

void CRichTextBox::ToggleCharEffect(DWORD mask, DWORD effect)
{
    // The decision rests on the cached format, so it must be fresh. A wholly bold selection has
    // the mask bit set, and 1 ^ 1 = 0 gives normal weight; a partly bold one lacks the mask bit,
    // and the OR gives bold throughout.
    refreshCharFormat();
    // A selection with one value toggles it; a mixed one gets it set.
    const DWORD effects
        = (charFormat_.dwMask & mask) == mask ? charFormat_.dwEffects ^ effect : charFormat_.dwEffects | effect;
    QTextCharFormat format;
    if (mask & CFM_BOLD)
        format.setFontWeight(effects & CFE_BOLD ? QFont::Bold : QFont::Normal);
    if (mask & CFM_ITALIC)
        format.setFontItalic(effects & CFE_ITALIC);
    if (mask & CFM_UNDERLINE)
        format.setFontUnderline(effects & CFE_UNDERLINE);
    if (mask & CFM_STRIKEOUT)
        format.setFontStrikeOut(effects & CFE_STRIKEOUT);
    // CFM_SUBSCRIPT and CFM_SUPERSCRIPT are the same two-bit value, so this branch serves both
    // effects; Qt keeps them as one vertical alignment.
    if (mask & CFM_SUBSCRIPT) {
        format.setVerticalAlignment(effects & CFE_SUPERSCRIPT ? QTextCharFormat::AlignSuperScript
                : effects & CFE_SUBSCRIPT                     ? QTextCharFormat::AlignSubScript
                                                              : QTextCharFormat::AlignNormal);
    }
    applyCharFormat(format);
    postUpdateUi();
}

void CRichTextBox::SetTextColor(COLORREF color)
{
    QTextCharFormat format;
    format.setForeground(qColorFrom(color));
    applyCharFormat(format);
}

void CRichTextBox::SetBackColor(COLORREF color)
{
    QTextCharFormat format;
    format.setBackground(qColorFrom(color));
    applyCharFormat(format);
}

void CRichTextBox::SetAutoTextColor() { clearCharProperty(QTextFormat::ForegroundBrush); }

void CRichTextBox::SetAutoBackColor() { clearCharProperty(QTextFormat::BackgroundBrush); }

// Merging cannot remove a property, so each run of the selection is set again
// without it (or the typing format, without a selection).
void CRichTextBox::clearCharProperty(int property)
{
    WaitCursor wait;
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        QTextCharFormat format = cursor.charFormat();
        format.clearProperty(property);
        setCurrentCharFormat(format);
        markStale();
        return;
    }
    // The runs are collected before anything is edited, because changing formats can split or join
    // the fragments being walked. Formatting leaves the text length alone, so the stored positions
    // stay right. The edit block then makes the whole change one undo step.
    std::vector<SelectedRun> runs = selectedRuns(cursor);
    cursor.beginEditBlock();
    for (SelectedRun& run : runs) {
        QTextCursor range(document());
        range.setPosition(run.from);
        range.setPosition(run.to, QTextCursor::KeepAnchor);
        run.format.clearProperty(property);
        range.setCharFormat(run.format);
    }
    cursor.endEditBlock();
    markStale();
}

void CRichTextBox::SetFontName(const QString& faceName)
{
    QTextCharFormat format;
    format.setFontFamilies({faceName});
    applyCharFormat(format);
}

void CRichTextBox::SetFontSize(int twips)
{
    QTextCharFormat format;
    // A point is 20 twips: 230 twips become 11.5 points.
    format.setFontPointSize(twips / 20.0);
    applyCharFormat(format);
}

void CRichTextBox::SetAlignment(WORD alignment)
{
    QTextBlockFormat format;
    format.setAlignment(qtAlignmentOf(alignment));
    applyBlockFormat(format);
    postUpdateUi();
}

void CRichTextBox::ToggleBullets()
{
    refreshParaFormat();
    WaitCursor wait;
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    // True when all the selected paragraphs have bullets; a mixed selection lacks PFM_NUMBERING in
    // the mask and gets bullets throughout.
    const bool bulletsOn = (paraFormat_.dwMask & PFM_NUMBERING) && paraFormat_.wNumbering == PFN_BULLET;
    if (bulletsOn) {
        forEachSelectedBlock(cursor, [](const QTextBlock& block) {
            if (QTextList* list = block.textList())
                list->remove(block);
        });
        // Removing a block from its QTextList hands the list's indent on to the block, so the
        // reset must follow the removal. Margins the paragraphs had of their own go as well;
        // alignment and direction are not in this format and stay.
        QTextBlockFormat format;
        format.setIndent(0);
        format.setLeftMargin(0);
        format.setTextIndent(0);
        format.setRightMargin(0);
        cursor.mergeBlockFormat(format);
    } else {
        // An indented paragraph keeps its indent; a plain one moves in to
        // make room for the bullet.
        QTextListFormat format;
        format.setStyle(QTextListFormat::ListDisc);
        // paraFormat_ holds the first selected paragraph's values, so that paragraph decides for
        // the whole selection. With both values 0 the list gets one indent step of 48 pixels,
        // otherwise none.
        format.setIndent(paraFormat_.dxOffset == 0 && paraFormat_.dxStartIndent == 0 ? 1 : 0);
        cursor.createList(format);
    }
    cursor.endEditBlock();
    markStale();
    postUpdateUi();
}

void CRichTextBox::SetRtlParagraph(bool rightToLeft)
{
    // SetAlignment stores left and right as absolute edges, so such a paragraph keeps its side
    // here; one with a plain alignment changes sides with the direction.
    QTextBlockFormat format;
    format.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    applyBlockFormat(format);
    postUpdateUi();
}

// The values answered are the first run's, even where the mask says they are mixed; the mask must
// be read before a value is taken for the whole selection.
DWORD CRichTextBox::GetSelectionCharFormat(CHARFORMAT2& format) const
{
    const QTextCursor cursor = textCursor();
    std::vector<QTextCharFormat> formats;
    if (!cursor.hasSelection()) {
        formats.push_back(cursor.charFormat());
    } else {
        for (const SelectedRun& run : selectedRuns(cursor))
            formats.push_back(run.format);
        // A selection of nothing but a paragraph break has no runs; the cursor's format stands in,
        // so that formats.front() is valid.
        if (formats.empty())
            formats.push_back(cursor.charFormat());
    }
    const QFont defaultFont = document()->defaultFont();
    auto sizeOf = [&](const QTextCharFormat& f) {
        return qRound((f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : defaultFont.pointSizeF()) * 20);
    };
    auto faceOf = [&](const QTextCharFormat& f) {
        const QStringList families = f.fontFamilies().toStringList();
        return families.isEmpty() ? defaultFont.family() : families.first();
    };
    const QTextCharFormat& first = formats.front();
    format = CHARFORMAT2();
    format.dwEffects = effectsOf(first);
    format.yHeight = sizeOf(first);
    format.szFaceName = faceOf(first);
    format.crTextColor = colorRefFrom(first.foreground().color());
    format.crBackColor = colorRefFrom(first.background().color());
    DWORD differing = 0;
    for (const QTextCharFormat& other : formats) {
        // XOR leaves the bits in which the two runs differ. For the four plain effects the CFE and
        // CFM values coincide, so those bits go straight into the set of differences.
        const DWORD effects = effectsOf(other) ^ format.dwEffects;
        if (effects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT))
            differing |= effects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT);
        if (effects & (CFE_SUBSCRIPT | CFE_SUPERSCRIPT))
            differing |= CFM_SUBSCRIPT;
        // A missing brush answers black as its colour, so comparing colours alone would take
        // automatic text and text set to black as equal; the CFE_AUTOCOLOR bit tells them apart.
        if ((effects & CFE_AUTOCOLOR) || colorRefFrom(other.foreground().color()) != format.crTextColor)
            differing |= CFM_COLOR;
        if ((effects & CFE_AUTOBACKCOLOR) || colorRefFrom(other.background().color()) != format.crBackColor)
            differing |= CFM_BACKCOLOR;
        if (sizeOf(other) != format.yHeight)
            differing |= CFM_SIZE;
        if (faceOf(other) != format.szFaceName)
            differing |= CFM_FACE;
    }
    const DWORD all = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SUBSCRIPT | CFM_COLOR | CFM_BACKCOLOR
        | CFM_SIZE | CFM_FACE;
    format.dwMask = all & ~differing;
    return format.dwMask;
}

DWORD CRichTextBox::GetParaFormat(PARAFORMAT2& format) const
{
    const double indentWidth = document()->indentWidth();
    std::vector<PARAFORMAT2> blocks;
    forEachSelectedBlock(textCursor(), [&](const QTextBlock& block) {
        if (!block.isValid())
            return;
        const QTextBlockFormat blockFormat = block.blockFormat();
        PARAFORMAT2 paragraph;
        paragraph.wAlignment = alignmentOf(block);
        paragraph.wEffects = block.textDirection() == Qt::RightToLeft ? PFE_RTLPARA : 0;
        // Qt splits the left indent into a margin in pixels and a count of indent steps. One step
        // of 48 pixels without a margin gives 720 twips.
        paragraph.dxStartIndent = twipsOf(blockFormat.leftMargin() + blockFormat.indent() * indentWidth);
        // Qt's text indent places the first line relative to the others, the rich-edit offset
        // places the others relative to the first, hence the sign: -20 pixels become 300 twips.
        paragraph.dxOffset = twipsOf(-blockFormat.textIndent());
        if (const QTextList* list = block.textList()) {
            paragraph.wNumbering = list->format().style() == QTextListFormat::ListDisc ? PFN_BULLET : 2;
            paragraph.wNumberingStyle = PFNS_PERIOD;
            paragraph.dxOffset += twipsOf(list->format().indent() * indentWidth);
        }
        blocks.push_back(paragraph);
    });
    format = blocks.empty() ? PARAFORMAT2() : blocks.front();
    DWORD differing = 0;
    for (const PARAFORMAT2& other : blocks) {
        if (other.wAlignment != format.wAlignment)
            differing |= PFM_ALIGNMENT;
        if (other.wNumbering != format.wNumbering)
            differing |= PFM_NUMBERING;
        if (other.wEffects != format.wEffects)
            differing |= PFM_RTLPARA;
        if (other.dxStartIndent != format.dxStartIndent)
            differing |= PFM_STARTINDENT;
        if (other.dxOffset != format.dxOffset)
            differing |= PFM_OFFSET;
    }
    const DWORD all = PFM_ALIGNMENT | PFM_NUMBERING | PFM_RTLPARA | PFM_STARTINDENT | PFM_OFFSET;
    format.dwMask = all & ~differing;
    return format.dwMask;
}

QString CRichTextBox::GetRtf() const { return RtfConversionTools::RtfWriter::Write(*document()); }

bool CRichTextBox::SetRtf(const QString& rtf, bool* whole)
{
    if (!RtfConversionTools::RtfTextDocumentBuilder::Load(document(), rtf, whole))
        return false;
    // Set again so that an indent step of the loaded content is the constructor's 48 pixels. The
    // undo history is dropped so that undo cannot go back past the load.
    document()->setIndentWidth(pixelsOf(kBulletIndent));
    document()->clearUndoRedoStacks();
    markStale();
    return true;
}

int CRichTextBox::DrawToDC(CDC* dc, const QRect& rect, int firstCharacter, int* bottom)
{
    if (bottom)
        *bottom = rect.top();
    if (!dc || !dc->isValid() || rect.isEmpty())
        return 0;
    return drawPage(dc->painter(), dc->device(), rect, dc->GetViewportOrg(), firstCharacter, bottom);
}

int CRichTextBox::DrawToDCScaled(CDC* dc, const QRect& rect, double xScale, double yScale, int firstCharacter)
{
    if (xScale == 1.0 && yScale == 1.0)
        return DrawToDC(dc, rect, firstCharacter);
    if (!dc || !dc->canDraw() || rect.isEmpty())
        return 0;
    QPainter* painter = dc->painter();
    painter->save();
    const QPoint origin = dc->GetViewportOrg();
    // Translated before scaling, so the viewport origin stays in device pixels. The painter then
    // carries the origin, which is why drawPage gets an empty offset.
    painter->translate(origin);
    // As the anisotropic mapping does: 1000 units of the window to 1000 x scale pixels.
    painter->scale(int(1000 * xScale) / 1000.0, int(1000 * yScale) / 1000.0);
    const int next = drawPage(painter, painter->device(), rect, QPoint(), firstCharacter, nullptr);
    painter->restore();
    return next;
}

// Lays the content out at the device's resolution in the rectangle's width,
// draws the whole lines from firstCharacter that fit in its height and answers
// the first character of the first line that did not.
int CRichTextBox::drawPage(
    QPainter* painter, QPaintDevice* device, const QRect& rect, QPoint offset, int firstCharacter, int* drawnBottom)
{
    // A clone is laid out so that the editor's own document keeps its screen layout. The device is
    // set before the width so that lines break by its font metrics.
    std::unique_ptr<QTextDocument> page(document()->clone());
    page->documentLayout()->setPaintDevice(device);
    page->setDocumentMargin(0);
    page->setTextWidth(rect.width());
    const int length = page->characterCount() - 1;
    firstCharacter = std::clamp(firstCharacter, 0, std::max(0, length));

    auto lineTop
        = [](const QTextBlock& block, const QTextLine& line) { return block.layout()->position().y() + line.y(); };
    const QTextBlock startBlock = page->findBlock(firstCharacter);
    const QTextLine startLine = startBlock.layout()->lineForTextPosition(firstCharacter - startBlock.position());
    // The page starts at the top of the line holding firstCharacter, even when that character is
    // in the middle of the line.
    const double top = startLine.isValid() ? lineTop(startBlock, startLine) : 0;
    const double limit = top + rect.height();
    double bottom = top;
    int next = length;
    for (QTextBlock block = startBlock; block.isValid() && next == length; block = block.next()) {
        QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const double y = lineTop(block, line);
            if (y < top)
                continue;
            // A line taller than the whole page is drawn cut off rather than
            // left for the next page, where it would not fit either.
            if (y + line.height() > limit && bottom > top) {
                // With a height of 100 and lines of 40, two lines end at 40 and 80; the third
                // would end at 120, so its first character is the answer.
                next = block.position() + line.textStart();
                break;
            }
            bottom = y + line.height();
        }
    }

    // Rounded up to cover a partly used pixel row. For a single line taller than the page this
    // edge lies below the rectangle.
    if (drawnBottom)
        *drawnBottom = rect.top() + int(std::ceil(bottom - top));
    if (!painter)
        return next;
    painter->save();
    // Moves document height `top` onto the rectangle's top: with top 500 and a rectangle at 100,
    // everything shifts up by 400.
    painter->translate(QPointF(rect.topLeft() + offset) - QPointF(0, top));
    QAbstractTextDocumentLayout::PaintContext context;
    // The clip ends below the last whole line, so the line kept for the next page does not show at
    // the foot of this one.
    context.clip = QRectF(0, top, rect.width(), std::min(bottom - top, double(rect.height())));
    // Text without a colour of its own takes the palette's, so black is set to keep it independent
    // of the application's palette.
    context.palette.setColor(QPalette::Text, Qt::black);
    painter->setClipRect(context.clip, Qt::IntersectClip);
    page->documentLayout()->draw(painter, context);
    painter->restore();
    return next;
}
