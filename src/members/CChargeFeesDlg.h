// Charges member fees as debts: "Charge all" makes one charge run of the
// chosen fees (each fee's own amount) or of a typed amount for every fee link,
// and says whom it charged and how much, or why it charged nobody (and then
// writes nothing; on a file without fees it says so before anything is
// chosen); "Delete last charge" takes the newest run back with its debts.
// Works on the connection its opener holds open; the opener reads `charged`
// afterwards to refresh.
#pragma once

// moc cannot read the C++20 library headers behind the date type.
#ifndef Q_MOC_RUN
#include "members/FeeCharging.h"
#endif
#include "members/OpenHelpTopic.h"
#include "ui/CSKDialog.h"

#include <memory>
#include <optional>

namespace Ui {
class CChargeFeesDlg;
}
namespace SQLite {
class Database;
}

class CChargeFeesDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        LastCharge = 1178,
        ByRate = 1048,
        ByConstantAmount = 1049,
        Amount = 1022,
        AssignToFee = 1118,
        ChargeAll = 1047,
        DeleteLastCharge = 1086,
    };

    CChargeFeesDlg(QWidget* parent, SQLite::Database* database);
    ~CChargeFeesDlg() override;

    // A run was written or deleted while the dialog was open.
    bool charged = false;

    void OnChargeAll();
    void OnDeleteLastCharge();

protected:
    bool OnInitDialog() override;

private:
    void ShowLastCharge();
    void FillFeeList();
    void tellFailure();
    void tell(const QString& text);
    QString nobodyChargedReason(const std::optional<QList<qint64>>& ticked) const;

    std::unique_ptr<Ui::CChargeFeesDlg> ui_;
    SQLite::Database* database_;
    std::optional<FeeChargeRun> lastCharge_;
    std::optional<OpenHelpTopic> helpTopic_;
};
