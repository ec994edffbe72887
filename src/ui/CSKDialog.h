// The base of every top-level window of the program: a frameless dialog
// whose caption band, edges, corners and caption buttons are painted from
// the parts of a skin, hit-tested and tracked by the dialog itself, with the
// window's outline cut to the corner artwork. A right-to-left dialog uses the
// mirrored set of parts. Until SetSkin is given a valid skin it is a plain
// dialog with the system's frame.
#pragma once

#include "platform/widgets/Dialog.h"
#include "ui/DialogTemplates.h"
#include "ui/SkinFrame.h"

#include <QFontMetrics>

class CDC;

class CSKDialog : public Dialog {
    Q_OBJECT
public:
    // Chooses the template of the pair by the loaded language's direction.
    explicit CSKDialog(TemplatePair templates, QWidget* parent = nullptr);
    CSKDialog(int templateId, bool rightToLeft, QWidget* parent = nullptr);
    ~CSKDialog() override;

    // True when the loaded language reads from right to left.
    static bool languageRightToLeft();

    static int AddSkin(int topLeftId, int mirroredTopLeftId)
    {
        return SkinTable::AddSkin(topLeftId, mirroredTopLeftId);
    }

    // Takes the skin of the index (0 the main window's, 1 every other dialog's);
    // an invalid index is ignored. Called from OnInitDialog.
    void SetSkin(int n);
    int skinIndex() const { return skinIndex_; }
    const SkinRecord* skin() const { return SkinTable::skin(skinIndex_); }

    // Empty text with keep paints the caption band without text and leaves the
    // window text alone; keep also stops the caption following the window text.
    void SetCaption(const QString& text, bool keep);
    QString captionText() const { return caption_; }
    // Where a caption too long for the band loses its characters (the end by default).
    void SetCaptionElision(Qt::TextElideMode mode);
    // The caption as the band paints it, shortened to the room before the caption buttons.
    QString paintedCaption() const;
    bool captionTextHidden() const { return noCaptionText_; }

    // The dialog's background: the skin's colour when it has one, else the button face.
    COLORREF backgroundColor() const;
    // Frame widths in use (zero while unskinned).
    QMargins frameWidths() const;
    // Which caption buttons the frame has and whether its edges size the window.
    // Unless a window chooses, SetSkin makes one whose form holds a grid, a
    // list or an editor, or has to scroll, sizable with a maximise box.
    void setFrameButtons(bool minimise, bool maximise, bool sizable);
    bool isSizable() const { return sizable_; }

    // The frame's geometry as it is now, and what a point of the window (in
    // widget coordinates) hits; tests read both.
    SkinFrame frame() const;
    int hitTestAt(QPoint widgetPoint) const;
    int hoverCode() const { return hover_; }
    bool isButtonPressed() const { return pressed_; }
    // The outline the window is cut to, in widget coordinates.
    QRegion outline() const;

protected:
    // A window that works on the data file, opened from another window, is
    // not opened while the file cannot be read: the user hears why instead
    // of being shown empty lists.
    bool mayOpen() override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPoint logical(QPoint widgetPoint) const;
    QRect physical(const QRect& logicalRect) const;
    void paintFrame(QPainter& painter);
    void paintCaptionText(QPainter& painter);
    QRect captionRect() const; // logical
    void paintButtons(CDC& dc);
    void rebuildOutline();
    void alignEditsWithForm();
    void toggleMaximised();
    void updateCursor(int code);
    void startDrag(int code, QPoint globalPos);

    bool usesDataFile_ = false;
    int skinIndex_ = -1;
    QString caption_;
    bool active_ = true;
    bool hasMinimise_ = false;
    bool hasMaximise_ = false;
    bool sizable_ = false;
    bool frameButtonsChosen_ = false;
    bool mirrored_ = false;
    bool keepCaption_ = false;
    bool shownOnce_ = false;
    bool noCaptionText_ = false;
    Qt::TextElideMode captionElision_ = Qt::ElideRight;
    int hover_ = HTCAPTION;
    bool pressed_ = false;
    // a move or resize done by hand where the platform cannot do it
    int dragCode_ = HTNOWHERE;
    QPoint dragStart_;
    QRect dragGeometry_;
};

// The text shortened to the width; a part isolated left to right (between
// U+2066 and U+2069) loses its characters inside the isolate, which stays whole.
QString ElideKeepingIsolate(const QFontMetrics& metrics, const QString& text, Qt::TextElideMode mode, int width);
