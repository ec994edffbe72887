// The program password and the idle time after which it is asked again.
// The stored password is a hash and is never shown: while one is set, both
// fields hold a stand-in that keeps it when left alone; emptying both fields
// removes it. The two entries must match exactly, and a password may not
// begin or end with a blank. While a password is set nothing here changes
// unless the current one is typed: an unlocked program left alone must not
// let anyone take it over or switch its lock off. The idle time is 0 (no
// lock while the program is open) or at least a minute, since a program that
// locks every few seconds cannot be used.
#pragma once

#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CPasswordSettingsDlg;
}
class Velmo2Settings;
namespace SQLite {
class Database;
}

class CPasswordSettingsDlg : public CSKDialog {
    Q_OBJECT
public:
    explicit CPasswordSettingsDlg(QWidget* parent = nullptr);
    ~CPasswordSettingsDlg() override;

    enum Control : int { Password = 1479, Confirmation = 1480, IdleSeconds = 1481, CurrentPassword = 1482 };
    static constexpr int ShortestIdleSeconds = 60;

    SQLite::Database* database = nullptr;
    Velmo2Settings* settings = nullptr;

    // Why a typed password is refused, or an empty text when it is accepted.
    static QString PasswordProblem(const QString& password, const QString& confirmation);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    bool changesSettings(const QString& password, int idleSeconds) const;
    void refuse(const QString& why, int field, bool emptyIt);

    std::unique_ptr<Ui::CPasswordSettingsDlg> ui_;
};
