// A half of the member accounts tab: the members with their remainders, period sums and totals. It holds
// only its form; the member accounts pane acts on its controls.
#pragma once

#include "bookkeeping/CBkBaseDialog.h"

#include <memory>

namespace Ui {
class CBkAdvanced1Dlg;
}

class CBkAdvanced1Dlg : public CBkBaseDialog {
    Q_OBJECT
public:
    // The English form for the language code "en", the Hebrew one for any other.
    static constexpr TemplatePair Templates {196, 195};

    CBkAdvanced1Dlg(bool englishForm, AutoOpenDatabase* database);
    ~CBkAdvanced1Dlg() override;

    Ui::CBkAdvanced1Dlg* form() const { return ui_.get(); }

protected:
    void OnOK() override { } // Enter closes nothing
    void OnCancel() override { }

private:
    std::unique_ptr<Ui::CBkAdvanced1Dlg> ui_;
};
