// A flat picture button that shows its edge only under the mouse: the
// toolbar-like print, export and picker buttons of the lists.
#pragma once

#include "platform/WinTypes.h"

#include <QImage>
#include <QToolButton>

class FooButton : public QToolButton {
    Q_OBJECT
public:
    explicit FooButton(QWidget* parent = nullptr);

    // The picture; pixels of the key colour (magenta by default) are left out.
    void SetBitmap(const QImage& image, COLORREF transparent = 0xFF00FF);
    bool SetBitmapResource(int id, COLORREF transparent = 0xFF00FF);
    void SetFaceColor(COLORREF color);
    bool isHot() const { return hot_; }
    // A check button over a mixed selection shows neither on nor off.
    void SetIndeterminate(bool mixed);
    bool isIndeterminate() const { return mixed_; }

    QSize sizeHint() const override;

protected:
    // The part of the button the picture is centred in.
    virtual QRect pictureArea() const { return rect(); }
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QImage picture_;
    COLORREF face_;
    bool hot_ = false;
    bool mixed_ = false;
};
