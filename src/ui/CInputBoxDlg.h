// The program's own one-line question: a prompt, an edit field (masked for
// passwords when asked) and OK / Cancel, in the skinned frame.
#pragma once

#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CInputBoxDlg;
}

class CInputBoxDlg : public CSKDialog {
    Q_OBJECT
public:
    explicit CInputBoxDlg(QWidget* parent = nullptr);
    ~CInputBoxDlg() override;

    // Returns IDOK or IDCANCEL. After IDOK value holds the edited text; after
    // IDCANCEL it still holds the initial value.
    int Show(const QString& prompt, const QString& caption, const QString& initialValue);
    // What Show asks, for a box run without a modal loop.
    void SetPrompt(const QString& prompt, const QString& caption, const QString& initialValue);

    QString value; // the initial value on the way in, the answer on the way out
    bool password = false; // shows every typed character as a bullet

    int skinChoice() const { return skinChoice_; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    QString shownText() const override { return prompt_; }
    int preAnswerEditId() const override { return 4001; }

private:
    // The prompt, the value and the size they need: at every show.
    void showPrompt();

    std::unique_ptr<Ui::CInputBoxDlg> ui_;
    QString prompt_;
    QString caption_;
    int skinChoice_ = 0;
    bool laidOut_ = false;
};
