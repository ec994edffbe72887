// Which debt type the donation pledged with each kind of aliyah gets by
// default. OK rewrites the whole binding table at once; the retroactive
// update re-types the debts of honours already recorded by the bindings shown.
#pragma once

#include "members/IdNameItem.h"
#include "ui/CSKDialog.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <vector>

namespace Ui {
class CBindAliaDebtTypesDlg;
}
namespace SQLite {
class Database;
}
class QListWidget;

class CBindAliaDebtTypesDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int { KindList = 1180, DebtTypeList = 1181, RetroactiveUpdate = 1455 };

    // The connection is the opener's, held open while the dialog runs.
    CBindAliaDebtTypesDlg(QWidget* parent, SQLite::Database* database);
    ~CBindAliaDebtTypesDlg() override;

    QListWidget* kindList() const;
    QListWidget* debtTypeList() const;
    // The debt type bound to each kind, in the kind list's order.
    const QList<int>& boundCodes() const { return bound_; }

    void OnRetroactiveUpdate();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnKindChange();
    void OnDebtTypeChange();
    // Runs the statements as one transaction; true when they were committed,
    // else the failure was told.
    bool runTogether(const QStringList& statements);

    std::unique_ptr<Ui::CBindAliaDebtTypesDlg> ui_;
    SQLite::Database* database_;
    QStringList debtTypeNames_;
    QList<int> debtTypeCodes_;
    std::vector<IdNameItem> kinds_;
    QList<int> bound_;
};
