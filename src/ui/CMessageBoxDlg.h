// The program's own notice and question box: a skinned dialog that sizes
// itself to its text and shows one to three buttons by style.
#pragma once

#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CMessageBoxDlg;
}
class CButtonST;

class CMessageBoxDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Style { YesNo = 0, Ok = 1, YesNoCancel = 2, Choices = 4 };

    explicit CMessageBoxDlg(QWidget* parent = nullptr);
    ~CMessageBoxDlg() override;

    // Shows the text and returns the answer: IDYES, IDNO, IDOK or IDCANCEL.
    // A caption gives the dialogs' skin (1) and a title; without one the box
    // wears the main window's skin (0).
    int Show(const QString& text, const QString& caption, int style);
    // What Show shows, for a box run without a modal loop.
    void SetMessage(const QString& text, const QString& caption, int style);

    // Offers up to four actions by their captions, in this order: the
    // index of the one chosen, or -1 when the box was closed without one.
    // (A box answered ahead in a test: IDYES, IDNO, IDOK, IDRETRY by order.)
    int ShowChoices(const QString& text, const QStringList& captions);
    // A question about something that cannot be undone (a deletion, a
    // restore): No has the focus, so Enter answers No. Set before Show.
    bool defaultNo = false;
    // Asks before a deletion or an overwrite, Yes and No with No the default,
    // so that a hasty Enter keeps the data; true for Yes.
    static bool AskBeforeLoss(QWidget* parent, const QString& text);

    int skinChoice() const { return skinChoice_; }
    int style() const { return style_; }
    QString text() const { return text_; }

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    QString shownText() const override { return text_; }

private:
    std::unique_ptr<Ui::CMessageBoxDlg> ui_;
    QString text_;
    QString caption_;
    int skinChoice_ = 0;
    int style_ = Ok;
    QStringList choices_;
};
