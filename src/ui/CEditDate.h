// A civil date typed over a fixed mask ("dd/mm/yyyy" in the user's order),
// corrected as it is typed and normalised when read.
#pragma once

#include "ui/CMaskedEdit.h"
#include "ui/TypedHebrewDate.h"

#include <cstdint>

class CEditDate : public CMaskedEdit {
public:
    explicit CEditDate(QWidget* parent = nullptr);

    void SetLayout(QChar separator, int order);
    const DateLayout& layout() const { return layout_; }

    void SetDate(std::uint8_t day, std::uint8_t month, std::int32_t year);
    void GetDate(std::uint8_t& day, std::uint8_t& month, std::int32_t& year) const;
    void ShowEmptyMask() override;
    void Refresh() override;

    static void NormalizeDate(std::uint8_t& day, std::uint8_t& month, std::int32_t& year);
    // A year read outside these is refused when the field re-shows itself.
    static constexpr std::int32_t kEarliestYearMeant = kFirstFieldDate.year;
    static constexpr std::int32_t kLatestYearMeant = kLastFieldDate.year;

protected:
    void typeChar(MaskedText& state, QChar ch) override;

private:
    void refuse();

    DateLayout layout_;
    QString shownDate_; // the date last set or accepted; empty for none
};
