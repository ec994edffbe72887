#include "ui/DateFieldPair.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewDateText.h"
#include "calendar/StoredDates.h"
#include "ui/CEditDate.h"
#include "ui/ListHelpers.h"
#include "ui/NoDateHeld.h"
#include "ui/RefusedDateReminder.h"
#include "ui/TypedHebrewDate.h"

#include <QAbstractButton>

DateFieldPair::DateFieldPair(QWidget* owner, CEditDate* civil, QLineEdit* hebrew, QAbstractButton* picker,
    Emptied emptied, QAbstractButton* afterSunset)
    : QObject(owner), owner_(owner), civilEdit_(civil), hebrewEdit_(hebrew), emptied_(emptied), afterSunset_(afterSunset)
{
    ApplyDateFormat(civilEdit_);
    civilEdit_->ShowEmptyMask();
    connect(civilEdit_, &QLineEdit::editingFinished, this, &DateFieldPair::takeCivil);
    connect(hebrewEdit_, &QLineEdit::editingFinished, this, &DateFieldPair::takeHebrew);
    connect(hebrewEdit_, &QLineEdit::textEdited, this, [this] { hebrewTyped_ = true; });
    RemindRefusedHebrewDate(hebrewEdit_);
    if (picker)
        connect(picker, &QAbstractButton::clicked, this, &DateFieldPair::pick);
    if (afterSunset_)
        connect(afterSunset_, &QAbstractButton::clicked, this, [this] {
            if (set_)
                take(civil_);
        });
}

// Read as the day is held, so that the box counts however it was ticked.
bool DateFieldPair::afterSunset() const { return afterSunset_ && afterSunset_->isChecked(); }

HebrewDate DateFieldPair::hebrewOf(CivilDate civil) const
{
    const HebrewDate hebrew = CivilToHebrew(civil);
    return afterSunset() ? NextHebrewDay(hebrew) : hebrew;
}

CivilDate DateFieldPair::civilOf(HebrewDate hebrew) const
{
    const CivilDate civil = HebrewToCivil(hebrew);
    return afterSunset() ? PrevCivilDay(civil) : civil;
}

void DateFieldPair::hold(CivilDate date)
{
    civil_ = date;
    hebrew_ = hebrewOf(date);
    set_ = true;
}

void DateFieldPair::setDate(CivilDate date)
{
    hold(date);
    show();
}

void DateFieldPair::clear()
{
    set_ = false;
    civilEdit_->ShowEmptyMask();
    hebrewEdit_->clear();
    hebrewTyped_ = false;
}

void DateFieldPair::keepUnshown(const QString& stored)
{
    clear();
    civilEdit_->KeepUnshownText(stored);
}

void DateFieldPair::showStored(const QString& stored)
{
    const CivilDate date = ParseStoredDashDate(stored);
    if (!stored.isEmpty() && IsValidCivilDate(date))
        setDate(date);
    else
        keepUnshown(stored);
}

QString DateFieldPair::keptText() const
{
    return set_ || !hebrewEdit_->text().trimmed().isEmpty() ? QString() : civilEdit_->KeptText();
}

void DateFieldPair::take(CivilDate date)
{
    setDate(date);
    emit dateChanged();
}

void DateFieldPair::takeNone()
{
    clear();
    emit dateChanged();
}

void DateFieldPair::show()
{
    civilEdit_->SetDate(civil_.day, civil_.month, civil_.year);
    hebrewEdit_->setText(FormatHebrewDate(hebrew_));
    hebrewEdit_->setCursorPosition(0); // a long date shows its day first
    hebrewTyped_ = false;
}

// A field that shows no day while none is held was emptied by this pair
// beside a text refused in the other: leaving it chooses nothing, and the
// refused text stays to be corrected.
void DateFieldPair::takeCivil()
{
    if (civilEdit_->IsBlank()) {
        if (!set_)
            return;
        if (emptied_ == Emptied::NoDate)
            takeNone();
        else
            show();
        return;
    }
    const std::optional<CivilDate> typed = civilEdit_->TypedDate();
    if (!typed)
        refuseCivil();
    else if (!(set_ && *typed == civil_))
        take(*typed);
    else
        show();
}

void DateFieldPair::takeHebrew()
{
    const QString text = hebrewEdit_->text().trimmed();
    if (text.isEmpty()) {
        if (emptied_ == Emptied::NoDate) {
            if (set_)
                takeNone();
        } else if (hebrewTyped_) { // only the user's own emptying asks for today
            take(TodayCivilDate());
        }
        return;
    }
    if (hebrewShowsHeld()) {
        show();
        return;
    }
    const std::optional<HebrewDate> parsed = ReadTypedHebrewDate(text);
    if (!parsed)
        refuseHebrew();
    else if (!(set_ && *parsed == hebrew_))
        take(civilOf(*parsed));
    else
        show();
}

// No date is held while the Hebrew text cannot be read, so that saving
// cannot store a date the fields do not show; the text stays to be corrected.
void DateFieldPair::refuseHebrew()
{
    set_ = false;
    civilEdit_->ShowEmptyMask();
    RefuseTypedHebrewDate(hebrewEdit_);
    emit dateChanged();
}

// The edit said so as it was left.
void DateFieldPair::refuseCivil()
{
    set_ = false;
    hebrewEdit_->clear();
    hebrewTyped_ = false;
    emit dateChanged();
}

bool DateFieldPair::hebrewShowsHeld() const
{
    return set_ && hebrewEdit_->text().trimmed() == FormatHebrewDate(hebrew_).trimmed();
}

bool DateFieldPair::holdsRefusedText() const
{
    const QString hebrew = hebrewEdit_->text().trimmed();
    return civilEdit_->IsRefused() || (!hebrew.isEmpty() && !hebrewShowsHeld() && !ReadTypedHebrewDate(hebrew));
}

void DateFieldPair::takeShown()
{
    const std::optional<CivilDate> civil = civilEdit_->TypedDate();
    if (civil ? !(set_ && *civil == civil_) : set_) {
        takeCivil();
        return;
    }
    const QString hebrew = hebrewEdit_->text().trimmed();
    if (hebrew.isEmpty() ? set_ : !hebrewShowsHeld())
        takeHebrew();
}

bool DateFieldPair::confirmHeld()
{
    takeShown();
    if (!set_)
        ShowNoDateHeld(civilEdit_, hebrewEdit_);
    return set_;
}

bool DateFieldPair::confirmShown()
{
    takeShown();
    if (!holdsRefusedText())
        return true;
    ShowNoDateHeld(civilEdit_, hebrewEdit_);
    return false;
}

// After sunset the Hebrew date held is the next civil day's: the picker
// opens on that day, and the day chosen there is the Hebrew date meant.
void DateFieldPair::pick()
{
    CivilDate day = TodayCivilDate();
    if (set_)
        day = afterSunset() ? NextCivilDay(civil_) : civil_;
    if (DatePicker && DatePicker(owner_, day))
        take(afterSunset() ? PrevCivilDay(day) : day);
}
