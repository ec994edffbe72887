// A time of day typed over the mask "  :  ", normalised when read.
#pragma once

#include "ui/CMaskedEdit.h"

#include <cstdint>

class CEditTime : public CMaskedEdit {
public:
    explicit CEditTime(QWidget* parent = nullptr);

    void GetTime(std::uint8_t& hours, std::uint8_t& minutes) const;
    void ShowEmptyMask() override;
    void Refresh() override;

protected:
    void typeKey(QChar ch, Run run) override;
    void deleteKey(bool backward) override;
};
