// The program password and the idle time after which it is asked again.
// The stored password is a hash and is never shown: while one is set, both
// fields hold a stand-in that keeps it when left alone; emptying both fields
// removes it. The two entries must match exactly, and a password may not
// begin or end with a blank.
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

    enum Control : int { Password = 1479, Confirmation = 1480, IdleSeconds = 1481 };

    SQLite::Database* database = nullptr;
    Velmo2Settings* settings = nullptr;

    // Why a typed password is refused, or an empty text when it is accepted.
    static QString PasswordProblem(const QString& password, const QString& confirmation);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::unique_ptr<Ui::CPasswordSettingsDlg> ui_;
};
