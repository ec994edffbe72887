/*
 * Fills the process-wide skin table. AddSkin loads the bitmaps for one record, in which only the
 * two top-left parts differ from skin to skin, and skin() looks records up by index.
 */
#include "ui/SkinRecord.h"

#include <QDir>

// Stands outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void initSkinResources()
{
    Q_INIT_RESOURCE(skins); // the artwork lives in this static library
}

namespace SkinTable {

namespace {

// Bitmap ids of the parts that every skin shares (0 and 20 come from AddSkin).
constexpr std::array<int, SkinPartCount> kPartIds = {
    0,
    148,
    143,
    139,
    141,
    135,
    137,
    134,
    151,
    149,
    149,
    153,
    152,
    150,
    150,
    154,
    152,
    150,
    150,
    154,
    0,
    148,
    140,
    142,
    136,
    138,
};

} // namespace

std::vector<SkinRecord>& skins()
{
    static std::vector<SkinRecord> table;
    return table;
}

int AddSkin(int topLeftId, int mirroredTopLeftId)
{
    // The artwork must be registered before the first part is loaded from it.
    initSkinResources();
    SkinRecord record;
    for (int i = 0; i < SkinPartCount; ++i) {
        int id = kPartIds[size_t(i)];
        if (i == SkinTopLeft)
            id = topLeftId;
        else if (i == SkinTopLeftRtl)
            id = mirroredTopLeftId;
        record.parts[size_t(i)].LoadResource(id);
    }
    skins().push_back(std::move(record));
    return int(skins().size()) - 1;
}

// The pointer goes into the vector, so a later AddSkin or Clear can leave it dangling. An index
// out of range gives null.
const SkinRecord* skin(int index)
{
    if (index < 0 || index >= int(skins().size()))
        return nullptr;
    return &skins()[size_t(index)];
}

void InstallDefaultSkins()
{
    if (!skins().empty())
        return;
    AddSkin(145, 146);
    AddSkin(144, 147);
}

void Clear() { skins().clear(); }

} // namespace SkinTable
