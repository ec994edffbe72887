// A time of day typed over the mask "  :  " (TimeTypingRun), normalised when
// read; a key the field does not take is refused with a balloon that says
// how a time is typed.
#pragma once

#include "ui/CMaskedEdit.h"
#include "ui/TimeTypingRun.h"

#include <cstdint>
#include <optional>

class CEditTime : public CMaskedEdit {
public:
    explicit CEditTime(QWidget* parent = nullptr);

    void GetTime(std::uint8_t& hours, std::uint8_t& minutes) const;
    void ShowEmptyMask() override;
    void Refresh() override;

    // Holds a text that is no time, set whole (by a screen reader, or shown
    // from a file): an owner keeps nothing from it. The empty mask, or no
    // text at all, is no time and no refusal.
    bool IsRefused() const;
    // At a save: takes the focus and tells, at the field, that nothing was
    // saved and how a time is written; the text stays to be corrected.
    void ShowRefusal();

protected:
    void typeKey(QChar ch, Run run) override;
    void deleteKey(bool backward) override;

private:
    std::optional<TimeTypingRun> run_;
};

// The first time field inside `holder`, in the order of its form, that holds
// no time; null when none.
CEditTime* FirstRefusedTime(const QWidget* holder);
