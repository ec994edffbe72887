// The general page of the settings dialog: currency, gift defaults, the fee
// reminder, the default filter year, the short date format and the Adar rule
// of memorials.
#pragma once

#include "shell/CSettingsPage.h"

#include <memory>

namespace Ui {
class CSettingsPageGeneral;
}

class CSettingsPageGeneral : public CSettingsPage {
    Q_OBJECT
public:
    CSettingsPageGeneral(AutoOpenDatabase* database, Velmo2Settings* settings, QWidget* parent = nullptr);
    ~CSettingsPageGeneral() override;

    enum Control : int {
        Currency = 1067,
        GiftAmount = 1139,
        GiftComment = 1140,
        FeesRemind = 1317,
        CivilYear = 1129,
        HebrewYear = 1130,
        DateFormat = 1597,
        AdarA = 1383,
        AdarB = 1384,
    };

    void LoadFromSettings();
    // False when the gift amount is no amount, or one too large: the page
    // comes forward with a balloon at the field, and nothing is saved.
    bool SaveToSettings();
    // What the page holds, written into `s` as OK would take it, telling
    // nothing: false (and the gift amount left) when that is no amount.
    bool TakeInto(Velmo2Settings& s);

protected:
    bool OnInitDialog() override;

private:
    void FillLists();

    std::unique_ptr<Ui::CSettingsPageGeneral> ui_;
};
