// The program's rich-text editing control: the letter editor and the
// display's text editor drive it from their toolbars, store its content as
// RTF, and draw it into any device context page by page.
#pragma once

#include "platform/WinTypes.h"

#include <QString>
#include <QTextEdit>

class CDC;
class QPainter;

// The rich-edit vocabulary of the commands, with the Windows values.
enum : DWORD {
    CFM_BOLD = 0x00000001,
    CFM_ITALIC = 0x00000002,
    CFM_UNDERLINE = 0x00000004,
    CFM_STRIKEOUT = 0x00000008,
    CFM_SUBSCRIPT = 0x00030000,
    CFM_SUPERSCRIPT = 0x00030000,
    CFM_BACKCOLOR = 0x04000000,
    CFM_OFFSET = 0x10000000,
    CFM_FACE = 0x20000000,
    CFM_COLOR = 0x40000000,
    CFM_SIZE = 0x80000000,

    CFE_BOLD = 0x00000001,
    CFE_ITALIC = 0x00000002,
    CFE_UNDERLINE = 0x00000004,
    CFE_STRIKEOUT = 0x00000008,
    CFE_SUBSCRIPT = 0x00010000,
    CFE_SUPERSCRIPT = 0x00020000,
    CFE_AUTOBACKCOLOR = 0x04000000,
    CFE_AUTOCOLOR = 0x40000000,

    PFM_STARTINDENT = 0x00000001,
    PFM_OFFSET = 0x00000004,
    PFM_ALIGNMENT = 0x00000008,
    PFM_NUMBERING = 0x00000020,
    PFM_NUMBERINGSTYLE = 0x00002000,
    PFM_RTLPARA = 0x00010000,
};
enum : WORD {
    PFA_LEFT = 1,
    PFA_RIGHT = 2,
    PFA_CENTER = 3,
    PFA_JUSTIFY = 4,
    PFN_BULLET = 1,
    PFNS_PERIOD = 0x200,
    PFE_RTLPARA = 0x0001,
};

// The character format of a selection: dwMask tells which values are the
// same over the whole selection.
struct CHARFORMAT2 {
    DWORD dwMask = 0;
    DWORD dwEffects = 0;
    int yHeight = 0; // twips
    COLORREF crTextColor = 0;
    COLORREF crBackColor = 0;
    QString szFaceName;
};

// The paragraph format of the selected paragraphs, with the same mask rule.
struct PARAFORMAT2 {
    DWORD dwMask = 0;
    WORD wNumbering = 0;
    WORD wEffects = 0;
    int dxStartIndent = 0; // twips
    int dxOffset = 0; // twips
    WORD wAlignment = PFA_LEFT;
    WORD wNumberingStyle = 0;
};

class CRichTextBox : public QTextEdit {
    Q_OBJECT
public:
    static constexpr int kBulletIndent = 720; // twips

    explicit CRichTextBox(QWidget* parent = nullptr);

    // Character commands, on the selection (or the typing format without one).
    void ToggleCharEffect(DWORD mask, DWORD effect);
    void SetTextColor(COLORREF color);
    void SetBackColor(COLORREF color);
    void SetAutoTextColor();
    void SetAutoBackColor();
    void SetFontName(const QString& faceName);
    void SetFontSize(int twips);

    // Paragraph commands, on the selected paragraphs.
    void SetAlignment(WORD alignment);
    void ToggleBullets();
    void SetRtlParagraph(bool rightToLeft);

    // What the parent's toolbar shows.
    DWORD GetSelectionCharFormat(CHARFORMAT2& format) const;
    DWORD GetParaFormat(PARAFORMAT2& format) const;

    // The content as RTF, and content from RTF; SetRtf leaves the content as it
    // was and answers false when the text is not RTF that the reader accepts.
    // `whole`, when given, tells whether the reader kept all of it.
    QString GetRtf() const;
    bool SetRtf(const QString& rtf, bool* whole = nullptr);

    // Draws the content from firstCharacter on into the rectangle (device
    // pixels), without a background, and answers the first character that did
    // not fit (the length of the text when all did); 0 without a context or
    // rectangle. Drawing again from the answer fills the next page; every page
    // takes at least one line, cut off when it is taller than the page. A
    // measure-only context lays the page out without drawing it. `bottom`
    // receives the lower edge of the lines drawn (the rectangle's top when none).
    int DrawToDC(CDC* dc, const QRect& rect, int firstCharacter = 0, int* bottom = nullptr);
    // The length that DrawToDC answers when everything fitted.
    int TextLength() const { return document()->characterCount() - 1; }
    // The same at a scale: the rectangle is in units that the scales turn into
    // device pixels.
    int DrawToDCScaled(CDC* dc, const QRect& rect, double xScale, double yScale, int firstCharacter = 0);

    // The edit control's own undo.
    bool CanUndo() const { return document()->isUndoAvailable(); }
    void Undo() { undo(); }
    void Redo() { redo(); }

private:
    void refreshCharFormat();
    void refreshParaFormat();
    void applyCharFormat(const QTextCharFormat& format);
    void applyBlockFormat(const QTextBlockFormat& format);
    void clearCharProperty(int property);
    void markStale();
    void postUpdateUi();
    void onSelectionChanged();
    int drawPage(QPainter* painter, QPaintDevice* device, const QRect& rect, QPoint offset, int firstCharacter,
        int* drawnBottom);

    CHARFORMAT2 charFormat_;
    PARAFORMAT2 paraFormat_;
    bool charStale_ = true;
    bool paraStale_ = true;
};
