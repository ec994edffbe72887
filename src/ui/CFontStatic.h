// A static text painted in a chosen face, size and colour on its own
// background: the synagogue title of the main window, the about box.
#pragma once

#include "platform/WinTypes.h"

#include <QLabel>

class CFontStatic : public QLabel {
    Q_OBJECT
public:
    enum StyleBits : int { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8, Antialiased = 16 };

    explicit CFontStatic(QWidget* parent = nullptr);

    // Stores face, height (device pixels) and colour; each set bit switches
    // its flag on, a clear bit leaves the flag as it was.
    void SetFontStyle(const QString& face, int height, COLORREF color, int styleBits);

    // Owners set these directly.
    bool hasBackground = false;
    COLORREF backgroundColor = 0;

    QString face() const { return face_; }
    int fontHeight() const { return height_; }
    COLORREF textColor() const { return color_; }
    bool isBold() const { return bold_; }
    bool isItalic() const { return italic_; }
    QFont paintFont() const;

    // Sized from the painted font, so that layouts give the text its room.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString face_ = QStringLiteral("MS Sans Serif");
    int height_ = 8;
    COLORREF color_ = 0;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    bool strikeOut_ = false;
    bool antialiased_ = false;
};
