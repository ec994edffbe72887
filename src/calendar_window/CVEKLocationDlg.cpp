/*
 * Fills a form from one entry of a caller-owned list, or with defaults for a new entry, and turns
 * the form back into an entry when OK is pressed. While the form is open, an event filter watches
 * the numeric fields and recomputes the dependent ones each time one loses focus. The decimal
 * coordinates are the values that get stored; degrees, minutes and seconds are a second view of
 * them, tied together by a small table of control ids. The caller sets m_nId before opening,
 * because initialisation and saving both branch on it.
 */
#include "calendar_window/CVEKLocationDlg.h"

#include "calendar/VekLocationRows.h"
#include "calendar_window/CoordinateText.h"
#include "core/LanguageDocument.h"
#include "platform/widgets/CButtonST.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/CNumericEdit.h"
#include "ui/SaveFailureNotice.h"
#include "ui_CVEKLocationDlg.h"

#include <QEvent>

namespace {

// The three fields that show each decimal coordinate.
struct CoordinateFields {
    int decimal, degrees, minutes, seconds;
};
constexpr CoordinateFields kCoordinates[] = {
    {CVEKLocationDlg::Latitude, CVEKLocationDlg::LatitudeDegrees, CVEKLocationDlg::LatitudeMinutes,
        CVEKLocationDlg::LatitudeSeconds},
    {CVEKLocationDlg::Longitude, CVEKLocationDlg::LongitudeDegrees, CVEKLocationDlg::LongitudeMinutes,
        CVEKLocationDlg::LongitudeSeconds},
};

// Finds the row by any of its four ids and returns null for other controls. decimalLeft and
// degreesLeft use the result unchecked, so they must be given an id from the table.
const CoordinateFields* coordinateOf(int id)
{
    for (const CoordinateFields& fields : kCoordinates)
        if (id == fields.decimal || id == fields.degrees || id == fields.minutes || id == fields.seconds)
            return &fields;
    return nullptr;
}

// The cast drops any fraction, so 5.9 would count as 5.
int wholeNumber(const QString& text) { return int(ReadDecimalField(text)); }

} // namespace

CVEKLocationDlg::CVEKLocationDlg(QWidget* parent, AutoOpenDatabase* holder, QList<VekLocation>* locations)
    : CSKDialog(DialogTemplates::CVEKLocationDlg, parent), ui_(std::make_unique<Ui::CVEKLocationDlg>()),
      holder_(holder), locations_(locations)
{
    ui_->setupUi(body());
    for (CNumericEdit* decimal : {ui_->latitudeEdit, ui_->longitudeEdit, ui_->heightEdit})
        decimal->m_bAllowDecimal = true;
    // Height and candle minutes get the filter too, but eventFilter matches neither and passes
    // their events on.
    for (CNumericEdit* field : body()->findChildren<CNumericEdit*>())
        field->installEventFilter(this);
}

CVEKLocationDlg::~CVEKLocationDlg() = default;

bool CVEKLocationDlg::OnInitDialog()
{
    SetSkin(1);
    SetWindowText(tr("Locations settings"));
    for (auto* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    // Defaults for a new location; for an existing one showLocation overwrites them below.
    CheckDlgButton(WorldRefraction, BST_CHECKED);
    SetDlgItemInt(CandleMinutes, 22);
    if (m_nId < 0)
        return true;
    for (const VekLocation& location : locations_ ? *locations_ : QList<VekLocation>()) {
        if (location.id == m_nId) {
            showLocation(location);
            return true;
        }
    }
    // Reached when the list is null or holds no row with this id: there is nothing to edit, so the
    // dialog ends as cancelled.
    EndDialog(IDCANCEL);
    return true;
}

void CVEKLocationDlg::showLocation(const VekLocation& location)
{
    SetDlgItemText(HebrewName, location.name_heb);
    SetDlgItemText(EnglishName, location.name_eng);
    const UtcOffsetParts zone = SplitUtcOffset(location.distance);
    SetDlgItemInt(ZoneHours, zone.hours);
    SetDlgItemInt(ZoneMinutes, zone.minutes);
    SetDlgItemInt(CandleMinutes, location.candle_dif);
    SetDlgItemText(Height, FormatDecimalField(location.height));
    SetDlgItemText(Latitude, FormatDecimalField(location.latitude));
    SetDlgItemText(Longitude, FormatDecimalField(location.longitude));
    // Setting text moves no focus, so the filter will not fill the degree fields here; the split
    // is called directly, after the decimals are in place.
    decimalLeft(Latitude);
    decimalLeft(Longitude);
    CheckDlgButton(IsraelRefraction, location.refraction ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(WorldRefraction, location.refraction ? BST_UNCHECKED : BST_CHECKED);
}

bool CVEKLocationDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed: the base class still decides its result.
    if (event->type() == QEvent::FocusOut) {
        const int id = watched->property("ctrlId").toInt();
        if (const CoordinateFields* fields = coordinateOf(id)) {
            if (id == fields->decimal)
                decimalLeft(id);
            else
                degreesLeft(fields->decimal);
        } else if (id == ZoneHours || id == ZoneMinutes) {
            zoneLeft();
        }
    }
    return CSKDialog::eventFilter(watched, event);
}

void CVEKLocationDlg::decimalLeft(int decimalId)
{
    const CoordinateFields* fields = coordinateOf(decimalId);
    const DegreesMinutesSeconds parts = SplitDegrees(ReadDecimalField(GetDlgItemText(decimalId)));
    // Degrees travel as text in both directions, since an int could not hold the minus of a
    // coordinate between 0 and -1.
    SetDlgItemText(fields->degrees, parts.degrees);
    SetDlgItemInt(fields->minutes, parts.minutes);
    SetDlgItemInt(fields->seconds, parts.seconds);
}

void CVEKLocationDlg::degreesLeft(int decimalId)
{
    const CoordinateFields* fields = coordinateOf(decimalId);
    const double value = JoinDegrees(GetDlgItemText(fields->degrees), wholeNumber(GetDlgItemText(fields->minutes)),
        wholeNumber(GetDlgItemText(fields->seconds)));
    SetDlgItemText(decimalId, FormatDecimalField(value));
}

// Real clocks lie within 14 hours of universal time; the fields show what will be kept.
void CVEKLocationDlg::zoneLeft()
{
    // Joins and splits again through the same function typedLocation uses, so the fields match the
    // offset that would be stored.
    const UtcOffsetParts zone = SplitUtcOffset(
        UtcOffsetFromParts(wholeNumber(GetDlgItemText(ZoneHours)), wholeNumber(GetDlgItemText(ZoneMinutes))));
    SetDlgItemInt(ZoneHours, zone.hours);
    SetDlgItemInt(ZoneMinutes, zone.minutes);
}

// Leaves the id unset; OnOK hands m_nId to the update separately.
VekLocation CVEKLocationDlg::typedLocation() const
{
    VekLocation location;
    location.name_heb = GetDlgItemText(HebrewName);
    location.name_eng = GetDlgItemText(EnglishName);
    location.distance
        = UtcOffsetFromParts(wholeNumber(GetDlgItemText(ZoneHours)), wholeNumber(GetDlgItemText(ZoneMinutes)));
    location.candle_dif = wholeNumber(GetDlgItemText(CandleMinutes));
    location.latitude = ReadDecimalField(GetDlgItemText(Latitude));
    location.longitude = ReadDecimalField(GetDlgItemText(Longitude));
    location.height = ReadDecimalField(GetDlgItemText(Height));
    location.refraction = IsDlgButtonChecked(IsraelRefraction) == BST_CHECKED ? 1 : 0;
    return location;
}

void CVEKLocationDlg::OnOK()
{
    if (!locations_)
        return;
    const VekLocation location = typedLocation();
    const bool written = m_nId < 0 ? InsertVekLocation(holder_, *locations_, location) == 1
                                   : UpdateVekLocation(holder_, *locations_, location, m_nId) == 1;
    // Returning before EndDialog keeps the dialog open with its fields untouched.
    if (!written) {
        ShowSaveFailureBox(this);
        return;
    }
    if (m_nId < 0)
        m_nResult = int(locations_->size()) - 1;
    EndDialog(IDOK);
}
