/*
 * Edits a copy of the calendar settings through check boxes and radio groups. Opening the dialog
 * fills the controls from the copy, and OK reads them back into it before closing. A radio group
 * is handled as its first control id plus a zero-based index, translated where the stored number
 * is not that index. The Defaults command changes only what the controls show, so the copy stays
 * as it was until OK.
 */
#include "calendar_window/CVEKSettingsDlg.h"

#include "platform/widgets/CButtonST.h"
#include "ui_CVEKSettingsDlg.h"

namespace {

// The check box of each switch the dialog edits.
struct SwitchBox {
    int id;
    int32_t TimesOfDaySettings::*field;
};
// Both showSettings and OnOK walk this table, so a switch added here is shown and stored without
// further code. A flag with no row here is left untouched by OK.
constexpr SwitchBox kSwitches[] = {
    {6064, &TimesOfDaySettings::flagBreakOfDawn},
    {6065, &TimesOfDaySettings::flagTalitTfilin},
    {6066, &TimesOfDaySettings::flagSunrise},
    {6072, &TimesOfDaySettings::flagPropHourMaga},
    {6073, &TimesOfDaySettings::flagPropHourGra},
    {6067, &TimesOfDaySettings::flagEndShmaMaga},
    {6068, &TimesOfDaySettings::flagEndShmaGra},
    {6069, &TimesOfDaySettings::flagEndShachritMaga},
    {6070, &TimesOfDaySettings::flagEndShachritGra},
    {6074, &TimesOfDaySettings::flagMidday},
    {6075, &TimesOfDaySettings::flagMinchaGdolaMaga},
    {6076, &TimesOfDaySettings::flagMinchaGdolaGra},
    {6077, &TimesOfDaySettings::flagMinchaGdola30},
    {6078, &TimesOfDaySettings::flagMinchaKtanaMaga},
    {6079, &TimesOfDaySettings::flagMinchaKtanaGra},
    {6080, &TimesOfDaySettings::flagPlagHaMinchaMaga},
    {6081, &TimesOfDaySettings::flagPlagHaMinchaGra},
    {6071, &TimesOfDaySettings::flagSunset},
    {6082, &TimesOfDaySettings::flagStarsOutStandard},
    {6083, &TimesOfDaySettings::flagStarsOutGra},
    {6084, &TimesOfDaySettings::flagStarsOutRashaz},
    {6063, &TimesOfDaySettings::flagStarsOutRt},
};

// In the order of the radio buttons: index 1 stores 90. showSettings spells out the reverse
// mapping, so the two must change together.
constexpr int kMiles[] = {72, 90, 120};

} // namespace

CVEKSettingsDlg::CVEKSettingsDlg(QWidget* parent)
    : CSKDialog(DialogTemplates::CVEKSettingsDlg, parent), ui_(std::make_unique<Ui::CVEKSettingsDlg>())
{
    ui_->setupUi(body());
    onCommand(Defaults, [this] {
        // Starts from the stored settings, not from what the user has ticked since opening, and
        // goes to the controls only.
        VekSettings defaults = settings;
        defaults.bCalcHeights = 0;
        const TimesOfDaySettings standard;
        // Candle lighting and the end of Shabbat have no box here and keep their values.
        TimesOfDaySettings& times = defaults.timesOfDaySettings;
        const int32_t candles = times.flagCandleLighting;
        const int32_t motzash = times.flagMotzash;
        times = standard;
        times.flagCandleLighting = candles;
        times.flagMotzash = motzash;
        showSettings(defaults);
    });
}

CVEKSettingsDlg::~CVEKSettingsDlg() = default;

bool CVEKSettingsDlg::OnInitDialog()
{
    SetSkin(1);
    SetWindowText(tr("Times of day settings"));
    for (auto* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    showSettings(settings);
    return true;
}

// Needs consecutive control ids within a group. An index out of range moves to the nearest button:
// 7 in the three dawn buttons checks 6043 + 2 = 6045.
void CVEKSettingsDlg::checkRadio(int first, int count, int index)
{
    CheckDlgButton(first + std::clamp(index, 0, count - 1), BST_CHECKED);
}

// Gives the first index when no button is checked, so the result can index kMiles directly.
int CVEKSettingsDlg::checkedRadio(int first, int count) const
{
    for (int i = 0; i < count; ++i)
        if (IsDlgButtonChecked(first + i) == BST_CHECKED)
            return i;
    return 0;
}

void CVEKSettingsDlg::showSettings(const VekSettings& shown)
{
    const TimesOfDaySettings& times = shown.timesOfDaySettings;
    CheckDlgButton(CalcHeights, shown.bCalcHeights ? BST_CHECKED : BST_UNCHECKED);
    for (const SwitchBox& box : kSwitches)
        CheckDlgButton(box.id, times.*box.field ? BST_CHECKED : BST_UNCHECKED);
    // A stored number other than 90 or 120 shows as the first button, and OK then stores 72 in its
    // place.
    checkRadio(MilesFirst, 3, times.MilesMethod == 90 ? 1 : times.MilesMethod == 120 ? 2 : 0);
    checkRadio(DawnFirst, 3, times.RiseSetDiffMethod);
    checkRadio(TalitFirst, 6, times.TalitTfilinMethod);
    // Numbers other than 0 and 2 fall to the middle button: a stored 5 is shown there and becomes
    // 1 on OK.
    checkRadio(RtMinutesFirst, 3, times.StarsOutRabeinuTamMinutes == 0 ? 0 : times.StarsOutRabeinuTamMinutes == 2 ? 2 : 1);
    checkRadio(RtMethodFirst, 3, times.StarsOutRabeinuTamMethod == 0 ? 0 : times.StarsOutRabeinuTamMethod == 1 ? 1 : 2);
}

void CVEKSettingsDlg::OnOK()
{
    TimesOfDaySettings& times = settings.timesOfDaySettings;
    settings.bCalcHeights = IsDlgButtonChecked(CalcHeights) == BST_CHECKED ? 1 : 0;
    for (const SwitchBox& box : kSwitches)
        times.*box.field = IsDlgButtonChecked(box.id) == BST_CHECKED ? 1 : 0;
    times.MilesMethod = uint8_t(kMiles[checkedRadio(MilesFirst, 3)]);
    times.RiseSetDiffMethod = uint8_t(checkedRadio(DawnFirst, 3));
    times.TalitTfilinMethod = uint8_t(checkedRadio(TalitFirst, 6));
    times.StarsOutRabeinuTamMinutes = uint8_t(checkedRadio(RtMinutesFirst, 3));
    times.StarsOutRabeinuTamMethod = uint8_t(checkedRadio(RtMethodFirst, 3));
    EndDialog(IDOK);
}
