// A few rows of edits (an event's name and its time) that show a window onto
// a longer list of events, moved by a scroll bar or the mouse wheel. The
// list keeps what the rows showed when they last moved: store() brings the
// typed texts in before anyone reads the list.
#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

class CEditTime;
class QLineEdit;
class QScrollBar;

class ScrolledEventRows : public QObject {
    Q_OBJECT
public:
    ScrolledEventRows(int eventCount, QList<QLineEdit*> nameEdits, QList<CEditTime*> timeEdits, QScrollBar* bar,
        QObject* parent = nullptr);

    int eventCount() const { return int(names_.size()); }
    int visibleRows() const { return int(nameEdits_.size()); }
    int firstRow() const { return first_; }
    int lastFirstRow() const { return eventCount() - visibleRows(); }

    // New lists (missing entries empty), shown from the first event.
    void setEvents(const QStringList& names, const QStringList& times);
    void clear() { setEvents({}, {}); }
    // The visible rows' texts into the lists.
    void store();
    const QStringList& names() const { return names_; }
    // Times as stored: an edit showing only its mask gives the empty text.
    const QStringList& times() const { return times_; }

    // The first event whose time is no time (set whole by a screen reader, or
    // read from the file) scrolled into view, and the field that shows it;
    // null when every time is a time or empty.
    CEditTime* ShowFirstRefusedTime();

    // Shows the rows from `first` (kept within the list) and sets the bar.
    void setFirstRow(int first);
    // One notch (120) of the wheel moves one row; a turn away from the user moves up.
    void wheel(int angleDelta);

private:
    void refill();

    QList<QLineEdit*> nameEdits_;
    QList<CEditTime*> timeEdits_;
    QScrollBar* bar_;
    QStringList names_;
    QStringList times_;
    int first_ = 0;
};

// The text a time edit is stored as: empty while it holds no digit, unless
// it holds a text that is no time, which is kept as it is to be refused.
QString StoredTimeText(const CEditTime* edit);
// Shows a stored time; the empty text shows the mask.
void ShowStoredTime(CEditTime* edit, const QString& time);
