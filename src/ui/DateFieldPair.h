// One date typed in either calendar: a civil date edit, a Hebrew date text
// and a picker button, kept in step, in every window that takes a date. The
// rule is the same everywhere, so that a day is never stored that the fields
// do not show:
// - leaving either field takes what it shows when that reads as a day, and
//   the other field shows the same day;
// - a text in either field that is no day is refused with a balloon and kept
//   for correcting; no date is held until it is, and the other field
//   empties rather than show the day held before as if it were still meant;
//   passing through that emptied field changes nothing;
// - the picker shows the day chosen in both fields;
// - a save first takes what the fields show, however it came: a screen
//   reader sets a text whole without the field ever being left;
// - a day the window showed is kept as it is shown, even one the fields
//   would not take typed.
#pragma once

// moc cannot read the C++20 library headers behind the date type.
#ifndef Q_MOC_RUN
#include "calendar/CalendarDate.h"
#endif

#include <QObject>

class CEditDate;
class QAbstractButton;
class QLineEdit;
class QWidget;

class DateFieldPair : public QObject {
    Q_OBJECT
public:
    // What a field the user empties means.
    enum class Emptied {
        // The date is removed: the other field empties too.
        NoDate,
        // An entry that always has a day: an emptied civil field shows the
        // day held again, an emptied Hebrew field asks for today.
        HeldDayOrToday,
    };

    // `afterSunset`, where the window has one, is the box of a day that began
    // at sunset: its Hebrew date is then the next civil day's. Ticking it
    // keeps the civil day held and shows its Hebrew date anew.
    DateFieldPair(QWidget* owner, CEditDate* civil, QLineEdit* hebrew, QAbstractButton* picker, Emptied emptied,
        QAbstractButton* afterSunset = nullptr);

    bool isSet() const { return set_; }
    CivilDate date() const { return civil_; }
    HebrewDate hebrewDate() const { return hebrew_; }
    // The window's own filling: shown in both fields, without dateChanged.
    void setDate(CivilDate date);
    void clear();
    // A stored text that is no date the fields can show: they stay empty,
    // and keptText gives the text back while the user changes neither, so
    // that a save writes back what the window could not show.
    void keepUnshown(const QString& stored);
    QString keptText() const;
    // A row's stored date ("yyyy-mm-dd"): shown, or kept unshown when it is
    // no day. Never another day in its place: a window that needs a day then
    // asks for one at Save rather than writing over the stored text the day
    // it happened to show.
    void showStored(const QString& stored);

    // For a window that needs a date: true while one is held; else says why
    // at the field at fault, so that every save pressed without a date is
    // answered. What the fields show is taken first.
    bool confirmHeld();
    // For a window whose date may be left out: true when the fields hold a
    // date or none at all; false, after saying so, while either holds a text
    // that is no day. What the fields show is taken first.
    bool confirmShown();

signals:
    // The user chose another day, or none: by typing, emptying a field, a
    // text refused, or the picker.
    void dateChanged();

private:
    // Takes a text the fields show but were not left with: one a screen
    // reader set, or one still being typed in.
    void takeShown();
    // Either field holds a text it refused (rather than being empty).
    bool holdsRefusedText() const;
    // The Hebrew field shows the day held as this pair wrote it, which is
    // kept without being read again (a day before the fields' first).
    bool hebrewShowsHeld() const;
    bool afterSunset() const;
    HebrewDate hebrewOf(CivilDate civil) const;
    CivilDate civilOf(HebrewDate hebrew) const;
    void hold(CivilDate date);
    void take(CivilDate date);
    void takeNone();
    void show();
    void takeCivil();
    void takeHebrew();
    void refuseHebrew();
    void refuseCivil();
    void pick();

    QWidget* owner_;
    CEditDate* civilEdit_;
    QLineEdit* hebrewEdit_;
    Emptied emptied_;
    QAbstractButton* afterSunset_;
    CivilDate civil_;
    HebrewDate hebrew_;
    bool set_ = false;
    // The Hebrew text is the user's own, not one this window wrote or emptied.
    bool hebrewTyped_ = false;
};
