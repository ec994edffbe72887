// The properties of a display screen and of its selected item, beside the
// designer: the screen's background colour and text fitting, and the item's
// background colour and picture, border and (for text items) scrolling.
// Every change shows on the surface at once; there is no OK. The designer
// creates it once, keeps it while it lives and refreshes it whenever the
// selection changes; Close only hides it.
#pragma once

#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CPresentorConfigDlg;
}
class CPresentorItem_Base;
class CPresentorItem_RichText;
class CPresentorWnd;

class CPresentorConfigDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        FitText = 8020,
        UsbUpdates = 8021,
        UsbPassword = 8022,
        FrameColour = 8040,
        ItemColour = 8019,
        LoadPicture = 8047,
        ClearPicture = 8038,
        Constrain = 8028,
        Stretch = 8039,
        BorderNone = 8030,
        BorderLine = 8031,
        BorderFrame = 8032,
        BorderColour = 8041,
        ScrollAuto = 8033,
        ScrollNever = 8034,
        ScrollAlways = 8035,
        ScrollUp = 8036,
        ScrollDown = 8037,
        ScrollStep = 8042,
        ScrollInterval = 8043,
        Preview = 8045,
    };
    static constexpr int kEnglishTemplate = 803;
    static constexpr int kHebrewTemplate = 804;

    // The form of the language code: "en" gives the English one, any other the Hebrew one.
    static int TemplateFor(const QString& languageCode);

    CPresentorConfigDlg(int templateId, QWidget* parent = nullptr);
    ~CPresentorConfigDlg() override;

    // Not owned; set before the dialog shows.
    void SetSurface(CPresentorWnd* surface) { surface_ = surface; }
    // Shows the surface and its selected item as they are now.
    void UpdateControls();

    // Kept in the dialog only: nothing stores or reads them.
    bool usbUpdates() const { return usbUpdates_; }
    QString usbPassword() const { return usbPassword_; }

protected:
    bool OnInitDialog() override;
    void OnCancel() override { hide(); }
    void OnOK() override { } // nothing to confirm: every change is made at once

private:
    void bindControls();
    CPresentorItem_Base* selectedItem() const;
    CPresentorItem_RichText* selectedText() const;
    void itemChanged();
    void setBorderStyle(int style);
    void setScrollMode(int mode);
    void loadPicture();
    void clearPicture();
    void setStepText(const QString& text);
    void setIntervalText(const QString& text);
    void setFitText(bool fit);

    std::unique_ptr<Ui::CPresentorConfigDlg> ui_;
    CPresentorWnd* surface_ = nullptr;
    bool usbUpdates_ = false;
    QString usbPassword_;
    bool updating_ = false;
};
