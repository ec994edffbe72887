// The details that printouts carry: the synagogue's address and association
// number, whether the logo is printed on reports and letters, and the logo
// itself, stored as the picture file's bytes in the settings row receipt_logo.
#pragma once

#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CSynagogueDetailsDlg;
}
class AutoOpenDatabase;
class Velmo2Settings;

class CSynagogueDetailsDlg : public CSKDialog {
    Q_OBJECT
public:
    CSynagogueDetailsDlg(QWidget* parent, AutoOpenDatabase* database);
    ~CSynagogueDetailsDlg() override;

    enum Control : int {
        // The name that heads the main window, window titles and printouts.
        SynagogueName = 1010,
        Preview = 1158,
        LoadLogo = 1159,
        ClearLogo = 1160,
        Address = 1011,
        AssociationNumber = 1027,
        PrintLogoReports = 1287,
        PrintLogoLetters = 1286,
    };

    void OnLoadLogo();
    void OnClearLogo();

    QString chosenLogoPath() const { return m_logoPath; }
    bool keepsStoredLogo() const { return m_keepStoredLogo; }
    // The picture the preview shows, as scaled into it; null when none.
    QImage previewImage() const { return m_preview; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ShowLogo(const QImage& logo);
    void TellLogoUnchanged();

    std::unique_ptr<Ui::CSynagogueDetailsDlg> ui_;
    AutoOpenDatabase* m_database;
    Velmo2Settings* m_settings;
    QString m_logoPath;
    bool m_keepStoredLogo = true;
    QImage m_preview;
};
