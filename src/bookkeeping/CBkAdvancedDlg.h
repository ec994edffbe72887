// The member accounts tab of the bookkeeping window: on one half every member
// with a debt or a payment, his remainder over all dates, his sums for a
// period and the totals owed and held in credit; on the other the statement
// of the member chosen there, with a running balance and, for a period, its
// opening and closing rows. Payments and debts are entered, edited, deleted
// and marked paid from the statement; a member's whole debt is paid from the
// members list. Both lists print and export.
#pragma once

#include "bookkeeping/BkDayCells.h"
#include "bookkeeping/CBkBaseDialog.h"
#include "bookkeeping/MemberStatement.h"
#include "bookkeeping/SortKeys.h"
#include "bookkeeping/StatementPrintLayout.h"
#include "calendar/CalendarDate.h"
#include "ui/PeriodDateField.h"

#include <QList>
#include <QPoint>

#include <memory>
#include <optional>
#include <vector>

class CBkAdvanced1Dlg;
class CBkAdvanced2Dlg;
class CDC;
class CEditDate;
class CGridCtrl;
class CPrintPreviewDlg;
struct CPrintInfo;
class QRect;

class CBkAdvancedDlg : public CBkBaseDialog {
    Q_OBJECT
public:
    enum Control : int {
        // The members half.
        AllDatesLeft = 1119,
        FilterDatesLeft = 1120,
        FromLeft = 1602,
        ToLeft = 1603,
        PickFromLeft = 1604,
        PickToLeft = 1605,
        ShowZero = 1346,
        ShowPlus = 1347,
        PrintSumColumns = 1601,
        PrintAnonymous = 1025,
        RefreshMembers = 1314,
        PrintRemainders = 1297,
        ExportRemainders = 1112,
        MembersGrid = 1150,
        DebitTotal = 1401,
        CreditTotal = 1400,
        // The statement half.
        AddCredit = 1005,
        AddDebt = 1006,
        UpdateRow = 1449,
        DeleteRow = 1086,
        AllDatesRight = 1121,
        FilterDatesRight = 1122,
        FromRight = 1071,
        ToRight = 1074,
        PickFromRight = 1207,
        PickToRight = 1209,
        DebtsBox = 1348,
        CreditsBox = 1349,
        Marked = 1635,
        NotMarked = 1636,
        RefreshStatement = 1313,
        PrintStatements = 1285,
        ExportStatements = 1111,
        StatementGrid = 1149,
        Remainder = 1398,
        RemainderKind = 1083,
        // Both halves.
        SortCount = 1598,
        SortSpin = 1386,
        Records = 1309,
    };
    enum MemberColumn : int {
        MemberColId = 0,
        MemberColLastName,
        MemberColFirstName,
        MemberColDebit,
        MemberColCredit,
        MemberColSumDebts,
        MemberColSumCredits,
        MemberColIdNumber,
    };
    // The statement grid's kinds of row (the data of its first column).
    enum RowKind : int { BalanceRow = -1, DebtRow = 0, PaymentRow = 1 };
    enum ReportKind : int { RemaindersReport = 0, BalanceReport = 1 };
    // What statements are gathered for: the question of one member or more names it.
    enum class StatementsFor { Printing, Exporting };
    static constexpr int PayDebtCommand = 30161;
    static constexpr int UpdateCommand = 30201;

    explicit CBkAdvancedDlg(AutoOpenDatabase* database, QWidget* parent = nullptr);
    ~CBkAdvancedDlg() override;

    void Refresh() override;
    void OnSharedListChanged(SharedList list) override;
    QSize minimumSizeHint() const override;

    CBkAdvanced1Dlg* membersPane() const { return left_.get(); }
    CBkAdvanced2Dlg* statementPane() const { return right_.get(); }
    // The day a period's field holds: From or To of either half.
    CivilDate periodDay(bool statement, int editId) const
    {
        if (!statement)
            return editId == FromLeft ? leftFrom_ : leftTo_;
        return editId == FromRight ? rightFrom_ : rightTo_;
    }
    CGridCtrl* membersGrid() const;
    CGridCtrl* statementGrid() const;
    int selectedMemberRow() const { return memberRow_; }
    int selectedStatementRow() const { return statementRow_; }

    // Both halves read again, the chosen member kept chosen: after anything
    // written from this tab or announced by another.
    void ReadAgain();

    // The members list; the member kept is listed even where the zero and
    // credit boxes would leave him out, so that his statement stays shown.
    void LoadDebtTypeNames();
    void FillMembers(int keptMember = -1);
    void OnMemberSelChanged(int row);
    // The member a members row stands for (0 the guest); -1 for none.
    int memberIdOf(int row) const;
    // What the member of the row owes (0 when he owes nothing).
    Money owedBy(int row) const;
    // Pays the whole debt of the row's member; his debts are marked paid once saved.
    void PayMemberDebt(int row);

    // The statement.
    StatementFilter statementFilter() const;
    void FillStatement();
    void OnStatementSelChanged(int row);
    void OnMarkPaidEdited(int row, int col);
    void OnAddCredit();
    void OnAddDebt();
    void OnUpdate();
    void OnDelete();
    // Pays the debt of a statement row; it is marked paid once saved.
    void PayStatementDebt(int row);
    QString FindAliaKindName(qint64 code) const { return names_.aliyahKindName(code); }
    // Told by the payment and debt entries opened from here, while they are
    // open; what they wrote is read again once they close.
    void OnPaymentSaved(int creditId, bool existing);
    void OnPaymentRowsRemoved(const QList<int>& ids);
    void OnDebtSaved(int debtId, bool existing);

    // Printing and export.
    void OnPrintRemainders();
    void OnPrintStatements();
    bool GatherStatements(StatementsFor use);
    const QList<MemberStatement>& gatheredStatements() const { return gathered_; }
    void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    void OnPrintPage(CDC* dc, CPrintInfo* info);
    void OnExportRemainders();
    void OnExportStatements();
    // Writes the gathered statements to the file; false when it cannot be written.
    bool WriteStatements(const QString& path) const;
    CPrintPreviewDlg* printPreview() const { return preview_.get(); }
    int rowsPerPage() const { return rowsPerPage_; }
    ReportKind reportKind() const { return reportKind_; }
    void setReportKind(ReportKind kind) { reportKind_ = kind; }

protected:
    bool OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void connectMembersPane();
    void connectStatementPane();
    void setUpMembersGrid();
    void setUpStatementGrid();
    void setUpSorting(CBkBaseDialog* pane, CGridCtrl* grid);
    void placePanes();
    void showDates();
    void takeDate(CBkBaseDialog* pane, int editId);
    void pickDate(CBkBaseDialog* pane, int editId);
    void enableDates(CBkBaseDialog* pane, std::initializer_list<int> ids, bool enable);
    void OnPairedBox(int clicked, int other);
    void OnMembersContextMenu(int row, const QPoint& screenPoint);
    void OnStatementContextMenu(int row, const QPoint& screenPoint);
    void appendBalanceRow(const QString& key, Money amount);
    void setDayCells(int row, const QString& stored);
    void showMemberRemainder();
    void selectMember(int memberId);
    void noteWritten(int kind, int ownId);
    void readAgainAfterEntry();
    void selectStatementEntry(int kind, int ownId);
    void runPaymentEntry(int creditId, int memberId, Money amount, const QString& comment, bool payerLocked,
        bool* saved, Money* paid = nullptr);
    bool markDebtsPaid(const QString& sql);
    int unmarkedDebtsOf(int member);
    int statementKind(int row) const;
    CEditDate* dateEdit(CBkBaseDialog* pane, int id) const;
    PeriodFields periodFields(CBkBaseDialog* pane) const;
    // The half's period as its fields show it, taken before it is used.
    ShownPeriod takePeriodShown(CBkBaseDialog* pane);
    // Before the half's list is printed or exported: it shows the period its
    // fields show, read again when they moved it; false, after saying why at
    // the field, while they show none.
    bool halfOfPeriodShown(CBkBaseDialog* pane);
    // F5 and the refresh buttons: both halves read again, unless a period
    // field holds a text that is no day or a period ends before it begins,
    // which is then said.
    void readAgainUnlessRefused();
    CivilDate& storedDate(CBkBaseDialog* pane, int editId);
    // Printing.
    QString remaindersTitle() const;
    QString statementTitle(const MemberStatement& statement) const;
    void drawRemaindersPage(CDC* dc, CPrintInfo* info);
    void drawStatementPage(CDC* dc, CPrintInfo* info);
    std::vector<int> outputStatementColumns() const;
    std::vector<int> printedStatementColumns() const;
    QString statementSumLine(const MemberStatement& statement) const;
    const StatementPrintLayout& printedStatements(CDC* dc, const QRect& page);
    void runPreview();
    QString printedDocumentName() const;
    // A statement's document of the statement half's period, as its print
    // and its export name it.
    QString statementsDocument(const QString& document) const;
    // The members' balances as their print and their export name them.
    QString remaindersDocument() const;
    QList<qint64> chooseMembers();

    std::unique_ptr<CBkAdvanced1Dlg> left_;
    std::unique_ptr<CBkAdvanced2Dlg> right_;
    int memberRow_ = -1;
    int statementRow_ = -1;
    // The first row an open entry wrote (kind and own id; id 0 for rows it removed).
    struct StatementEntry {
        int kind;
        int ownId;
    };
    std::optional<StatementEntry> written_;
    CivilDate leftFrom_;
    CivilDate leftTo_;
    CivilDate rightFrom_;
    CivilDate rightTo_;
    std::vector<SortKey> memberKeys_;
    std::vector<SortKey> statementKeys_;
    StatementNames names_;
    BkDayCellsCache days_;
    bool initialised_ = false;
    // Printing.
    ReportKind reportKind_ = RemaindersReport;
    int rowsPerPage_ = 1;
    QList<MemberStatement> gathered_;
    std::optional<StatementPrintLayout> statementLayout_; // for the gathered statements
    std::unique_ptr<CPrintPreviewDlg> preview_;
};
