// The account movements tab: the money that came in and went out, in date
// order: payments, paid expenses and, for one chosen account, its transfers.
// Optional opening and closing rows stand fixed above the list: what the
// accounts held before the period and at its end; the sums of the period and
// overall show below it and print under the table.
#pragma once

#include "bookkeeping/CBkListPane.h"
#include "bookkeeping/MovementsQuery.h"

#include "core/Money.h"

#include <QHash>

#include <memory>

namespace Ui {
class CBkMovementsDlg;
}

class CBkMovementsDlg : public CBkListPane {
    Q_OBJECT
public:
    enum Control : int {
        ByAccount = 1123,
        Account = 1038,
        Opening = 1124,
        Closing = 1125,
        Transfers = 1126,
        Sum = 1398,
        PeriodSum = 1399,
    };
    enum Column : int { ColExpense = 0, ColIncome, ColAccount, ColDate, ColComment, ColReference, ColLineNo };

    explicit CBkMovementsDlg(AutoOpenDatabase* database, QWidget* parent = nullptr);
    ~CBkMovementsDlg() override;

    void Refresh() override;
    void OnSharedListChanged(SharedList list) override;
    void LoadAccounts();
    QString BuildQuery() const;
    MovementsFilter filter() const;
    // The number of balance rows (opening, closing) above the list.
    int balanceRows() const;
    // A printed summary line: SUM_FORMAT_0 with the money out, in and the net.
    QString summaryLine(const Money& expense, const Money& income) const;

protected:
    bool OnInitDialog() override;
    QList<ListPaneColumn> columns() const override;
    QString query() const override { return BuildQuery(); }
    void fillRow(int row, const SQLite::Table& result) override;
    QString filterDescription() const override;
    bool printsLikeHeading(int row) const override;
    QStringList closingLines() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void writeBalanceRow(int row, const Money& amount, const char* key);
    Money accountOpening() const;

    struct DayCell {
        QString text;
        qint64 order = 0;
    };
    const DayCell& dayCell(const QString& stored);

    std::unique_ptr<Ui::CBkMovementsDlg> ui_;
    // What the listed accounts held before the period (before every row
    // without one): the opening row's amount, to which the closing row adds
    // the period's net.
    Money balanceBefore_;
    // Many rows share a day: its texts are worked out once.
    QHash<QString, DayCell> days_;
};
