// The program password and the idle time after which it is asked again.
// The stored password is a hash and is never shown: while one is set, both
// fields hold a stand-in that keeps it when left alone; emptying both fields
// removes it. The two entries must match exactly, and a password may not
// begin or end with a blank. While a password is set nothing here changes
// unless the current one is typed: an unlocked program left alone must not
// let anyone take it over or switch its lock off. The idle time is 0 (no
// lock while the program is open) or a minute to a day, since a program that
// locks every few seconds cannot be used; other text is refused at the field.
// An emptied field under a password asks first, since it switches the lock
// off as 0 does without the user having typed that.
#pragma once

#include "settings/Velmo2Settings.h"
#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CPasswordSettingsDlg;
}
namespace SQLite {
class Database;
}

class CPasswordSettingsDlg : public CSKDialog {
    Q_OBJECT
public:
    explicit CPasswordSettingsDlg(QWidget* parent = nullptr);
    ~CPasswordSettingsDlg() override;

    enum Control : int { Password = 1479, Confirmation = 1480, IdleSeconds = 1481, CurrentPassword = 1482 };
    static constexpr int ShortestIdleSeconds = Velmo2Settings::ShortestIdleSeconds;

    SQLite::Database* database = nullptr;
    Velmo2Settings* settings = nullptr;

    // Why a typed password is refused, or an empty text when it is accepted.
    static QString PasswordProblem(const QString& password, const QString& confirmation);
    // The typed idle time: an empty field is 0; text that is no whole number
    // of seconds, 0 or a minute to a day, is refused, never read as 0.
    struct IdleReading {
        int seconds = 0;
        QString refusal; // why it was refused; empty when accepted
    };
    static IdleReading ReadIdleSeconds(const QString& typed);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    bool changesSettings(const QString& password, int idleSeconds) const;
    bool passwordInForce(const QString& password) const;
    bool emptiedTimeAccepted(const QString& password);
    void refuse(const QString& why, int field); // told, the field emptied

    std::unique_ptr<Ui::CPasswordSettingsDlg> ui_;
};
