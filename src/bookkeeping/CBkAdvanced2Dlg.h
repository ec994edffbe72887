// A half of the member accounts tab: the selected member's statement. It holds
// only its form; the member accounts pane acts on its controls.
#pragma once

#include "bookkeeping/CBkBaseDialog.h"

#include <memory>

namespace Ui {
class CBkAdvanced2Dlg;
}

class CBkAdvanced2Dlg : public CBkBaseDialog {
    Q_OBJECT
public:
    // The English form for the language code "en", the Hebrew one for any other.
    static constexpr TemplatePair Templates {198, 197};

    CBkAdvanced2Dlg(bool englishForm, AutoOpenDatabase* database);
    ~CBkAdvanced2Dlg() override;

    Ui::CBkAdvanced2Dlg* form() const { return ui_.get(); }

protected:
    void OnOK() override { } // Enter closes nothing
    void OnCancel() override { }

private:
    std::unique_ptr<Ui::CBkAdvanced2Dlg> ui_;
};
