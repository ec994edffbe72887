// A push button painted by the program on the colour of the dialog behind
// it, with an optional picture whose key colour shows that background. It
// lights up under the mouse. Forms promote their buttons to it.
#pragma once

#include "platform/Picture.h"
#include "platform/WinTypes.h"

#include <QImage>
#include <QPushButton>

class CButtonST : public QPushButton {
    Q_OBJECT
public:
    explicit CButtonST(QWidget* parent = nullptr);
    explicit CButtonST(const QString& text, QWidget* parent = nullptr);

    // The colour the button stands on (the dialog's background).
    void SetFaceColor(COLORREF color);
    COLORREF faceColor() const { return face_; }
    // A picture beside the text; pixels of the key colour are left out.
    void SetBitmap(const QImage& image, COLORREF transparent = 0xFF00FF);
    bool SetBitmapResource(int id, COLORREF transparent = 0xFF00FF);
    const QImage& bitmap() const { return picture_; }
    bool isHot() const { return hot_; }

    // The caption's block: its widest line by its lines.
    QSize captionSize() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    COLORREF face_;
    QImage picture_;
    bool hot_ = false;
};
