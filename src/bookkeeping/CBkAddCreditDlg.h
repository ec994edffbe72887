// Entering or editing a payment received: its date in both calendars, the
// payer, the amount, the means with its details (cheques, a wire transfer's
// bank, a card's digits), the account it went into, and optionally its
// receipt at once. "Add" saves and stays open for the next payment; the pane
// that opened the entry is told of every row written or removed.
#pragma once

// moc cannot read the C++20 library headers behind the money and date types.
#ifndef Q_MOC_RUN
#include "bookkeeping/PaymentSave.h"
#include "core/Money.h"
#endif
#include "bookkeeping/CBkEntryDialog.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace Ui {
class CBkAddCreditDlg;
}
class AutoOpenDatabase;
class CBkAddCreditCheckDlg;
class CBkAddCreditCheckHeaderDlg;
class CBkAddCreditCreditDetailsDlg;
class CBkAddCreditWireTransferDlg;
class DateFieldPair;
class GrowingRows;

class CBkAddCreditDlg : public CBkEntryDialog {
    Q_OBJECT
public:
    enum Control : int {
        CivilDateEdit = 1069,
        HebrewDateEdit = 1072,
        PickDate = 1205,
        MemberIdEdit = 1221,
        SearchMember = 1195,
        LastName = 1185,
        FirstName = 1132,
        MiddleName = 1229,
        Amount = 1022,
        AmountLabel = 1556,
        Comment = 1062,
        Means = 1219,
        PaymentMethods = 1622,
        IssueReceipt = 1165,
        DonationReceipt = 1166,
        ReportTax = 1168,
        Reference = 1311,
        ReferenceLabel = 1554,
        Account = 1038,
        AccountLabel = 1555,
        SplitCheques = 3,
        Add = 1002,
    };

    CBkAddCreditDlg(QWidget* parent, AutoOpenDatabase* database);
    ~CBkAddCreditDlg() override;

    // Presets.
    int m_creditId = 0; // the payment to edit; 0 enters a new one
    int m_memberId = -1; // the payer; -1 none, 0 the guest
    Money m_amount;
    QString m_comment;
    QList<std::pair<int, Money>> m_payers; // several payers at once, one payment each
    QWidget* m_opener = nullptr;
    bool m_fromAccounts = false;
    bool m_fromPayments = false;
    // The payer stays as preset: not even the member search changes it.
    bool m_payerLocked = false;
    // Result: at least one save succeeded, and what the saves paid in all.
    bool m_saved = false;
    Money m_savedTotal;

    bool SavePayment();
    bool LoadMember(int id);
    void OnAdd();
    void OnSplitCheques();
    // Instalments of the total a month apart from the first date, one cheque line each.
    void ApplySplit(Money total, int count, CivilDate firstDate);

    const std::vector<CBkAddCreditCheckDlg*>& chequeLines() const { return lines_; }
    CBkAddCreditCheckDlg* AddChequeLine(CBkAddCreditCheckDlg* after);
    void RemoveChequeLine(CBkAddCreditCheckDlg* line);
    bool isChequeListShown() const { return chequeListShown_; }
    CBkAddCreditWireTransferDlg* wirePane() const { return wire_; }
    CBkAddCreditCreditDetailsDlg* cardPane() const { return card_; }
    const QList<int>& removedRowIds() const { return removedRowIds_; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void fillMeans(int keepCode);
    void fillAccounts();
    void loadEdited();
    void loadCheques(SQLite::Database* db);
    void lockPayer();
    void OnMeansChanged();
    bool OnMemberIdDone();
    void OnSearchMember();
    void OnNameChoice(int ctrlId);
    void LoadLastNameSuggestions();
    void OnPaymentMethods();
    void updateReceiptBoxes();
    void ShowChequeList(bool withLine);
    void HideChequeList(bool discard);
    void ShowWirePane();
    void HideWirePane();
    void ShowCardPane();
    void HideCardPane();
    void clearForNext();
    void fitToPanes();
    void chainDetails();
    QString unusedChequeNumberAfter(const QString& previous) const;
    CBkAddCreditCheckDlg* lastFollowingOn(CBkAddCreditCheckDlg* line) const;
    // Every amount the payment takes from its fields is one; a balloon names
    // the first that is not.
    bool typedAmountsAreAmounts();
    Money typedAmount() const;
    PaymentEntry collectEntry() const;
    void NotifyOpener(const PaymentSaveResult& result);
    void showBalloon(const QString& text, int timeoutMs);

    std::unique_ptr<Ui::CBkAddCreditDlg> ui_;
    AutoOpenDatabase* database_;
    DateFieldPair* dates_ = nullptr;
    QStringList meansNames_;
    QList<int> meansCodes_;
    QString prefix_;
    QString suffix_;
    bool hadReceipt_ = false;
    QList<int> removedRowIds_;
    std::vector<CBkAddCreditCheckDlg*> lines_;
    CBkAddCreditCheckHeaderDlg* header_ = nullptr;
    GrowingRows* detailRows_ = nullptr;
    CBkAddCreditWireTransferDlg* wire_ = nullptr;
    CBkAddCreditCreditDetailsDlg* card_ = nullptr;
    bool chequeListShown_ = false;
    bool wireShown_ = false;
    bool cardShown_ = false;
    int savingButton_ = IDOK;
    bool helpTopicPushed_ = false;
};
