/*
 * Maps a calendar location, a daylight-saving shift and a reading mode between controls and
 * settings. The combo lists the built-in locations first and the user's after them, and the stored
 * location number follows from that order. FillLocations must run before LoadFromSettings can
 * select anything.
 */
#include "shell/CSettingsPageVek.h"

#include "app/CVelmo2App.h"
#include "settings/Velmo2Settings.h"
#include "ui_CSettingsPageVek.h"

CSettingsPageVek::CSettingsPageVek(AutoOpenDatabase* database, Velmo2Settings* settings, QWidget* parent)
    : CSettingsPage(SettingsPageTemplates::Vek, database, settings, parent),
      ui_(std::make_unique<Ui::CSettingsPageVek>())
{
    ui_->setupUi(body());
}

CSettingsPageVek::~CSettingsPageVek() = default;

bool CSettingsPageVek::OnInitDialog()
{
    CSettingsPage::OnInitDialog();
    FillLocations();
    return true;
}

void CSettingsPageVek::FillLocations()
{
    const CVelmo2App* app = AfxGetApp();
    const bool hebrew = app && app->languageCode == u"he";
    auto text = [hebrew](const VekLocation& location) {
        return QStringLiteral("%1 (%2)").arg(
            hebrew ? location.name_heb : location.name_eng, QString::number(location.candle_dif));
    };
    ui_->locationCombo->clear();
    // The data -1 marks a built-in location, which is stored by its position, so the order of this
    // list must stay the same. User locations carry their own id.
    for (const VekLocation& location : VekBuiltinLocations())
        ui_->locationCombo->addItem(text(location), -1);
    for (const VekLocation& location : m_userLocations)
        ui_->locationCombo->addItem(text(location), location.id);
}

void CSettingsPageVek::LoadFromSettings()
{
    const Velmo2Settings& s = *m_settings;
    int index = -1;
    // Numbers from kUserLocationIdBase up are user locations: id 7 is stored as the base plus 7.
    // The search starts after the built-in rows, and a location that no longer exists falls back
    // to row 0.
    if (s.Vek.iTimeZone >= kUserLocationIdBase) {
        for (int i = kBuiltinLocationCount; i < ui_->locationCombo->count() && index < 0; ++i) {
            if (ui_->locationCombo->itemData(i).toInt() + kUserLocationIdBase == s.Vek.iTimeZone)
                index = i;
        }
    } else if (s.Vek.iTimeZone >= 0 && s.Vek.iTimeZone < ui_->locationCombo->count()) {
        index = s.Vek.iTimeZone;
    }
    ui_->locationCombo->setCurrentIndex(index >= 0 ? index : 0);

    // The flag and the hours must agree. A cleared flag or hours outside 0 to 3 select the button
    // for no daylight saving; 2 hours select id 1080.
    const bool saving = s.Vek.bDaylightSaving && s.Vek.iDaylightSaving >= 0 && s.Vek.iDaylightSaving <= 3;
    CheckDlgButton(NoDaylightSaving + (saving ? s.Vek.iDaylightSaving : 0), BST_CHECKED);
    if (s.Vek_Parsha_Mode >= 0 && s.Vek_Parsha_Mode <= 2)
        CheckDlgButton(Combined + s.Vek_Parsha_Mode, BST_CHECKED);
}

void CSettingsPageVek::TakeInto(Velmo2Settings& s)
{
    const int index = ui_->locationCombo->currentIndex();
    if (index >= 0) {
        const int data = ui_->locationCombo->itemData(index).toInt();
        // The reverse of loading: the third built-in row gives 2, a user location gives its id
        // plus the base.
        s.Vek.iTimeZone = data == -1 ? index : data + kUserLocationIdBase;
    }
    for (int hours = 0; hours <= 3; ++hours) {
        if (IsDlgButtonChecked(NoDaylightSaving + hours)) {
            s.Vek.iDaylightSaving = hours;
            s.Vek.bDaylightSaving = hours != 0;
        }
    }
    // If no mode button is checked, as after loading a mode outside 0 to 2, the stored mode is
    // kept.
    for (int mode = 0; mode <= 2; ++mode) {
        if (IsDlgButtonChecked(Combined + mode))
            s.Vek_Parsha_Mode = mode;
    }
}
