#include "bookkeeping/PaymentDateFields.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewDateText.h"
#include "ui/CEditDate.h"
#include "ui/ListHelpers.h"
#include "ui/NoDateHeld.h"
#include "ui/RefusedDateReminder.h"
#include "ui/TypedHebrewDate.h"

#include <QAbstractButton>

PaymentDateFields::PaymentDateFields(QWidget* owner, CEditDate* civil, QLineEdit* hebrew, QAbstractButton* picker)
    : QObject(owner), owner_(owner), civilEdit_(civil), hebrewEdit_(hebrew)
{
    ApplyDateFormat(civilEdit_);
    connect(civilEdit_, &QLineEdit::editingFinished, this, &PaymentDateFields::takeCivil);
    connect(hebrewEdit_, &QLineEdit::editingFinished, this, &PaymentDateFields::takeHebrew);
    connect(hebrewEdit_, &QLineEdit::textEdited, this, [this] { hebrewTyped_ = true; });
    RemindRefusedHebrewDate(hebrewEdit_);
    connect(picker, &QAbstractButton::clicked, this, &PaymentDateFields::pick);
}

void PaymentDateFields::setDate(CivilDate date)
{
    civil_ = date;
    hebrew_ = CivilToHebrew(date);
    set_ = true;
    show();
}

void PaymentDateFields::show()
{
    civilEdit_->SetDate(civil_.day, civil_.month, civil_.year);
    hebrewEdit_->setText(FormatHebrewDate(hebrew_));
    hebrewTyped_ = false;
}

void PaymentDateFields::takeCivil()
{
    if (civilEdit_->IsBlank()) { // an empty mask reads as 1 January 2000
        if (set_)
            show();
        return;
    }
    const std::optional<CivilDate> typed = civilEdit_->TypedDate();
    if (!typed)
        refuseCivil();
    else if (!(set_ && *typed == civil_))
        setDate(*typed);
    else
        show();
}

void PaymentDateFields::takeHebrew()
{
    const QString text = hebrewEdit_->text().trimmed();
    if (text.isEmpty()) {
        // Only the user's own emptying asks for today: a field this window
        // emptied, or one never filled, chooses nothing.
        if (hebrewTyped_)
            setDate(TodayCivilDate());
        return;
    }
    const std::optional<HebrewDate> parsed = ReadTypedHebrewDate(text);
    if (!parsed)
        refuseHebrew();
    else if (!(set_ && *parsed == hebrew_))
        setDate(HebrewToCivil(*parsed));
    else
        show();
}

// No date is held while the Hebrew text cannot be read, so that saving
// cannot store a date the fields do not show; the text stays to be corrected.
void PaymentDateFields::refuseHebrew()
{
    set_ = false;
    civilEdit_->ShowEmptyMask();
    RefuseTypedHebrewDate(hebrewEdit_);
}

// The edit said so as it was left; the Hebrew field empties, as it would
// otherwise show the day held before as if it were still meant.
void PaymentDateFields::refuseCivil()
{
    set_ = false;
    hebrewEdit_->clear();
    hebrewTyped_ = false;
}

bool PaymentDateFields::holdsRefusedText() const
{
    const QString hebrew = hebrewEdit_->text().trimmed();
    return civilEdit_->IsRefused() || (!hebrew.isEmpty() && !ReadTypedHebrewDate(hebrew));
}

void PaymentDateFields::takeShown()
{
    const std::optional<CivilDate> civil = civilEdit_->TypedDate();
    if (civil ? !(set_ && *civil == civil_) : set_) {
        takeCivil();
        return;
    }
    const QString hebrew = hebrewEdit_->text().trimmed();
    if (set_ && !hebrew.isEmpty() && hebrew != FormatHebrewDate(hebrew_).trimmed())
        takeHebrew();
}

bool PaymentDateFields::confirmHeld()
{
    takeShown();
    if (!set_)
        ShowNoDateHeld(civilEdit_, hebrewEdit_);
    return set_;
}

void PaymentDateFields::pick()
{
    CivilDate day = set_ ? civil_ : TodayCivilDate();
    if (DatePicker && DatePicker(owner_, day))
        setDate(day);
}
