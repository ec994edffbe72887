// The e-mail page of the settings dialog: the outgoing mail account. The
// password goes to the secret store, never into the settings text.
#pragma once

#include "shell/CSettingsPage.h"

#include <memory>

namespace Ui {
class CSettingsPageEmail;
}

class CSettingsPageEmail : public CSettingsPage {
    Q_OBJECT
public:
    CSettingsPageEmail(AutoOpenDatabase* database, Velmo2Settings* settings, QWidget* parent = nullptr);
    ~CSettingsPageEmail() override;

    enum Control : int {
        Address = 1541,
        DisplayName = 1540,
        UserName = 1535,
        Password = 1536,
        Server = 1537,
        Port = 1538,
        MaxAddresses = 1539,
        Secure = 1051,
    };

    void LoadFromSettings();
    // Stores the values; false when the password could not be put into the
    // desktop's secret store (the user is told it cannot be remembered).
    bool SaveToSettings();
    // What the page holds, written into `s`; nothing is stored.
    void TakeInto(Velmo2Settings& s);

private:
    std::unique_ptr<Ui::CSettingsPageEmail> ui_;
};
