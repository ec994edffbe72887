// The editor of a display text item: the rich-text box under the format bar,
// and a right-click menu that inserts the references of the calendar fields
// ("[4]" for sunset), which the full-screen show replaces by today's values.
// The designer puts the item's RTF in `text`, runs the editor and, on IDOK,
// takes `text` back.
#pragma once

#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CPresentorRichEditDlg;
}
class CRichTextBox;
class RichTextEditPane;

class CPresentorRichEditDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        Editor = 8002,
        FontBox = 8016,
        SizeBox = 8017,
        TextColour = 8048,
        BackColour = 8049,
        OkButton = 8052,
    };
    static constexpr UINT kFirstFieldCommand = 30860;

    explicit CPresentorRichEditDlg(QWidget* parent = nullptr);
    ~CPresentorRichEditDlg() override;

    QString text; // RTF in and out

    CRichTextBox* editor() const;
    RichTextEditPane* editorPane() const;

    // The menu of the fields at a point of the editor; the chosen command
    // (0 for none) after its reference went in.
    int ShowFieldMenu(QPoint editorPoint);
    // Command 30860 + N inserts "[N]" at the caret; others insert nothing.
    void InsertFieldReference(UINT command);
    // The caption of field N in the user's language.
    static QString FieldCaption(int n);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::CPresentorRichEditDlg> ui_;
};
