// Edits one user location: its names, its coordinates (each shown both as
// decimal degrees and as degrees, minutes and seconds, kept in step when the
// focus leaves a field), height, time zone, candle-lighting minutes and
// refraction. OK writes the row; a failed write says so and keeps what was
// typed, so nothing is lost.
#pragma once

#include "calendar/VekLocation.h"
#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CVEKLocationDlg;
}
class AutoOpenDatabase;

class CVEKLocationDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        HebrewName = 6089,
        EnglishName = 6088,
        Latitude = 6021,
        LatitudeDegrees = 6022,
        LatitudeMinutes = 6019,
        LatitudeSeconds = 6020,
        Longitude = 6025,
        LongitudeDegrees = 6026,
        LongitudeMinutes = 6023,
        LongitudeSeconds = 6024,
        Height = 6059,
        ZoneHours = 6060,
        ZoneMinutes = 6061,
        CandleMinutes = 6062,
        IsraelRefraction = 6041,
        WorldRefraction = 6042,
    };

    CVEKLocationDlg(QWidget* parent, AutoOpenDatabase* holder, QList<VekLocation>* locations);
    ~CVEKLocationDlg() override;

    int m_nId = -1; // the row id of the location edited; -1 for a new one
    int m_nResult = -1; // after OK on a new location: its position in the list

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLocation(const VekLocation& location);
    VekLocation typedLocation() const;
    void decimalLeft(int decimalId);
    void degreesLeft(int decimalId);
    void zoneLeft();

    std::unique_ptr<Ui::CVEKLocationDlg> ui_;
    AutoOpenDatabase* holder_;
    QList<VekLocation>* locations_;
};
