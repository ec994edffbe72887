// Renders every printout of the seat map editor and a page of seat labels,
// in English and in Hebrew, into PNG files for a human look. Runs only when
// VELMORA_SCREENSHOTS names the output folder (scripts/screenshots sets it).
#include "AppFixture.h"

#include "platform/CDC.h"
#include "seating/CSeatsLabelsDlg.h"
#include "seating/CSeatsMappingDlg.h"
#include "seating/CSeatsMappingWnd.h"
#include "seating/SeatBlocks.h"
#include "ui/CPrintInfo.h"
#include "ui/CPrintPreviewDlg.h"

#include <QDir>
#include <QTimer>

#include <functional>

namespace {

// An A4 page at 100 dots an inch.
constexpr QSize kPage(827, 1169);

// Lays out an ark and two blocks of three rows by four seats, the second block 240 to the right of
// the first. In each block the four seats where (row + column) % 3 is 2 get no name, so the lists
// of taken and of empty seats both have something to show.
void fillHall(SeatMapHall& hall)
{
    SeatMapObject ark = NewSeatMapObject(SeatMapObject::NamedObject, 150, 0);
    ark.width = 160;
    ark.height = 40;
    ark.name = QString::fromUtf8("ארון הקודש");
    hall.append(ark);
    const char* families[] = {"Levi", "Cohen", "Mizrahi", "Peretz", "Biton", "Azulai"};
    for (int block = 0; block < 2; ++block) {
        // Emptied for each block, since the selection is what tells AssignBlock its seats;
        // otherwise the second call would get the first twelve as well.
        hall.selection.clear();
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column) {
                SeatMapObject* seat = hall.append(
                    NewSeatMapObject(SeatMapObject::Seat, 20 + block * 240 + column * 50, 80 + row * 50));
                seat->width = seat->height = 45;
                if ((row + column) % 3 != 2) {
                    // Adding the block number gives the same place another family: row 1, column 2
                    // is 6 % 6, Levi, in the first block and 7 % 6, Cohen, in the second.
                    seat->name = QString::fromLatin1(families[(row * 4 + column + block) % 6]);
                    seat->firstName = QStringLiteral("Dan");
                }
                hall.selection.push_back(seat);
            }
        AssignBlock(hall, std::uint8_t(block + 1));
    }
    hall.selection.clear();
    // In a hall that starts empty the ark is object 0, so object 3 is the third seat of the first
    // row. It carries only a member's id and no name of its own, so a name printed there has to
    // come from the members table.
    hall.objects[3]->memberId = 17;
    hall.objects[3]->name.reset();
    hall.objects[3]->firstName.reset();
}

QImage page(const std::function<void(CDC*, CPrintInfo*)>& begin, const std::function<void(CDC*, CPrintInfo*)>& print)
{
    QImage image(kPage, QImage::Format_RGB32);
    image.fill(Qt::white);
    // 3937 dots a metre is 100 an inch (3937 * 0.0254), the resolution that kPage is measured in.
    image.setDotsPerMeterX(3937);
    image.setDotsPerMeterY(3937);
    CDC dc(&image);
    CPrintInfo info;
    info.m_bPreview = true;
    info.m_rectDraw = QRect(QPoint(0, 0), kPage);
    begin(&dc, &info);
    // Set again because begin gets the same info and may change the rectangle; whatever else it
    // leaves in info is kept for print.
    info.m_rectDraw = QRect(QPoint(0, 0), kPage);
    print(&dc, &info);
    return image;
}

class SeatPrintoutScreenshots : public AppFixture { };

TEST_F(SeatPrintoutScreenshots, EveryPrintoutAndALabelPage)
{
    const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "VELMORA_SCREENSHOTS is not set";
    QDir().mkpath(folder);
    // The id must stay the one that fillHall gives to object 3.
    execute("INSERT INTO members (id, fname, lname, deleted) VALUES (17, 'Sara', 'Levi', 0)");
    app->settings.SynagogueName = QStringLiteral("Ohel Moshe");
    // English goes first, as nothing in the loop switches back from Hebrew.
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        CSeatsMappingDlg editor(nullptr, &app->database);
        editor.Create();
        editor.KillTimer(0);
        fillHall(editor.canvas()->hall());
        const QString suffix = hebrew ? QStringLiteral("-hebrew.png") : QStringLiteral(".png");
        const std::pair<int, const char*> printouts[] = {{CSeatsMappingDlg::PrintMapNumbersCommand, "map-numbers"},
            {CSeatsMappingDlg::PrintMapFullNamesCommand, "map-full-names"},
            {CSeatsMappingDlg::PrintMapLastNamesCommand, "map-last-names"},
            {CSeatsMappingDlg::PrintAllSeatsCommand, "list-all"},
            {CSeatsMappingDlg::PrintTakenSeatsCommand, "list-taken"},
            {CSeatsMappingDlg::PrintEmptySeatsCommand, "list-empty"}};
        for (const auto& [command, name] : printouts) {
            // Queued before the command, because the preview holds dispatchCommand until it is
            // closed. The timer fires in the preview's own event loop, and only then is
            // printPreview() asked for.
            QTimer::singleShot(0, [&editor] { editor.printPreview()->pressButton(CPrintPreviewDlg::ID_CLOSE); });
            editor.dispatchCommand(command);
            // Neither call names a printout: they draw the one that the command above left chosen
            // in the editor.
            const QImage shot = page([&editor](CDC* dc, CPrintInfo* info) { editor.OnBeginPrinting(dc, info); },
                [&editor](CDC* dc, CPrintInfo* info) { editor.OnPrintPage(dc, info); });
            EXPECT_TRUE(shot.save(QDir(folder).filePath(QStringLiteral("seat-print-") + QString::fromLatin1(name) + suffix)));
        }
        // Declared after its parent, the editor, so it is destroyed first.
        CSeatsLabelsDlg labels(&editor, &app->database);
        labels.Create();
        QTimer::singleShot(0, [&labels] { labels.printPreview()->pressButton(CPrintPreviewDlg::ID_CLOSE); });
        labels.pressButton(CSeatsLabelsDlg::Preview);
        const QImage shot = page([&labels](CDC* dc, CPrintInfo* info) { labels.OnBeginPrinting(dc, info); },
            [&labels](CDC* dc, CPrintInfo* info) { labels.OnPrintPage(dc, info); });
        EXPECT_TRUE(shot.save(QDir(folder).filePath(QStringLiteral("seat-labels-page") + suffix)));
    }
}

} // namespace
