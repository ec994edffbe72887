// A device context in the Windows sense over QPainter: the drawing code of
// reports, previews and the program's own controls is written against it,
// so one routine draws on the screen, into an image and on the printer.
// Lengths are device pixels; points and millimetres convert through the
// device's logical pixels per inch.
#pragma once

#include "platform/WinTypes.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QRegion>

#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;
class QWidget;

// DrawText format flags, with their Windows values.
enum : UINT {
    DT_TOP = 0x0,
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_EXPANDTABS = 0x40,
    DT_NOCLIP = 0x100,
    DT_CALCRECT = 0x400,
    DT_NOPREFIX = 0x800,
    DT_EDITCONTROL = 0x2000,
    DT_PATH_ELLIPSIS = 0x4000,
    DT_END_ELLIPSIS = 0x8000,
    DT_RTLREADING = 0x20000,
    DT_WORD_ELLIPSIS = 0x40000,
    DT_HIDEPREFIX = 0x100000,
};

// GetDeviceCaps indexes.
enum : int {
    HORZSIZE = 4,
    VERTSIZE = 6,
    HORZRES = 8,
    VERTRES = 10,
    BITSPIXEL = 12,
    LOGPIXELSX = 88,
    LOGPIXELSY = 90,
    PHYSICALWIDTH = 110,
    PHYSICALHEIGHT = 111,
    PHYSICALOFFSETX = 112,
    PHYSICALOFFSETY = 113,
};

// Background modes, pen styles, font weights, text alignment, raster operations.
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
enum : int { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5 };
enum : int {
    FW_DONTCARE = 0,
    FW_THIN = 100,
    FW_LIGHT = 300,
    FW_NORMAL = 400,
    FW_MEDIUM = 500,
    FW_SEMIBOLD = 600,
    FW_BOLD = 700,
    FW_EXTRABOLD = 800,
    FW_HEAVY = 900
};
enum : UINT { TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24 };
enum : DWORD { SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6, SRCINVERT = 0x00660046 };

inline QColor qColorFrom(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF colorRefFrom(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

struct TEXTMETRIC {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
};

class CDC {
public:
    enum class Mode { Paint, MeasureOnly };

    CDC();
    // Paints on the device with a painter of its own (images, pictures, printers);
    // MeasureOnly gives a context that measures text with the device's metrics
    // but draws nothing (a widget outside its paint event).
    explicit CDC(QPaintDevice* device, Mode mode = Mode::Paint);
    // Draws through a painter that is already active (a paint event, the preview); not owned.
    explicit CDC(QPainter* painter);
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // An off-screen context of the given size, white, that owns its image.
    bool CreateImageDC(const QSize& size, QImage::Format format = QImage::Format_RGB32);
    void DeleteDC();
    bool isValid() const { return device_ != nullptr; }
    bool canDraw() const { return painter_ != nullptr; }
    QPainter* painter() const { return painter_; }
    QPaintDevice* device() const { return device_; }
    // The image behind an off-screen context (or an image device); null otherwise.
    QImage* image() const { return image_; }

    // Metrics of the device.
    int GetDeviceCaps(int index) const;
    int logPixelsX() const;
    int logPixelsY() const;
    int PointsToPixels(double points) const; // LOGPIXELSY × n / 72
    int MillimetresToPixelsX(double mm) const; // LOGPIXELSX / 25.4 per mm
    int MillimetresToPixelsY(double mm) const; // LOGPIXELSY / 25.4 per mm
    int FontHeightForPoints(double points) const { return -PointsToPixels(points); }

    // Fonts: a negative height is the character height in device pixels, a
    // positive one the cell height (character plus internal leading).
    QFont CreateFont(int height, int weight = FW_NORMAL, bool italic = false, bool underline = false,
        bool strikeOut = false, const QString& face = QString()) const;
    QFont CreatePointFont(double points, const QString& face = QString(), int weight = FW_NORMAL) const;
    QFont SelectFont(const QFont& font); // returns the previous font; no escapement
    // A font whose text runs at an angle (a Windows font's escapement): tenths
    // of a degree counter-clockwise, about the top-left corner where the first
    // line would start unturned. Measuring ignores the angle, as on Windows.
    QFont SelectFont(const QFont& font, int escapement);
    int GetFontEscapement() const { return escapement_; }
    QFont GetFont() const { return font_; }
    TEXTMETRIC GetTextMetrics() const;

    static QPen CreatePen(int style, int width, COLORREF color);
    QPen SelectPen(const QPen& pen);
    QPen GetPen() const { return pen_; }
    static QBrush CreateSolidBrush(COLORREF color) { return QBrush(qColorFrom(color)); }
    static QBrush NullBrush() { return QBrush(Qt::NoBrush); }
    QBrush SelectBrush(const QBrush& brush);
    QBrush GetBrush() const { return brush_; }

    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return textColor_; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return bkColor_; }
    int SetBkMode(int mode);
    int GetBkMode() const { return bkMode_; }
    UINT SetTextAlign(UINT align);

    // Saves pen, brush, font, colours, modes, clip and origin; RestoreDC(-1)
    // restores the last save.
    int SaveDC();
    bool RestoreDC(int saved);

    // Origin of the drawing coordinates in device pixels.
    QPoint SetViewportOrg(int x, int y);
    QPoint OffsetViewportOrg(int dx, int dy);
    QPoint GetViewportOrg() const { return origin_; }

    // Clipping in drawing coordinates.
    QRect GetClipBox() const;
    void IntersectClipRect(const QRect& rect);
    void ExcludeClipRect(const QRect& rect);
    void SelectClipRgn(const QRegion* region); // null removes the clip

    // Shapes: outlines with the pen, insides with the brush, Windows extents
    // (the right and bottom edges of a rectangle are not drawn).
    void MoveTo(int x, int y) { current_ = QPoint(x, y); }
    void LineTo(int x, int y);
    void Rectangle(const QRect& rect);
    void Ellipse(const QRect& rect);
    void RoundRect(const QRect& rect, int ellipseWidth, int ellipseHeight);
    void Polyline(const QPoint* points, int count);
    void Polygon(const QPoint* points, int count);
    void FillSolidRect(const QRect& rect, COLORREF color);
    void FillRect(const QRect& rect, const QBrush& brush);
    void FrameRect(const QRect& rect, const QBrush& brush);
    void FillRgn(const QRegion& region, const QBrush& brush);
    void SetPixel(int x, int y, COLORREF color);
    COLORREF GetPixel(int x, int y) const; // image contexts only; 0xFFFFFFFF elsewhere

    // Text. DrawText returns the height of the text; with DT_CALCRECT it only
    // measures and moves the rectangle's right and bottom edges to fit.
    int DrawText(const QString& text, QRect& rect, UINT format);
    int DrawText(const QString& text, const QRect& rect, UINT format);
    int DrawText(const QString& text, QRect* rect, UINT format) { return rect ? DrawText(text, *rect, format) : 0; }
    bool TextOut(int x, int y, const QString& text);
    QSize GetTextExtent(const QString& text) const;

    // Pictures.
    void DrawImage(const QRect& target, const QImage& image, bool smooth = true);
    void DrawImage(int x, int y, const QImage& image);
    bool BitBlt(int x, int y, int width, int height, const CDC* source, int xSrc, int ySrc, DWORD rop);
    bool StretchBlt(int x, int y, int width, int height, const CDC* source, int xSrc, int ySrc, int widthSrc,
        int heightSrc, DWORD rop);
    bool BitBlt(int x, int y, int width, int height, const QImage& source, int xSrc, int ySrc, DWORD rop);

private:
    struct State;
    void applyState();
    QFontMetrics metrics() const;
    QRect toDevice(const QRect& r) const { return r.translated(origin_); }
    bool blit(const QRect& target, const QImage& source, const QRect& sourceRect, DWORD rop);

    QPaintDevice* device_ = nullptr;
    QPainter* painter_ = nullptr;
    std::unique_ptr<QPainter> ownPainter_;
    std::unique_ptr<QImage> ownImage_;
    QImage* image_ = nullptr;

    QFont font_;
    int escapement_ = 0;
    QPen pen_;
    QBrush brush_;
    COLORREF textColor_ = 0;
    COLORREF bkColor_ = 0xFFFFFF;
    int bkMode_ = OPAQUE;
    UINT textAlign_ = TA_LEFT | TA_TOP;
    QPoint origin_;
    QPoint current_;
    bool clipped_ = false;
    QRegion clip_; // device coordinates
    std::vector<State> saved_;
};
