// Records one honour: who was called, on which Shabbat or holiday, in which
// minyan, which kind of aliyah or kibbud, and the donations pledged with it,
// each a debt of the member. Saving also moves the member in the queues of
// the kind. "Add" saves and clears the member for the next honour of the
// same service.
#pragma once

#include "aliyot/MinyanList.h"
// moc cannot read the C++20 library headers behind the date type.
#ifndef Q_MOC_RUN
#include "calendar/CalendarDate.h"
#endif
#include "core/Money.h"
#include "members/IdNameItem.h"
#include "ui/CSKDialog.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Ui {
class CAddAliaDlg;
}
class AutoOpenDatabase;
class CAddAliaDonDlg;
class DateFieldPair;
class GrowingRows;
class Velmo2Settings;
struct AliyahSave;

class CAddAliaDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        MemberIdEdit = 1221,
        SearchMember = 1195,
        LastName = 1185,
        FirstName = 1132,
        MiddleName = 1229,
        StatusText = 1394,
        CivilDateEdit = 1069,
        CivilDateLabel = 1070,
        HebrewDateEdit = 1072,
        PickDate = 1205,
        DayName = 1256,
        PreviousDay = 1274,
        NextDay = 1250,
        Minyan = 1063,
        Minyanim = 1017,
        Kind = 1061,
        Kinds = 1016,
        Comment = 1062,
        DonationsPlace = 1542,
        DoNotAffectQueue = 1275,
        MaftirQueue = 1210,
        AutoComment = 1029,
        Add = 1002,
        StatusWarning = 1461,
    };
    static constexpr qint64 SwitchEntry = -2;

    CAddAliaDlg(QWidget* parent, AutoOpenDatabase* database);
    ~CAddAliaDlg() override;

    // Set by the caller before the dialog runs.
    std::vector<IdNameItem>* aliaTypes = nullptr;
    MinyanList* minyanList = nullptr;
    qint64 aliaId = 0; // an honour to edit; 0 enters new ones
    qint64 presetKind = 0;
    // Told of every honour written: its id and whether it was an edit.
    std::function<void(qint64 aliaId, bool edit)> onSaved;

    // The record on screen.
    int memberId = -1;
    int memberStatus = 0;
    bool dateSet() const;
    CivilDate civilDate() const;
    bool aliyotMode = true;
    QList<qint64> debtsToDelete;
    QStringList debtTypeNames;
    QList<int> debtTypeCodes;

    const std::vector<CAddAliaDonDlg*>& donationLines() const { return lines_; }
    bool SaveAlia();
    bool LookupMember(int id);
    void OnAdd();
    void OnStepDay(bool forward);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void done(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    Velmo2Settings& settings() const;
    void FillMinyanCombo();
    void FillKindCombo(bool aliyot);
    void OnKindChange();
    void EvaluateStatusWarning();
    void ShowDayName();
    void SetDate(CivilDate civil);
    bool OnMemberIdDone();
    void OnSearchMember();
    void OnNameChoice(int ctrlId);
    void LoadLastNameSuggestions();
    void OnMinyanim();
    void OnKinds();
    void LoadExisting();
    CAddAliaDonDlg* AddDonationLine(CAddAliaDonDlg* after);
    void RemoveDonationLine(CAddAliaDonDlg* line);
    void ClearExtraLines();
    void fitToLines();
    std::optional<Money> donationAmount(CAddAliaDonDlg* line);
    bool collectSave(AliyahSave& save);
    bool dayAgreed(const AliyahSave& save);

    std::unique_ptr<Ui::CAddAliaDlg> ui_;
    AutoOpenDatabase* database_;
    DateFieldPair* dates_ = nullptr;
    std::vector<CAddAliaDonDlg*> lines_;
    GrowingRows* lineRows_ = nullptr;
    std::vector<IdNameItem> ownKinds_;
    MinyanList ownMinyanim_;
    // The button whose save is running, where a failure is shown.
    int savingButton_ = IDOK;
    bool helpTopicPushed_ = false;
};
