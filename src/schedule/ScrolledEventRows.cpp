/*
 * Keeps the events' names and times in two lists and shows a window of them, starting at first_,
 * in a fixed set of edits. Scrolling by bar, by wheel or to a refused time goes through
 * setFirstRow(), which stores the visible texts before it refills the edits. The lists must hold
 * at least as many events as there are rows.
 */
#include "schedule/ScrolledEventRows.h"

#include "ui/CEditTime.h"
#include "ui/MaskedTyping.h"

#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

ScrolledEventRows::ScrolledEventRows(
    int eventCount, QList<QLineEdit*> nameEdits, QList<CEditTime*> timeEdits, QScrollBar* bar, QObject* parent)
    : QObject(parent), nameEdits_(std::move(nameEdits)), timeEdits_(std::move(timeEdits)), bar_(bar)
{
    names_.resize(eventCount);
    times_.resize(eventCount);
    if (bar_) {
        // The bar's range is that of the first row; its page is the rows shown.
        bar_->setRange(0, lastFirstRow());
        bar_->setPageStep(visibleRows());
        bar_->setSingleStep(1);
        bar_->setValue(0);
        connect(bar_, &QScrollBar::valueChanged, this, &ScrolledEventRows::setFirstRow);
    }
}

void ScrolledEventRows::setEvents(const QStringList& names, const QStringList& times)
{
    for (int i = 0; i < eventCount(); ++i) {
        names_[i] = names.value(i);
        times_[i] = times.value(i);
    }
    // Set directly, because setFirstRow() would first store the old texts still in the edits over
    // the new lists.
    first_ = 0;
    refill();
    if (bar_) {
        const QSignalBlocker quiet(bar_);
        bar_->setValue(0);
    }
}

void ScrolledEventRows::store()
{
    for (int row = 0; row < visibleRows(); ++row) {
        names_[first_ + row] = nameEdits_[row]->text();
        times_[first_ + row] = StoredTimeText(timeEdits_[row]);
    }
}

void ScrolledEventRows::setFirstRow(int first)
{
    first = std::clamp(first, 0, lastFirstRow());
    if (first != first_) {
        store();
        first_ = first;
        refill();
    }
    if (bar_ && bar_->value() != first_) {
        // Blocked, so that moving the bar does not call setFirstRow() again through its signal.
        const QSignalBlocker quiet(bar_);
        bar_->setValue(first_);
    }
}

// A delta of -240 at row 3 gives row 5; one smaller than 120 divides to 0 and moves nothing.
void ScrolledEventRows::wheel(int angleDelta) { setFirstRow(first_ - angleDelta / 120); }

void ScrolledEventRows::refill()
{
    for (int row = 0; row < visibleRows(); ++row) {
        nameEdits_[row]->setText(names_[first_ + row]);
        ShowStoredTime(timeEdits_[row], times_[first_ + row]);
    }
}

QString StoredTimeText(const CEditTime* edit)
{
    return !edit || (edit->IsBlank() && !edit->IsRefused()) ? QString() : edit->text();
}

CEditTime* ScrolledEventRows::ShowFirstRefusedTime()
{
    store();
    for (int event = 0; event < eventCount(); ++event) {
        if (times_[event].isEmpty() || MaskedTyping::isTimeAsTyped(times_[event]))
            continue;
        setFirstRow(event);
        // The list's end limits the scroll: with 10 events in 4 rows, event 8 leaves first_ at 6
        // and stands in row 2.
        return timeEdits_[event - first_];
    }
    return nullptr;
}

void ShowStoredTime(CEditTime* edit, const QString& time)
{
    if (time.isEmpty())
        edit->ShowEmptyMask();
    else
        edit->setText(time);
}
