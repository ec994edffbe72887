// The reports page of the settings dialog: fonts, colours and page margins of
// printed reports (the settings' DefaultReportSettings). Font sizes are points,
// margins millimetres.
#pragma once

#include "shell/CSettingsPage.h"

#include "core/LanguageDocument.h"

#include <memory>

namespace Ui {
class CSettingsPageReports;
}
class CColourPicker;
class CDecimalSpinCtrl;

class CSettingsPageReports : public CSettingsPage {
    Q_OBJECT
public:
    CSettingsPageReports(AutoOpenDatabase* database, Velmo2Settings* settings, QWidget* parent = nullptr);
    ~CSettingsPageReports() override;

    enum Control : int {
        HeaderFont = 1560,
        HeaderSize = 1570,
        HeaderBold = 1561,
        HeaderItalic = 1562,
        HeaderUnderline = 1563,
        HeaderColor = 1558,
        HeaderBackground = 1571,
        LineFont = 1566,
        LineSize = 1393,
        LineBold = 1567,
        LineItalic = 1568,
        LineUnderline = 1569,
        LineColor = 1564,
        LineBackground = 1572,
        AltLineColor = 1573,
        AltLineBackground = 1574,
        MarginLeft = 1594,
        MarginTop = 1598,
        MarginRight = 1602,
        MarginBottom = 1606,
        HideWebsite = 1589,
    };

    void LoadFromSettings();
    void SaveToSettings() { TakeInto(*m_settings); }
    // What the page holds, written into `s`.
    void TakeInto(Velmo2Settings& s);

    // The colour of one of the six colour buttons.
    COLORREF ButtonColor(int id) const;
    void SetButtonColor(int id, COLORREF color);

protected:
    bool OnInitDialog() override;

private:
    void InitControls();
    CDecimalSpinCtrl* spin(int id) const;
    CColourPicker* picker(int id) const;

    std::unique_ptr<Ui::CSettingsPageReports> ui_;
    LanguageSection m_texts;
};
