// Which halachic times the calendar shows and by which method it computes
// them, edited on a copy of the calendar settings that the caller takes back
// on OK. Candle lighting and the end of Shabbat are not edited here.
#pragma once

#include "settings/Velmo2Settings.h"
#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CVEKSettingsDlg;
}

class CVEKSettingsDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        CalcHeights = 6058,
        MilesFirst = 6085,
        DawnFirst = 6043,
        TalitFirst = 6046,
        RtMinutesFirst = 6052,
        RtMethodFirst = 6055,
        Defaults = 6001,
    };

    explicit CVEKSettingsDlg(QWidget* parent = nullptr);
    ~CVEKSettingsDlg() override;

    VekSettings settings; // the copy: given before opening, read after OK

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void showSettings(const VekSettings& shown);
    void checkRadio(int first, int count, int index);
    int checkedRadio(int first, int count) const;

    std::unique_ptr<Ui::CVEKSettingsDlg> ui_;
};
