// A civil date typed over a fixed mask ("dd/mm/yyyy" in the user's order).
// Leaving the field re-shows a day that exists in full; a text that is no
// such day is refused with a balloon and kept for correcting.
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

    void SetDate(std::uint8_t day, std::uint8_t month, std::int32_t year);
    // The fields read and normalised, for owners that compute with whatever
    // the mask holds; TypedDate is what a typed text means.
    void GetDate(std::uint8_t& day, std::uint8_t& month, std::int32_t& year) const;
    void ShowEmptyMask() override;
    void Refresh() override;

    // The text read as written when it is a whole day that exists
    // (ReadCivilDate, a year of one or two digits completed); none for a
    // blank mask or any other text.
    std::optional<CivilDate> TypedDate() const;
    // Holds text that is no day: the owner keeps no date from it.
    bool IsRefused() const { return !IsBlank() && !TypedDate(); }
    // What the field says of a text that is no day: the part to correct.
    QString RefusalText() const;
    // The balloon at the field telling that its text is no day.
    void ShowRefusal();

    static void NormalizeDate(std::uint8_t& day, std::uint8_t& month, std::int32_t& year);

protected:
    bool typeChar(MaskedText& state, QChar ch) override;
    // A digit past a mask full to its end: the field keeps what it shows and
    // refuses the digit with the words the text with it would have.
    void refuseChar(QChar ch) override;
    void takePasted(const QString& pasted) override;

private:
    QString refusalTextOf(const QString& text) const;

    DateLayout layout_;
};
