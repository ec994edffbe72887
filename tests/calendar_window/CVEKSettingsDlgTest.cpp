/*
 * Drives the settings dialog by control id, with no user at the screen. Settings are filled in
 * before Create, which shows them in the controls, and pressing IDOK reads the controls back into
 * the dialog's settings, where the checks find them. The last test goes through the calendar
 * window instead, whose menu command opens the dialog.
 */
#include "CalendarWindowFixture.h"

#include "calendar_window/CVEKDlg.h"
#include "calendar_window/CVEKSettingsDlg.h"
#include "calendar_window/CalendarMenu.h"

namespace {

using CVEKSettingsDlgTest = CalendarWindowFixture;

TEST_F(CVEKSettingsDlgTest, RadiosShowAndReadTheMethods)
{
    struct Case {
        uint8_t miles, rtMinutes, rtMethod;
        int milesBox, rtMinutesBox, rtMethodBox;
        uint8_t milesRead, rtMinutesRead, rtMethodRead;
    };
    // The last row shows that OK stores what the radios say, not what was loaded: 55 lights the
    // button for 72, so 72 is read back, while 7 becomes 1 and 9 becomes 2.
    const Case cases[] = {
        {72, 0, 0, 6085, 6052, 6055, 72, 0, 0},
        {90, 1, 1, 6086, 6053, 6056, 90, 1, 1},
        {120, 2, 2, 6087, 6054, 6057, 120, 2, 2},
        {55, 7, 9, 6085, 6053, 6057, 72, 1, 2}, // values the radios cannot show
    };
    for (const Case& c : cases) {
        CVEKSettingsDlg dialog;
        dialog.settings.timesOfDaySettings.MilesMethod = c.miles;
        dialog.settings.timesOfDaySettings.StarsOutRabeinuTamMinutes = c.rtMinutes;
        dialog.settings.timesOfDaySettings.StarsOutRabeinuTamMethod = c.rtMethod;
        dialog.settings.timesOfDaySettings.TalitTfilinMethod = 4;
        dialog.Create();
        // Without the cast a uint8_t prints as a character, 72 as H.
        EXPECT_EQ(dialog.IsDlgButtonChecked(c.milesBox), BST_CHECKED) << int(c.miles);
        EXPECT_EQ(dialog.IsDlgButtonChecked(c.rtMinutesBox), BST_CHECKED) << int(c.rtMinutes);
        EXPECT_EQ(dialog.IsDlgButtonChecked(c.rtMethodBox), BST_CHECKED) << int(c.rtMethod);
        // The fourth group holds 4 in every row, so a mix-up with the other three groups would
        // show here or after OK.
        EXPECT_EQ(dialog.IsDlgButtonChecked(6050), BST_CHECKED);
        dialog.pressButton(IDOK);
        EXPECT_EQ(dialog.settings.timesOfDaySettings.MilesMethod, c.milesRead);
        EXPECT_EQ(dialog.settings.timesOfDaySettings.StarsOutRabeinuTamMinutes, c.rtMinutesRead);
        EXPECT_EQ(dialog.settings.timesOfDaySettings.StarsOutRabeinuTamMethod, c.rtMethodRead);
        EXPECT_EQ(dialog.settings.timesOfDaySettings.TalitTfilinMethod, 4);
    }
}

TEST_F(CVEKSettingsDlgTest, BoxesMapToTheirSwitchesAndDefaultsSpareCandles)
{
    CVEKSettingsDlg dialog;
    // A reference into the dialog's settings, so the checks after IDOK see what it wrote.
    TimesOfDaySettings& times = dialog.settings.timesOfDaySettings;
    times.flagCandleLighting = 0;
    times.flagMotzash = 0;
    times.flagMidday = 0;
    dialog.settings.bCalcHeights = 1;
    dialog.Create();
    EXPECT_EQ(dialog.IsDlgButtonChecked(6074), BST_UNCHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(6058), BST_CHECKED);
    dialog.CheckDlgButton(6083, BST_CHECKED); // stars out of the Gra
    dialog.pressButton(IDOK);
    EXPECT_EQ(times.flagStarsOutGra, 1);
    EXPECT_EQ(times.flagMidday, 0);

    // Starting from the first dialog's result gives Defaults three things to undo: heights on,
    // midday off and the Gra's stars on.
    CVEKSettingsDlg again;
    again.settings = dialog.settings;
    again.Create();
    again.pressButton(CVEKSettingsDlg::Defaults);
    EXPECT_EQ(again.IsDlgButtonChecked(6058), BST_UNCHECKED) << "heights off";
    EXPECT_EQ(again.IsDlgButtonChecked(6074), BST_CHECKED);
    EXPECT_EQ(again.IsDlgButtonChecked(6083), BST_UNCHECKED);
    again.pressButton(IDOK);
    TimesOfDaySettings expected;
    expected.flagCandleLighting = 0;
    expected.flagMotzash = 0;
    EXPECT_EQ(again.settings.timesOfDaySettings, expected) << "candles and the end of Shabbat untouched";
}

TEST_F(CVEKSettingsDlgTest, CancelInTheWindowChangesNothing)
{
    CVEKDlg window(nullptr, 0);
    window.Create();
    const VekSettings before = window.vekSettings();
    const QString times = window.timesText();
    // The answer has to be queued before the command, which opens the modal dialog.
    Dialog::answerNextModal(IDCANCEL);
    window.dispatchCommand(CalendarMenu::HalachicTimesSettings);
    EXPECT_EQ(window.vekSettings(), before);
    EXPECT_EQ(window.timesText(), times);

    Dialog::answerNextModal(IDOK); // OK as shown: the same settings
    window.dispatchCommand(CalendarMenu::HalachicTimesSettings);
    EXPECT_EQ(window.vekSettings(), before);
}

} // namespace
