// The calendar page of the settings dialog: the location of the times of day
// and candle lighting, daylight-saving time, and the Israel or abroad cycle of
// festivals and weekly readings.
#pragma once

#include "shell/CSettingsPage.h"

#include "calendar/VekLocation.h"

#include <memory>

namespace Ui {
class CSettingsPageVek;
}

class CSettingsPageVek : public CSettingsPage {
    Q_OBJECT
public:
    CSettingsPageVek(AutoOpenDatabase* database, Velmo2Settings* settings, QWidget* parent = nullptr);
    ~CSettingsPageVek() override;

    enum Control : int { NoDaylightSaving = 1078, Location = 1440, Combined = 1637 };

    // The user locations (rows of vek_locations) offered after the built-in ones;
    // set before the page is created.
    void SetUserLocations(const QList<VekLocation>& locations) { m_userLocations = locations; }

    void LoadFromSettings();
    void SaveToSettings() { TakeInto(*m_settings); }
    // What the page holds, written into `s`.
    void TakeInto(Velmo2Settings& s);

protected:
    bool OnInitDialog() override;

private:
    void FillLocations();

    std::unique_ptr<Ui::CSettingsPageVek> ui_;
    QList<VekLocation> m_userLocations;
};
