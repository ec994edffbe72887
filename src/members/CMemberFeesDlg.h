// The member fee definitions: name, amount, debt type and a yearly reminder
// day in the civil or the Hebrew calendar. The list is edited in memory and
// written whole by "Save & Close"; a fee removed here loses its members'
// links. A fee typed or changed in the fields and not yet added or updated
// is asked about at Save, never dropped unsaid. Works on the connection its
// opener holds open.
#pragma once

#include "members/MemberFeeList.h"
#include "members/OpenHelpTopic.h"
#include "ui/CSKDialog.h"

#include <memory>
#include <optional>
#include <vector>

namespace Ui {
class CMemberFeesDlg;
}
namespace SQLite {
class Database;
}
class CDoubleListBox;

class CMemberFeesDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        FeeList = 1118,
        Name = 1246,
        Amount = 1022,
        Remind = 1317,
        DebtType = 1084,
        AlignCivil = 1020,
        AlignHebrew = 1021,
        CivilDay = 1076,
        CivilMonth = 1240,
        HebrewDay = 1077,
        HebrewMonth = 1241,
        PickDate = 1205,
        Add = 1002,
        Update = 1449,
        Delete = 1086,
    };
    // The debt type entry that stands for the default (stored as NULL).
    static constexpr int DefaultDebtType = -999;

    CMemberFeesDlg(QWidget* parent, SQLite::Database* database);
    ~CMemberFeesDlg() override;

    int currencyType; // the settings' CurrencyType unless the opener sets another
    // The working list, one record per entry of the fee list.
    std::vector<MemberFee> fees;

    CDoubleListBox* feeList() const;
    void OnAdd();
    void OnUpdate();
    void OnDelete();
    void OnPickDate();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void FillDebtTypes();
    void OnSelChange();
    // The typed fields into the record; false after a balloon that says why:
    // at the name or amount field when it is empty, at the pressed button
    // when the amount is no amount, at its field when a reminder part is none.
    bool readFields(MemberFee& fee, int pressedButton) const;
    // Add and Update; false, after a balloon, when the fields are not taken.
    bool addFields();
    bool updateFields();
    // What the fields hold that the list does not: they were changed since
    // they showed an entry or were taken, and hold a fee's text.
    bool fieldsPending() const;
    // Before the list is written: asks whether to take what is pending.
    bool takeOrDropPendingFields();
    int chosenEntry() const;
    // The reminder's day and month into the record; false, after a balloon
    // at the field that says what to type, when one is no such part.
    bool readReminder(MemberFee& fee) const;
    // The day or month in the reminder field; none for a text that is no such part.
    std::optional<int> typedReminderPart(int id) const;
    void refuseReminderPart(int id) const;
    void showReminder(const MemberFee& fee);
    void showHebrewReminder(int day, int month);
    void showCivilReminder(int day, int month);
    // Whether another entry has the name, after a balloon that says so.
    bool nameTaken(const QString& name, int exceptEntry) const;
    QString amountText(const MemberFee& fee) const;
    void correctField(int id);

    std::unique_ptr<Ui::CMemberFeesDlg> ui_;
    SQLite::Database* database_;
    std::optional<OpenHelpTopic> helpTopic_;
    bool fieldsChanged_ = false;
};
