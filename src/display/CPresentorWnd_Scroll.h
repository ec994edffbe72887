// The scrolling frame around the design surface: scroll bars appear when the
// surface is larger than the frame, and the surface's messages go on to the
// frame's own parent.
#pragma once

#include "platform/WinTypes.h"

#include <QPointer>
#include <QScrollArea>

class CPresentorWnd_Scroll : public QScrollArea {
    Q_OBJECT
public:
    explicit CPresentorWnd_Scroll(QWidget* parent = nullptr);
    ~CPresentorWnd_Scroll() override;

    // Shows the window (none to empty the frame); the previous one goes back
    // to its former parent. The frame never deletes a window it was given.
    void SetContent(QWidget* content);
    QWidget* GetContent() const { return widget(); }
    // The full-screen show takes the content away as a window of its own and
    // brings it back: meanwhile the frame must not place it, or a
    // right-to-left frame would push the show off its screen.
    QWidget* LendContent();
    void TakeContentBack(QWidget* content);
    // Reads the content's size again and shows or hides the bars.
    void UpdateScrollBars();
    void SetBackgroundColor(COLORREF color);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> previousParent_;
    Qt::WindowFlags previousFlags_;
};
