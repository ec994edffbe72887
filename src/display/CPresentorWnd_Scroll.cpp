/*
 * Borrows one widget for a scroll area and gives it back to its former parent when it is replaced
 * or the frame is destroyed. SetContent records the parent and window flags that its next call
 * restores, while LendContent and TakeContentBack move the widget out and in without touching that
 * record. Presentor messages that reach the viewport are sent on to the frame's parent, whose
 * result becomes the event's.
 */
#include "display/CPresentorWnd_Scroll.h"

#include "display/PresentorMessages.h"
#include "platform/CDC.h"

#include <QResizeEvent>
#include <QScrollBar>

CPresentorWnd_Scroll::CPresentorWnd_Scroll(QWidget* parent) : QScrollArea(parent)
{
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);
    // The surface sends its messages to its parent, which is the viewport.
    viewport()->installEventFilter(this);
}

CPresentorWnd_Scroll::~CPresentorWnd_Scroll() { SetContent(nullptr); }

void CPresentorWnd_Scroll::SetContent(QWidget* content)
{
    // Taken out first, because setWidget deletes the widget it replaces.
    if (QWidget* previous = takeWidget()) {
        previous->setParent(previousParent_, previousFlags_);
        previousParent_ = nullptr;
    }
    if (!content)
        return;
    previousParent_ = content->parentWidget();
    previousFlags_ = content->windowFlags();
    content->setWindowFlags(Qt::Widget);
    setWidget(content);
    // setWidget switches the auto-fill on, so this has to come after it.
    content->setAutoFillBackground(false);
    content->move(0, 0);
    content->show();
}

QWidget* CPresentorWnd_Scroll::LendContent() { return takeWidget(); }

void CPresentorWnd_Scroll::TakeContentBack(QWidget* content)
{
    // Content set during the loan stays: setWidget would delete it.
    if (!content || widget())
        return;
    setWidget(content);
    content->setAutoFillBackground(false);
    content->show();
}

void CPresentorWnd_Scroll::UpdateScrollBars()
{
    if (!widget())
        return;
    // The frame lays its bars out again whenever it sees the content resized.
    QResizeEvent resized(widget()->size(), widget()->size());
    // Calling the base filter directly spares the content a resize event of its own.
    QScrollArea::eventFilter(widget(), &resized);
}

void CPresentorWnd_Scroll::SetBackgroundColor(COLORREF color)
{
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, qColorFrom(color));
    viewport()->setPalette(palette);
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
}

bool CPresentorWnd_Scroll::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewport()) {
        if (WindowMessageEvent* message = WindowMessageEvent::from(event);
            message && isPresentorMessage(message->message())) {
            message->setResult(SendMessage(parentWidget(), message->message(), message->wParam(), message->lParam()));
            return true;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}
