// Renders a small hall with lettered blocks, named objects, bound and named
// seats and a selection, in Latin and in Hebrew block letters, into PNG
// files for a human look. Runs only when VELMORA_SCREENSHOTS names the
// output folder (scripts/screenshots sets it).
#include "seating/CSeatsMappingWnd.h"
#include "seating/SeatBlocks.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

void fillSampleHall(CSeatsMappingWnd& canvas)
{
    SeatMapHall& hall = canvas.hall();
    SeatMapObject ark = NewSeatMapObject(SeatMapObject::NamedObject, 160, 10);
    ark.width = 120;
    ark.height = 40;
    ark.name = QString::fromUtf8("ארון הקודש");
    hall.append(ark);
    SeatMapObject door = NewSeatMapObject(SeatMapObject::NamedObject, 10, 230);
    door.name = QStringLiteral("Door");
    hall.append(door);

    for (int block = 0; block < 3; ++block) {
        hall.selection.clear();
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                hall.selection.push_back(
                    hall.append(NewSeatMapObject(SeatMapObject::Seat, 20 + block * 140 + column * 30, 80 + row * 40)));
        // Block 23 shows "*" among the Hebrew letters.
        AssignBlock(hall, std::uint8_t(block == 2 ? 23 : block + 1));
    }
    hall.selection.clear();
    for (int column = 0; column < 5; ++column)
        hall.selection.push_back(hall.append(NewSeatMapObject(SeatMapObject::Seat, 120 + column * 30, 230)));
    AssignBlock(hall, 0);

    hall.objects[2]->memberId = 17;
    hall.objects[3]->name = QStringLiteral("Cohen");
    hall.selection = {hall.objects[5].get(), hall.objects[0].get()};
}

} // namespace

TEST(SeatMapScreenshots, HallWithLetteredBlocks)
{
    const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "VELMORA_SCREENSHOTS is not set";
    QDir().mkpath(folder);
    struct Shot {
        SeatLetterSet letters;
        const char* name;
    };
    for (const Shot& shot :
        {Shot {SeatLetterSet::Latin, "seat-map-latin"}, Shot {SeatLetterSet::Hebrew, "seat-map-hebrew"}}) {
        CSeatsMappingWnd canvas;
        canvas.resize(460, 280);
        fillSampleHall(canvas);
        canvas.SetBlockLetters(shot.letters);
        canvas.show();
        const QString path = QDir(folder).filePath(QString::fromUtf8(shot.name) + QStringLiteral(".png"));
        EXPECT_TRUE(canvas.grab().save(path)) << path.toStdString();
        canvas.SetZoom(2);
        canvas.UpdateFonts();
        canvas.Redraw();
        EXPECT_TRUE(canvas.grab().save(path.chopped(4) + QStringLiteral("-zoom2.png")));
    }
}
