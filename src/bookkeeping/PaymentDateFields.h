// The date of a payment typed in either calendar: a civil date edit, a
// Hebrew date text and a picker button, kept in step. Leaving either edit
// takes what was typed when it reads as a date; a Hebrew text the user
// emptied means today, and a text in either field that is no date is refused
// with a balloon, kept for correcting, and no date is held until it is.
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

class PaymentDateFields : public QObject {
    Q_OBJECT
public:
    PaymentDateFields(QWidget* owner, CEditDate* civil, QLineEdit* hebrew, QAbstractButton* picker);

    bool isSet() const { return set_; }
    // True while a date is held; else says why at the field at fault, so
    // that every save pressed without a date is answered. What the fields
    // show is taken first.
    bool confirmHeld();
    // Takes a text the fields show but were not left with: one a screen
    // reader set, or one still being typed in.
    void takeShown();
    // Either field holds a text it refused (rather than being empty).
    bool holdsRefusedText() const;
    CivilDate date() const { return civil_; }
    void setDate(CivilDate date);

private:
    void show();
    void takeCivil();
    void takeHebrew();
    void refuseHebrew();
    void refuseCivil();
    void pick();

    QWidget* owner_;
    CEditDate* civilEdit_;
    QLineEdit* hebrewEdit_;
    CivilDate civil_;
    HebrewDate hebrew_;
    bool set_ = false;
    // The Hebrew text is the user's own, not one this window wrote or emptied.
    bool hebrewTyped_ = false;
};
