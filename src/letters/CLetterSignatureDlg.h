// The fixed signature printed under every letter, and the side it stands on;
// kept in the settings.
#pragma once

#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CLetterSignatureDlg;
}
class Velmo2Settings;

class CLetterSignatureDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int { Signature = 1382, LeftAligned = 1017, CenterAligned = 1018, RightAligned = 1019 };

    explicit CLetterSignatureDlg(QWidget* parent);
    ~CLetterSignatureDlg() override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::unique_ptr<Ui::CLetterSignatureDlg> ui_;
    Velmo2Settings* settings_;
};
