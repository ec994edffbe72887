// Entering or editing one debt or pledged donation: its date in both
// calendars, the member (by number, through the picker or by name), the
// amount (a sum may be typed), the debt type and a comment. "Add" saves and
// stays open for the next debt; the window that opened the entry is told of
// every debt written.
#pragma once

#include "bookkeeping/CBkEntryDialog.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

namespace Ui {
class CBkAddDebtDlg;
}
class AutoOpenDatabase;
class DateFieldPair;

class CBkAddDebtDlg : public CBkEntryDialog {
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
        GiftPreset = 1138,
        DebtType = 1061,
        DebtTypes = 1084,
        Comment = 1062,
        Add = 1002,
    };

    CBkAddDebtDlg(QWidget* parent, AutoOpenDatabase* database);
    ~CBkAddDebtDlg() override;

    // Presets.
    int mDebtId = 0; // the debt to edit; 0 or less enters a new one
    int mMemberId = -1; // the member; -1 none, 0 the guest
    bool mFromMemberAccounts = false;
    QWidget* mNotifyWnd = nullptr;
    // Result: at least one save succeeded.
    bool mSaved = false;

    bool SaveDebt();
    bool LoadMember(int id);
    void OnAdd();
    void OnGiftPreset();
    void OnDebtTypes();
    void OnSearchMember();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void fillTypes();
    void loadEdited();
    bool OnMemberIdDone();
    void OnNameChoice(int ctrlId);
    void addFirstNames(const QString& lastName);
    void notifyOpener(int debtId, bool wasUpdate);
    std::optional<int> chosenType() const;
    QStringList& typeNames();
    QList<int>& typeCodes();

    std::unique_ptr<Ui::CBkAddDebtDlg> ui_;
    AutoOpenDatabase* database_;
    DateFieldPair* dates_ = nullptr;
    // The owner's lists, or the dialog's own when it has no bookkeeping window.
    QStringList* typeNames_ = nullptr;
    QList<int>* typeCodes_ = nullptr;
    QStringList ownTypeNames_;
    QList<int> ownTypeCodes_;
    // An edited debt's type that the list no longer names; kept until the user picks one.
    std::optional<int> unlistedType_;
};
