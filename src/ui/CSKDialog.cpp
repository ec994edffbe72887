/*
 * Gives a dialog a window frame drawn from a skin's bitmaps instead of the system's. SetSkin
 * removes the system frame, sets the layout's margins to make room and shapes the window by its
 * corner pictures; while no skin is set, painting and mouse input go to the base class. frame()
 * describes the borders and caption buttons for the current size and state, and both painting and
 * hit testing start from it. In a right-to-left window these positions are unmirrored: logical()
 * converts the pointer, physical() the caption's rectangle, and a flipped painter the pictures.
 */
#include "ui/CSKDialog.h"

#include "core/LanguageDocument.h"
#include "platform/CDC.h"
#include "ui/FileHeldNotice.h"
#include "ui/WindowFit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QIcon>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>
#include <QWindow>

CSKDialog::CSKDialog(TemplatePair templates, QWidget* parent)
    : CSKDialog(templates.choose(languageRightToLeft()), languageRightToLeft(), parent)
{
    usesDataFile_ = templates.dataFile == DataFile::Used;
}

CSKDialog::CSKDialog(int templateId, bool rightToLeft, QWidget* parent) : Dialog(templateId, rightToLeft, parent)
{
    // Every window carries the program's icon, for the task bar and Alt+Tab.
    setWindowIcon(QIcon(QStringLiteral(":/icons/velmora2.png")));
}

CSKDialog::~CSKDialog() = default;

// TellWindowNotOpened is called just for a window that uses the data file and has a parent; when
// it answers true the window may not open.
bool CSKDialog::mayOpen() { return !usesDataFile_ || !parentWidget() || !TellWindowNotOpened(parentWidget()); }

bool CSKDialog::languageRightToLeft() { return LanguageDocument::rightToLeft == 1; }

COLORREF CSKDialog::backgroundColor() const
{
    if (const SkinRecord* s = skin(); s && s->useBackground)
        return s->backgroundColor;
    return colorRefFrom(QApplication::palette().color(QPalette::Button));
}

QMargins CSKDialog::frameWidths() const { return layout() ? layout()->contentsMargins() : QMargins(); }

// Calling this before SetSkin also settles the choice: SetSkin then no longer adds the maximise
// button and sizing by itself.
void CSKDialog::setFrameButtons(bool minimise, bool maximise, bool sizable)
{
    hasMinimise_ = minimise;
    hasMaximise_ = maximise;
    sizable_ = sizable;
    frameButtonsChosen_ = true;
    update();
}

void CSKDialog::SetSkin(int n)
{
    const SkinRecord* s = SkinTable::skin(n);
    if (!s)
        return;
    skinIndex_ = n;
    mirrored_ = isRightToLeft();
    const SkinFrame f = SkinFrame::fromSkin(*s, mirrored_);

    // Changing a window flag hides a visible window in Qt, so its visibility is noted here and
    // restored at the end.
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::FramelessWindowHint, true);
    // The frame grows around the body, which keeps the size its form gave it.
    layout()->setContentsMargins(mirrored_ ? f.right : f.left, f.top, mirrored_ ? f.left : f.right, f.bottom);
    // A window that chose to be sizable places its controls in the room it has.
    const bool scrolled = FitOpeningSize(this, SkinFrame::minimumSize(*s, mirrored_), frameButtonsChosen_ && sizable_);
    if (!frameButtonsChosen_ && (scrolled || FormGrowsBothWays(body()))) {
        hasMaximise_ = true;
        sizable_ = true;
    }

    if (s->useBackground) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, qColorFrom(s->backgroundColor));
        setPalette(pal);
        setAutoFillBackground(true);
    }
    // A form's own title names the window where its code sets none.
    if (windowTitle().isEmpty())
        setWindowTitle(body()->windowTitle());
    caption_ = windowTitle();
    // Without tracking, Qt reports moves only while a button is held, and the caption buttons
    // would not light up under the pointer.
    setMouseTracking(true);
    rebuildOutline();
    if (wasVisible)
        show();
    update();
}

// With keep, the text painted in the frame parts from the window title, and changeEvent ignores
// later title changes; an empty text then leaves the caption blank. Without keep, the text also
// becomes the window title, and the caption follows that title from then on.
void CSKDialog::SetCaption(const QString& text, bool keep)
{
    keepCaption_ = keep;
    if (text.isEmpty() && keep) {
        noCaptionText_ = true;
        update();
        return;
    }
    noCaptionText_ = false;
    caption_ = text;
    if (keep)
        update();
    else
        setWindowTitle(text);
}

SkinFrame CSKDialog::frame() const
{
    const SkinRecord* s = skin();
    if (!s)
        return SkinFrame();
    SkinFrame f = SkinFrame::fromSkin(*s, mirrored_);
    f.window = size();
    // A minimised window offers no minimise button but gets the maximise one even if it normally
    // has none; toggleMaximised restores it from there.
    f.hasMinimise = hasMinimise_ && !isMinimized();
    f.hasMaximise = hasMaximise_ || isMinimized();
    f.sizable = sizable_;
    f.minimised = isMinimized();
    return f;
}

// In a window 300 wide, x = 10 becomes 289. The mapping is its own inverse.
QPoint CSKDialog::logical(QPoint p) const { return mirrored_ ? QPoint(width() - 1 - p.x(), p.y()) : p; }

QRect CSKDialog::physical(const QRect& r) const
{
    if (!mirrored_ || r.isNull())
        return r;
    // Left 10 and width 20 in a window 300 wide give left 270, which covers 270 to 289. The point
    // formula's -1 is absent because left plus width is already one past the last pixel.
    return QRect(width() - r.left() - r.width(), r.top(), r.width(), r.height());
}

int CSKDialog::hitTestAt(QPoint widgetPoint) const
{
    if (!skin())
        return HTCLIENT;
    return frame().hitTest(logical(widgetPoint));
}

QRegion CSKDialog::outline() const
{
    const SkinRecord* s = skin();
    QRegion region(rect());
    if (!s)
        return region;
    const int W = width();
    const int H = height();
    struct Corner {
        int part;
        int bit;
        bool right;
        bool bottom;
    };
    // Bits 0 to 3 of cornerMask stand for the corners of a left-to-right frame, 4 to 7 for those
    // of a right-to-left one; a corner whose bit is clear stays square.
    const Corner corners[] = {
        {mirrored_ ? SkinTopLeftRtl : SkinTopLeft, mirrored_ ? 4 : 0, false, false},
        {mirrored_ ? SkinTopRightRtl : SkinTopRight, mirrored_ ? 5 : 1, true, false},
        {mirrored_ ? SkinBottomLeftRtl : SkinBottomLeft, mirrored_ ? 6 : 2, false, true},
        {mirrored_ ? SkinBottomRightRtl : SkinBottomRight, mirrored_ ? 7 : 3, true, true},
    };
    for (const Corner& c : corners) {
        if (!(s->cornerMask & (1u << c.bit)))
            continue;
        const MemoryBitmap& part = s->part(c.part);
        QRegion cut = part.ColorRegion(s->regionKey);
        if (cut.isEmpty())
            continue;
        const int x = c.right ? W - part.width() : 0;
        const int y = c.bottom ? H - part.height() : 0;
        if (mirrored_) {
            // drawn flipped at the mirrored place, as a mirrored window shows it
            QRegion flipped;
            for (const QRect& r : cut)
                flipped += QRect(part.width() - r.left() - r.width(), r.top(), r.width(), r.height());
            // Example: a part 20 wide with a cut at 0 to 4 flips to 15 to 19; belonging to the
            // unmirrored left of a window 300 wide, it moves by 280 and cuts 295 to 299.
            cut = flipped.translated(W - x - part.width(), y);
        } else {
            cut.translate(x, y);
        }
        region -= cut;
    }
    return region;
}

void CSKDialog::rebuildOutline()
{
    const SkinRecord* s = skin();
    if (!s)
        return;
    // While the window is smaller than its minimum in either direction the mask is left as it was;
    // a minimised window is shaped at any size.
    if (isMinimized() || size().expandedTo(minimumSize()) == size())
        setMask(outline());
}

// An edit aligns its text by the text's own direction, so a number stood at
// the left of a Hebrew form while the Hebrew beside it stood at the right;
// the form's edits take the form's direction instead, as the Hebrew
// templates have it.
void CSKDialog::alignEditsWithForm()
{
    if (!isRightToLeft())
        return;
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        // Spin boxes and combo boxes hold a line edit of their own, which is left to them.
        const bool partOfAnother = qobject_cast<QAbstractSpinBox*>(edit->parentWidget())
            || qobject_cast<QComboBox*>(edit->parentWidget());
        // Only an edit still at left and vertically centred is changed, so one given another
        // alignment keeps it. AlignAbsolute is needed because plain AlignRight means the left side
        // in a right-to-left widget.
        if (!partOfAnother && edit->alignment() == (Qt::AlignLeft | Qt::AlignVCenter))
            edit->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    }
}

void CSKDialog::showEvent(QShowEvent* event)
{
    // sized before its code filled it in; placed once its size is final
    if (skin() && !event->spontaneous() && !shownOnce_) {
        // Growing runs once, at the first show that the program asks for; shows that come from the
        // window system do not count.
        shownOnce_ = true;
        GrowToContents(this);
    }
    Dialog::showEvent(event);
    alignEditsWithForm();
}

void CSKDialog::resizeEvent(QResizeEvent* event)
{
    Dialog::resizeEvent(event);
    rebuildOutline();
}

void CSKDialog::changeEvent(QEvent* event)
{
    Dialog::changeEvent(event);
    switch (event->type()) {
    case QEvent::ActivationChange:
        // Active here means focused and enabled, so a window disabled behind a modal one shows the
        // inactive caption colour. The comparison saves a repaint when nothing changed.
        if (active_ != (isActiveWindow() && isEnabled())) {
            active_ = isActiveWindow() && isEnabled();
            update();
        }
        break;
    case QEvent::EnabledChange:
        if (!isEnabled() && active_) {
            active_ = false;
            update();
        }
        break;
    case QEvent::WindowTitleChange:
        if (!keepCaption_) {
            caption_ = windowTitle();
            update();
        }
        break;
    case QEvent::WindowStateChange:
        rebuildOutline();
        update();
        break;
    default:
        break;
    }
}

void CSKDialog::paintEvent(QPaintEvent* event)
{
    if (!skin()) {
        Dialog::paintEvent(event);
        return;
    }
    QPainter painter(this);
    paintFrame(painter);
}

void CSKDialog::paintFrame(QPainter& painter)
{
    const SkinRecord& s = *skin();
    const int W = width();
    const int H = height();
    // Corners have separate pictures for right-to-left windows; the four sides use the same ones
    // in both directions.
    const auto& part = [&](int ltr, int rtl) -> const MemoryBitmap& { return s.part(mirrored_ ? rtl : ltr); };
    const MemoryBitmap& tl = part(SkinTopLeft, SkinTopLeftRtl);
    const MemoryBitmap& tr = part(SkinTopRight, SkinTopRightRtl);
    const MemoryBitmap& bl = part(SkinBottomLeft, SkinBottomLeftRtl);
    const MemoryBitmap& br = part(SkinBottomRight, SkinBottomRightRtl);

    painter.save();
    if (mirrored_) {
        // the same numbers, seen in a mirror: what a mirrored window shows
        painter.translate(W, 0);
        painter.scale(-1, 1);
    }
    {
        CDC dc(&painter);
        // The key-coloured corner pixels lie outside the outline; they are left
        // out of the painting too, so no trace of them shows where a window
        // cannot be shaped or is captured.
        tl.DrawKeyed(dc, 0, 0, s.regionKey);
        tr.DrawKeyed(dc, W - tr.width(), 0, s.regionKey);
        bl.DrawKeyed(dc, 0, H - bl.height(), s.regionKey);
        br.DrawKeyed(dc, W - br.width(), H - br.height(), s.regionKey);
        const MemoryBitmap& top = s.part(SkinTop);
        const MemoryBitmap& left = s.part(SkinLeft);
        const MemoryBitmap& right = s.part(SkinRight);
        const MemoryBitmap& bottom = s.part(SkinBottom);
        // The sides fill the gap the corners leave: at 400 wide with corners of 60 and 100, the
        // top picture is drawn 240 wide from x = 60. Where corners meet or overlap there is no gap
        // and the side is skipped.
        if (W - tl.width() - tr.width() > 0)
            top.Draw(dc, tl.width(), 0, W - tl.width() - tr.width(), top.height());
        if (H - tl.height() - bl.height() > 0)
            left.Draw(dc, 0, tl.height(), left.width(), H - tl.height() - bl.height());
        if (W - bl.width() - br.width() > 0)
            bottom.Draw(dc, bl.width(), H - bottom.height(), W - bl.width() - br.width(), bottom.height());
        if (H - tr.height() - br.height() > 0)
            right.Draw(dc, W - right.width(), tr.height(), right.width(), H - tr.height() - br.height());
    }
    painter.restore();

    // Drawn between the two mirrored passes, with the painter upright, because a flipped painter
    // would reverse the letters too.
    paintCaptionText(painter);

    painter.save();
    if (mirrored_) {
        painter.translate(W, 0);
        painter.scale(-1, 1);
    }
    {
        CDC dc(&painter);
        paintButtons(dc);
    }
    painter.restore();
}

void CSKDialog::SetCaptionElision(Qt::TextElideMode mode)
{
    captionElision_ = mode;
    update();
}

// The band between the top-left artwork and the caption buttons: the text
// never runs under a button.
QRect CSKDialog::captionRect() const
{
    const SkinRecord& s = *skin();
    const MemoryBitmap& tl = s.part(mirrored_ ? SkinTopLeftRtl : SkinTopLeft);
    const MemoryBitmap& tr = s.part(mirrored_ ? SkinTopRightRtl : SkinTopRight);
    const SkinFrame f = frame();
    // The text may run two pixels into the top-right picture; the -1 is there because QRect's
    // right edge is inclusive. At width 400 with a picture of 100 this is 301, and a button
    // starting at 290 brings it down to 286.
    int right = width() - tr.width() + 2 - 1;
    for (const QRect& button : {f.closeRect(), f.maximiseRect(), f.minimiseRect()}) {
        if (!button.isEmpty())
            right = std::min(right, button.left() - 4);
    }
    return QRect(QPoint(tl.width() + 2, 0), QPoint(right, s.part(SkinTop).height() - 1));
}

// Used both for measuring in paintedCaption and for drawing, so the elided text fits the band it
// was measured for.
static QFont captionFont()
{
    QFont font = QApplication::font();
    font.setWeight(QFont::Bold);
    return font;
}

QString CSKDialog::paintedCaption() const
{
    if (!skin() || noCaptionText_)
        return QString();
    return ElideKeepingIsolate(QFontMetrics(captionFont()), caption_, captionElision_, captionRect().width());
}

QString ElideKeepingIsolate(const QFontMetrics& metrics, const QString& text, Qt::TextElideMode mode, int width)
{
    // A caption whose path is isolated left to right loses characters of the
    // path only, inside its isolate: elided as a whole, the isolate would be
    // cut in two and the ellipsis set between them in the caption's own
    // direction, so that the path's ends read in the wrong order.
    const qsizetype open = text.indexOf(QChar(0x2066));
    const qsizetype close = text.indexOf(QChar(0x2069), open + 1);
    // Text without a complete isolate, or text that fits, takes the plain way; elidedText returns
    // fitting text unchanged.
    if (open < 0 || close < 0 || metrics.horizontalAdvance(text) <= width)
        return metrics.elidedText(text, mode, width);
    const QString before = text.left(open + 1);
    const QString after = text.mid(close);
    // The isolate's two marks stay in the kept parts. With a width of 200 and 80 taken by those
    // parts, the path gets 120; when they alone exceed the width, the path's room is 0 and the
    // result can be wider than asked.
    const int room = width - metrics.horizontalAdvance(before + after);
    return before + metrics.elidedText(text.mid(open + 1, close - open - 1), mode, std::max(0, room)) + after;
}

void CSKDialog::paintCaptionText(QPainter& painter)
{
    if (noCaptionText_ || caption_.isEmpty())
        return;
    const SkinRecord& s = *skin();
    CDC dc(&painter);
    dc.SelectFont(captionFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(active_ ? s.activeCaptionColor : s.inactiveCaptionColor);
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    format |= mirrored_ ? (DT_RIGHT | DT_RTLREADING) : DT_LEFT;
    // captionRect is unmirrored while the painter is upright here, so the rectangle itself is
    // converted.
    QRect r = physical(captionRect());
    dc.DrawText(paintedCaption(), r, format);
}

void CSKDialog::paintButtons(CDC& dc)
{
    const SkinRecord& s = *skin();
    const SkinFrame f = frame();
    const bool buttonDown = pressed_;
    const auto draw = [&](const QRect& r, int code, int normal, int hot, int down) {
        if (r.isEmpty())
            return;
        int index = normal;
        // Only the button under the pointer changes its picture; a skin without a pressed picture
        // shows the hot one while the button is held.
        if (hover_ == code)
            index = (buttonDown && !s.part(down).isEmpty()) ? down : hot;
        s.part(index).Draw(dc, r.left(), r.top());
    };
    draw(f.closeRect(), HTCLOSE, SkinClose, SkinCloseHot, SkinClosePressed);
    if (f.hasMaximise) {
        if (isMaximized())
            draw(f.maximiseRect(), HTMAXBUTTON, SkinRestore, SkinRestoreHot, SkinRestorePressed);
        else
            draw(f.maximiseRect(), HTMAXBUTTON, SkinMaximise, SkinMaximiseHot, SkinMaximisePressed);
    }
    if (f.hasMinimise)
        draw(f.minimiseRect(), HTMINBUTTON, SkinMinimise, SkinMinimiseHot, SkinMinimisePressed);
}

namespace {

bool isButtonCode(int code) { return code == HTCLOSE || code == HTMAXBUTTON || code == HTMINBUTTON; }

// Codes that are not a border, HTCAPTION among them, give no edges, so a caption drag moves the
// window without resizing it.
Qt::Edges edgesOf(int code)
{
    switch (code) {
    case HTLEFT:
        return Qt::LeftEdge;
    case HTRIGHT:
        return Qt::RightEdge;
    case HTTOP:
        return Qt::TopEdge;
    case HTBOTTOM:
        return Qt::BottomEdge;
    case HTTOPLEFT:
        return Qt::TopEdge | Qt::LeftEdge;
    case HTTOPRIGHT:
        return Qt::TopEdge | Qt::RightEdge;
    case HTBOTTOMLEFT:
        return Qt::BottomEdge | Qt::LeftEdge;
    case HTBOTTOMRIGHT:
        return Qt::BottomEdge | Qt::RightEdge;
    default:
        return {};
    }
}

} // namespace

void CSKDialog::updateCursor(int code)
{
    switch (code) {
    case HTLEFT:
    case HTRIGHT:
        setCursor(Qt::SizeHorCursor);
        break;
    case HTTOP:
    case HTBOTTOM:
        setCursor(Qt::SizeVerCursor);
        break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        setCursor(Qt::SizeBDiagCursor);
        break;
    default:
        unsetCursor();
        break;
    }
}

void CSKDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (!skin()) {
        Dialog::mouseMoveEvent(event);
        return;
    }
    // Runs when startDrag did not hand the drag to the window system. Each move is worked out from
    // the geometry at the press, so steps do not add up errors.
    if (dragCode_ != HTNOWHERE) {
        const QPoint delta = event->globalPosition().toPoint() - dragStart_;
        QRect g = dragGeometry_;
        const Qt::Edges edges = edgesOf(dragCode_);
        if (dragCode_ == HTCAPTION)
            g.translate(delta);
        // The left edge stops where the minimum width is reached: with the right edge at 499 and a
        // minimum of 200 it goes no further than 300. Without the stop, the minimum would be kept
        // by pushing the right edge out, and the window would slide along. The top edge works the
        // same way.
        if (edges & Qt::LeftEdge)
            g.setLeft(std::min(g.left() + delta.x(), g.right() - minimumWidth() + 1));
        if (edges & Qt::RightEdge)
            g.setRight(g.right() + delta.x());
        if (edges & Qt::TopEdge)
            g.setTop(std::min(g.top() + delta.y(), g.bottom() - minimumHeight() + 1));
        if (edges & Qt::BottomEdge)
            g.setBottom(g.bottom() + delta.y());
        setGeometry(g);
        return;
    }
    const int code = hitTestAt(event->position().toPoint());
    if (code != hover_) {
        if (isButtonCode(code)) {
            hover_ = code;
            update();
        } else if (isButtonCode(hover_)) {
            // HTCAPTION stands for no button here, so a release after leaving the button does
            // nothing.
            hover_ = HTCAPTION;
            update();
        }
    }
    if (!(event->buttons() & Qt::LeftButton))
        updateCursor(code);
}

void CSKDialog::startDrag(int code, QPoint globalPos)
{
    QWindow* window = windowHandle();
    bool started = false;
    // The window system is asked first. When it refuses, or on the offscreen platform, the start
    // point and geometry are recorded, and a dragCode_ other than HTNOWHERE makes mouseMoveEvent
    // do the work.
    if (window && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        started = code == HTCAPTION ? window->startSystemMove() : window->startSystemResize(edgesOf(code));
    }
    if (!started) {
        dragCode_ = code;
        dragStart_ = globalPos;
        dragGeometry_ = geometry();
    }
}

void CSKDialog::mousePressEvent(QMouseEvent* event)
{
    if (!skin() || event->button() != Qt::LeftButton) {
        Dialog::mousePressEvent(event);
        return;
    }
    const int code = hitTestAt(event->position().toPoint());
    if (isButtonCode(code)) {
        // Set here too, since a press can come without a move before it; the release compares its
        // own position with hover_.
        hover_ = code;
        pressed_ = true;
        update();
        return;
    }
    // The borders drag only in a sizable window, the caption in any skinned one.
    if (code == HTCAPTION || (sizable_ && edgesOf(code)))
        startDrag(code, event->globalPosition().toPoint());
}

void CSKDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (!skin() || event->button() != Qt::LeftButton) {
        Dialog::mouseReleaseEvent(event);
        return;
    }
    dragCode_ = HTNOWHERE;
    const bool wasPressed = pressed_;
    pressed_ = false;
    // The code is kept before the state is reset, and the state is reset before acting, so a
    // window that is minimised or closed does not come back with a lit button.
    const int code = hover_;
    hover_ = HTCAPTION;
    update();
    // a press that moved off its button reset the hover, so nothing happens
    if (!wasPressed || hitTestAt(event->position().toPoint()) != code)
        return;
    switch (code) {
    case HTMINBUTTON:
        showMinimized();
        break;
    case HTMAXBUTTON:
        toggleMaximised();
        break;
    case HTCLOSE:
        close();
        break;
    default:
        break;
    }
}

void CSKDialog::toggleMaximised()
{
    if (isMaximized() || isMinimized())
        showNormal();
    else
        showMaximized();
}

void CSKDialog::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!skin() || event->button() != Qt::LeftButton) {
        Dialog::mouseDoubleClickEvent(event);
        return;
    }
    if (hitTestAt(event->position().toPoint()) == HTCAPTION && hasMaximise_)
        toggleMaximised();
}

void CSKDialog::leaveEvent(QEvent* event)
{
    Dialog::leaveEvent(event);
    // While a button is held the hover stays, and the release decides by where the pointer is
    // then.
    if (isButtonCode(hover_) && !pressed_) {
        hover_ = HTCAPTION;
        update();
    }
    unsetCursor();
}
