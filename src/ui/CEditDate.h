// A civil date typed over a fixed mask ("dd/mm/yyyy" in the user's order).
// Leaving the field re-shows a day that exists in full; a text that is no
// such day is refused with a balloon and kept for correcting. Only a field
// that shows nothing but the mask holds no date: any other text is a date
// or refused.
#pragma once

#include "ui/CMaskedEdit.h"
#include "ui/TypedHebrewDate.h"

#include <cstdint>
#include <optional>

class CEditDate : public CMaskedEdit {
public:
    explicit CEditDate(QWidget* parent = nullptr);

    void SetLayout(QChar separator, int order);
    const DateLayout& layout() const { return layout_; }

    // Shows the date. Its text is taken back as that date for as long as
    // the field shows it, even a day the field would not take typed (the
    // year 24 shows as "0024").
    void SetDate(std::uint8_t day, std::uint8_t month, std::int32_t year);
    // The fields read and normalised, for owners that compute with whatever
    // the mask holds; TypedDate is what a typed text means.
    void GetDate(std::uint8_t& day, std::uint8_t& month, std::int32_t& year) const;
    void ShowEmptyMask() override;
    void Refresh() override;
    // Nothing but the mask's blanks and separators.
    bool IsBlank() const override;

    // The text read as written when it is a whole day that exists
    // (ReadCivilDate, a year of one or two digits completed), or the date
    // SetDate showed; none for a blank mask or any other text.
    std::optional<CivilDate> TypedDate() const;
    // Holds text that is no day: the owner keeps no date from it.
    bool IsRefused() const { return !IsBlank() && !TypedDate(); }
    // What the field says of a text that is no day: the part to correct.
    QString RefusalText() const;
    // The balloon at the field telling that its text is no day.
    void ShowRefusal();

    // A stored text that is no date the field can show: the field shows the
    // empty mask, and KeptText gives the stored text back until the field's
    // text changes, so that a save writes back what it did not show.
    void KeepUnshownText(const QString& stored);
    QString KeptText() const { return kept_; }

    static void NormalizeDate(std::uint8_t& day, std::uint8_t& month, std::int32_t& year);

    // Never narrower than a whole date: a layout that squeezed the field
    // would show a day cut, and leave places of it no click can reach.
    QSize minimumSizeHint() const override;

protected:
    void typeKey(QChar ch, Run run) override;
    void deleteKey(bool backward) override;
    void takePasted(const QString& pasted) override;

private:
    // A key the field did not take: the words say that the field stays as
    // it was, and what is wrong with it when it holds no date.
    void refuseKey(QChar ch);
    QString example() const;

    DateLayout layout_;
    std::optional<DateTypingRun> run_;
    std::optional<CivilDate> held_;
    QString heldText_;
    QString kept_;
};
