#include "ui/GrowingRows.h"

#include "platform/widgets/Dialog.h"
#include "platform/widgets/WindowPlacement.h"

#include <QAccessible>
#include <QApplication>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>

GrowingRows::GrowingRows(Dialog* window, QWidget* rowsArea)
    : QObject(window), window_(window), rows_(rowsArea), holder_(new QScrollArea(rowsArea->parentWidget()))
{
    holder_->setObjectName(rowsArea->objectName() + QStringLiteral("Scroll"));
    holder_->setFrameShape(QFrame::NoFrame);
    holder_->setWidgetResizable(true);
    holder_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only a holder: Tab goes to the rows' controls.
    holder_->setFocusPolicy(Qt::NoFocus);
    rowsArea->parentWidget()->layout()->replaceWidget(rowsArea, holder_);
    holder_->setWidget(rowsArea);
    // The window's own face shows through, as it did behind the rows.
    holder_->viewport()->setAutoFillBackground(false);
    rowsArea->setAutoFillBackground(false);
    // As high as the rows there are, from the start: a scrolling view of its
    // own would ask for room for its scroll bars, and the window would
    // never be smaller than that.
    holder_->setFixedHeight(rowsArea->sizeHint().height());
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { showFocused(now); });
}

void GrowingRows::showFocused(QWidget* focused)
{
    if (focused && rows_->isAncestorOf(focused))
        holder_->ensureWidgetVisible(focused, 0, 0);
}

// The window's layouts asked again, now: a holder inside a group box would
// otherwise tell the window its new height only once the event loop turns.
void GrowingRows::settle()
{
    for (QWidget* part = holder_->parentWidget(); part && part != window_; part = part->parentWidget()) {
        if (part->layout())
            part->layout()->activate();
        part->updateGeometry();
    }
    window_->layout()->activate();
}

void GrowingRows::fit()
{
    window_->ensurePolished(); // before it shows, the style has not sized the buttons yet
    rows_->layout()->activate();
    const QSize rows = rows_->sizeHint().expandedTo(rows_->minimumSizeHint());
    holder_->setMinimumWidth(rows.width());
    holder_->setFixedHeight(rows.height());
    settle();
    QSize wanted = window_->sizeHint().expandedTo(window_->minimumSizeHint());
    const int room = FreeScreenArea(window_).height();
    if (wanted.height() > room) {
        // What the screen lacks comes off the rows, which scroll; two rows
        // stay in sight whatever the screen.
        const QLayoutItem* first = rows_->layout()->count() > 0 ? rows_->layout()->itemAt(0) : nullptr;
        const int least = std::min(rows.height(), 2 * (first ? first->sizeHint().height() : rows.height()));
        holder_->setFixedHeight(std::max(least, rows.height() - (wanted.height() - room)));
        holder_->setMinimumWidth(rows.width() + holder_->verticalScrollBar()->sizeHint().width());
        settle();
        wanted = window_->sizeHint().expandedTo(window_->minimumSizeHint());
    }
    const QSize before = window_->size();
    window_->resize(std::max(window_->width(), wanted.width()), wanted.height());
    // Before it is first shown, showing it centres it.
    if (window_->size() != before && window_->isVisible() && window_->windowHandle()
        && window_->windowHandle()->isExposed())
        window_->CenterWindow();
    if (QWidget* focused = QApplication::focusWidget())
        showFocused(focused);
    tellNamesChanged();
}

// A reader keeps the name it once read of a control and reads it again only
// when told it changed: "Cheque amount 2" was heard for two rows after a row
// was put in above one of them.
void GrowingRows::tellNamesChanged()
{
    if (!QAccessible::isActive())
        return;
    for (QWidget* control : rows_->findChildren<QWidget*>()) {
        QAccessibleEvent changed(control, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}
