// The balance tab: the state of the congregation's money for all dates or
// for a period, in one grid of three sections: the money in each account,
// the debts and donations per debt type and member fee, and the paid
// expenses per expense type. Each line shows its opening amount, the
// period's debit and credit and its closing amount; each section ends with
// its sums. The grid prints and exports as it is shown.
#pragma once

#include "bookkeeping/CBkListPane.h"
#include "core/Money.h"
#include "core/SQLiteTable.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <memory>

namespace Ui {
class CBkBalanceDlg;
}
namespace SQLite {
class Database;
}

class CBkBalanceDlg : public CBkListPane {
    Q_OBJECT
public:
    enum Column : int { ColTitle = 0, ColName, ColOpening, ColDebit, ColCredit, ColClosing };

    explicit CBkBalanceDlg(AutoOpenDatabase* database, QWidget* parent = nullptr);
    ~CBkBalanceDlg() override;

    void Refresh() override;
    void LoadMemberFees();

protected:
    bool OnInitDialog() override;
    void setUpGrid() override;
    QList<ListPaneColumn> columns() const override;
    // The grid is built section by section, not from one query.
    QString query() const override { return QString(); }
    void fillRow(int, const SQLite::Table&) override { }

private:
    struct Sums;
    struct Account {
        qint64 id;
        Money opening;
    };
    QList<Account> accounts();
    QHash<qint64, Sums> accountMoves(SQLite::Database* db, CivilDate from, CivilDate to);
    void addAccountLines(SQLite::Database* db, bool period);
    void addDebtLines(SQLite::Database* db, bool period);
    void addExpenseLines(SQLite::Database* db, bool period);
    int addLine(const QString& title, const QString& name);
    void addAmounts(int row, const Sums& amounts);
    void addSumLine(const char* section, const char* key, const Sums& sums);
    QString debtTypeName(int code) const;

    std::unique_ptr<Ui::CBkBalanceDlg> ui_;
    QList<qint64> feeIds_;
    QStringList feeTexts_;
    // Read by the pane itself only when it stands outside the bookkeeping window.
    QStringList ownTypeNames_;
    QList<int> ownTypeCodes_;
};
