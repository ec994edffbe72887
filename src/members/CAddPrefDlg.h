// Records one personal date of a member, or changes one: an obligation, a
// wish to be honoured in a queue, or a wish for a weekly reading's Shabbat;
// on a date that recurs every year (or falls once), on a Hebrew day and
// month of unknown year, or on every Shabbat Mevarchim.
#pragma once

// moc cannot read the C++20 library headers behind the date type.
#ifndef Q_MOC_RUN
#include "calendar/CalendarDate.h"
#endif
#include "members/IdNameItem.h"
#include "ui/CSKDialog.h"

#include <memory>
#include <vector>

namespace Ui {
class CAddPrefDlg;
}
class AutoOpenDatabase;
class DateFieldPair;
class QComboBox;

class CAddPrefDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        MemberIdEdit = 1221,
        SearchMember = 1195,
        LastName = 1185,
        FirstName = 1132,
        MiddleName = 1229,
        Kind = 1061,
        DateMode = 1305,
        CivilDateEdit = 1069,
        HebrewDateEdit = 1072,
        PickDate = 1205,
        UnknownYearMode = 1306,
        Day = 1064,
        Month = 1063,
        MevarchimMode = 1307,
        ReadingMode = 1308,
        Reading = 1256,
        Comment = 1062,
        OneTime = 1254,
    };
    enum Mode : int { ModeDate, ModeUnknownYear, ModeMevarchim, ModeReading };

    CAddPrefDlg(QWidget* parent, AutoOpenDatabase* database);
    ~CAddPrefDlg() override;

    // Set by the caller: a member to preset (Add) or a row to change (Update).
    int memberId = -1;
    int rowId = -1; // after a successful insert, the new row's id

    // The date on screen; without one, the Hebrew date's day and month hold
    // the day and the month code chosen in the boxes.
    bool hasDate() const;
    CivilDate civilDate() const;
    HebrewDate hebrewDate() const;
    std::vector<IdNameItem> kinds;

    int mode() const;
    void SetMode(int mode);
    bool LoadMember(int id);
    void OnDayChosen(int entry);
    void OnMonthChosen(int entry);
    // A box left with a typed text: the entry it names, in any spelling the
    // dates are read in for a day or a month, else the first that begins
    // with it; a text that names none stays in the box, refused with words.
    void OnBoxLeft(QComboBox* box);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void FillBoxes();
    void LoadRow();
    void SetDate(CivilDate civil);
    void ClearDate();
    void ShowDate();
    void OnDateChosen();
    void SyncDayAndMonth();
    void OnKindChange();
    bool OnMemberIdDone();
    void OnSearchMember();
    void OnNameChoice(int ctrlId);
    QComboBox* combo(int id) const;
    // The entry the box's text names, 1-based; 0 for none.
    int typedEntry(QComboBox* box) const;
    // The day or month box's text as the personal date's day or month;
    // false, after words at the box, for a text that names none.
    bool takeBox(QComboBox* box);
    bool takeReading();
    // The day and month of unknown year: false, after words at the box, for
    // a part missing, or refused, or a day its month has in no year.
    bool confirmDayAndMonth();
    void refuseBox(QComboBox* box, const QString& words, int icon) const;

    std::unique_ptr<Ui::CAddPrefDlg> ui_;
    AutoOpenDatabase* database_;
    DateFieldPair* dates_ = nullptr;
    HebrewDate boxesDay_; // the boxes' day and month code, without a date
};
