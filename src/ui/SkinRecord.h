// The skins of the dialog frame: 26 bitmap parts with their colours and
// numbers, in a process-wide table filled at start-up and addressed by index.
#pragma once

#include "ui/MemoryBitmap.h"

#include <array>
#include <vector>

// Indexes of the parts of a skin.
enum SkinPart : int {
    SkinTopLeft = 0,
    SkinTopRight = 1,
    SkinTop = 2,
    SkinLeft = 3,
    SkinRight = 4,
    SkinBottomLeft = 5,
    SkinBottomRight = 6,
    SkinBottom = 7,
    SkinMinimise = 8,
    SkinMaximise = 9,
    SkinRestore = 10,
    SkinClose = 11,
    SkinMinimiseHot = 12,
    SkinMaximiseHot = 13,
    SkinRestoreHot = 14,
    SkinCloseHot = 15,
    SkinMinimisePressed = 16,
    SkinMaximisePressed = 17,
    SkinRestorePressed = 18,
    SkinClosePressed = 19,
    SkinTopLeftRtl = 20,
    SkinTopRightRtl = 21,
    SkinLeftRtl = 22,
    SkinRightRtl = 23,
    SkinBottomLeftRtl = 24,
    SkinBottomRightRtl = 25,
    SkinPartCount = 26,
};

struct SkinRecord {
    std::array<MemoryBitmap, SkinPartCount> parts;
    COLORREF activeCaptionColor = 0x370000;
    COLORREF inactiveCaptionColor = 0x373737;
    bool useBackground = true;
    COLORREF backgroundColor = 0xE6E6E6;
    int buttonTop = 10;
    int buttonRightInset = 10;
    int buttonGap = 3;
    int buttonTopMinimised = 3;
    WORD cornerMask = 0x00FF; // bits 0-3: parts 0, 1, 5, 6; bits 4-7: parts 20, 21, 24, 25
    COLORREF regionKey = 0xFF00FF;

    const MemoryBitmap& part(int index) const { return parts[size_t(index)]; }
};

namespace SkinTable {

// The skins of the process; AddSkin appends and returns the new index.
std::vector<SkinRecord>& skins();
int AddSkin(int topLeftId, int mirroredTopLeftId);
const SkinRecord* skin(int index);
// The program's two skins: 0 for the main window (wide caption artwork), 1 for
// every other dialog. Added once; later calls do nothing.
void InstallDefaultSkins();
void Clear();

} // namespace SkinTable
