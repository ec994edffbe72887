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

protected:
    void typeKey(QChar ch, Run run) override;
    void deleteKey(bool backward) override;

private:
    std::optional<TimeTypingRun> run_;
};
