// A seat bound without the mouse, as an office with a screen reader binds it:
// the seat map opened from the main window on a hall already saved, Tab
// until the map has the focus, Ctrl and the arrows from seat to seat, Enter for the
// binding box, the member's number typed where the box puts the keyboard;
// what the reader hears at each seat and what the saved hall keeps.
#include "Journey.h"

#include "seating/CSeatsMappingConnectSeatDlg.h"
#include "seating/CSeatsMappingDlg.h"
#include "seating/CSeatsMappingWnd.h"
#include "seating/HallBlob.h"
#include "seating/HallRows.h"

#include <QAccessible>

namespace {

class SeatBoundByKeysJourney : public JourneyTest {
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        execute("INSERT INTO members (id, fname, lname, deleted) VALUES (7, 'Moshe', 'Cohen', 0)");
        // Block A: three seats in the first row, one in the second.
        std::vector<SeatMapObject> seats;
        const QPoint places[] = {{0, 0}, {30, 0}, {60, 0}, {0, 30}};
        for (int i = 0; i < 4; ++i) {
            seats.push_back(NewSeatMapObject(SeatMapObject::Seat, places[i].x(), places[i].y()));
            seats.back().block = 1;
            seats.back().seatNumber = std::int16_t(i + 1);
        }
        HallBounds bounds;
        const QByteArray blob = WriteHallBlob(seats, &bounds);
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        ASSERT_TRUE(InsertHallRow(app->database.GetDatabase(), QStringLiteral("Main hall"), blob, bounds));
    }

    std::vector<SeatMapObject> storedSeats()
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        const auto row = ReadHallRow(app->database.GetDatabase(), QStringLiteral("Main hall"));
        const auto objects = row ? ReadHallBlob(row->blob) : std::nullopt;
        return objects.value_or(std::vector<SeatMapObject> {});
    }

    // What the reader says of the seat that has the focus in the map.
    static QString heard(CSeatsMappingWnd& map)
    {
        QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(&map)->focusChild();
        return focused ? focused->text(QAccessible::Name) : QStringLiteral("(nothing)");
    }

    QString words(const char* english, const char16_t* hebrew) const
    {
        return GetParam().hebrew ? QString::fromUtf16(hebrew) : QString::fromUtf8(english);
    }
};

TEST_P(SeatBoundByKeysJourney, TabArrowsAndEnterBindASeatThatTheReaderNamesAndTheHallKeeps)
{
    QAccessible::setActive(true); // as when a reader is attached
    const bool opened = StepsInModal<CSeatsMappingDlg>([&] { main->pressButton(CVelmo2Dlg::SeatsMapping); },
        [&](CSeatsMappingDlg& editor) {
            Dialog::answerNextModal(IDOK); // the hall the map offers a moment after it opens
            ASSERT_TRUE(QTest::qWaitFor([&] { return editor.hallName() == "Main hall"; }, 10000));
            CSeatsMappingWnd* map = editor.canvas();

            editor.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
            int presses = 0;
            while (!map->hasFocus() && ++presses <= 40) {
                QWidget* focused = QApplication::focusWidget();
                QTest::keyClick(focused ? focused : &editor, Qt::Key_Tab);
            }
            ASSERT_TRUE(map->hasFocus()) << "Tab reaches the map";
            EXPECT_EQ(QAccessible::queryAccessibleInterface(map)->text(QAccessible::Name),
                words("Seats map", u"מפת המקומות"));

            QTest::keyClick(map, Qt::Key_Right, Qt::ControlModifier);
            EXPECT_EQ(heard(*map), words("Row 1, block A, seat 1, free", u"שורה 1, גוש א, מקום 1, פנוי"));
            QTest::keyClick(map, Qt::Key_Right, Qt::ControlModifier);
            EXPECT_EQ(heard(*map), words("Row 1, block A, seat 2, free", u"שורה 1, גוש א, מקום 2, פנוי"));
            QTest::keyClick(map, Qt::Key_Down, Qt::ControlModifier);
            EXPECT_EQ(heard(*map), words("Row 2, block A, seat 4, free", u"שורה 2, גוש א, מקום 4, פנוי"));

            const bool bound = StepsInModal<CSeatsMappingConnectSeatDlg>([&] { QTest::keyClick(map, Qt::Key_Return); },
                [](CSeatsMappingConnectSeatDlg& binding) {
                    binding.activateWindow();
                    // active as the program sees it, not only as the platform does: the keys go to it
                    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &binding; }, 20000));
                    QWidget* number = binding.item(CSeatsMappingConnectSeatDlg::MemberId);
                    // typed where the box puts the keyboard: its first digit is not lost on a radio button
                    EXPECT_EQ(QApplication::focusWidget(), number);
                    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
                    // the field left, as the binding box's own tests leave it
                    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
                    QApplication::sendEvent(number, &left);
                    QCoreApplication::processEvents();
                    EXPECT_EQ(binding.GetDlgItemText(CSeatsMappingConnectSeatDlg::MemberLastName), "Cohen");
                    binding.pressButton(IDOK);
                });
            ASSERT_TRUE(bound) << "Enter opens the binding box";
            editor.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
            ASSERT_TRUE(map->hasFocus()) << "back on the map";
            EXPECT_EQ(heard(*map), words("Row 2, block A, seat 4, Cohen Moshe", u"שורה 2, גוש א, מקום 4, Cohen Moshe"));

            // The menu key opens it as well; Escape there leaves the seat as it was.
            QTest::keyClick(map, Qt::Key_Up, Qt::ControlModifier);
            EXPECT_EQ(heard(*map), words("Row 1, block A, seat 1, free", u"שורה 1, גוש א, מקום 1, פנוי"));
            const bool asked = StepsInModal<CSeatsMappingConnectSeatDlg>([&] { QTest::keyClick(map, Qt::Key_Menu); },
                [](CSeatsMappingConnectSeatDlg& binding) { QTest::keyClick(&binding, Qt::Key_Escape); });
            EXPECT_TRUE(asked) << "the menu key opens the binding box";

            editor.pressButton(CSeatsMappingDlg::SaveTool);
            EXPECT_FALSE(map->IsModified()) << "saved";
            if (map->IsModified())
                Dialog::answerNextModal(IDNO); // the question before the window closes
            editor.pressButton(IDCANCEL);
        });
    ASSERT_TRUE(opened);
    QAccessible::setActive(false);

    const std::vector<SeatMapObject> seats = storedSeats();
    ASSERT_EQ(seats.size(), 4u);
    const std::int32_t members[] = {-1, -1, -1, 7};
    for (size_t i = 0; i < seats.size(); ++i)
        EXPECT_EQ(seats[i].memberId, members[i]) << "seat " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Journeys, SeatBoundByKeysJourney,
    testing::Values(JourneyGround {false, false}, JourneyGround {true, false}), JourneyName);

} // namespace
