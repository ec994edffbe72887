// Prints membership cards: one card per ticked member, or a page of blank
// cards when none is ticked. The member list narrows by sex, marital state,
// death and queue as the members index does; the options are remembered in
// the settings. Works on the connection its opener holds open.
#pragma once

#include "members/MemberCardPage.h"
#include "members/MemberCardPageCache.h"
#include "members/MemberListFilter.h"
#include "ui/CSKDialog.h"

#include <memory>
#include <vector>

namespace Ui {
class CPrintMemberCardsDlg;
}
class AutoOpenDatabase;
class CChkListBox;
class CDC;
class CDecimalSpinCtrl;
class CPrintPreviewDlg;
struct CPrintInfo;

class CPrintMemberCardsDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        MemberList = 1181,
        QueueList = 1593,
        Male = 1353,
        Female = 1354,
        Married = 1357,
        Unmarried = 1358,
        HideDeceased = 1151,
        PrintPicture = 1350,
        TopOffsetEdit = 1500,
        TopOffsetSpin = 1385,
        SelectAll = 1019,
        ClearSelection = 1020,
        RemoveFilter = 1046,
        Print = 1276,
        Help = 57670,
    };

    CPrintMemberCardsDlg(QWidget* parent, SQLite::Database* database);
    ~CPrintMemberCardsDlg() override;

    CChkListBox* memberList() const;
    CChkListBox* queueList() const;
    CDecimalSpinCtrl* topOffsetSpin() const;
    CPrintPreviewDlg* printPreview() const { return preview_.get(); }
    const MemberCardsPrintJob& job() const { return job_; }
    const MemberCardPageCache& cache() const { return cache_; }
    // Where the last page drawn put its cards.
    const std::vector<DrawnMemberCard>& drawnCards() const { return drawn_; }

    // Reads the members that pass the filters; the ticks are dropped.
    void BuildMemberList();
    void OnPrint();
    void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    void OnPrintPage(CDC* dc, CPrintInfo* info);

protected:
    bool OnInitDialog() override;

private:
    void fillQueueList();
    MemberFilterBoxes boxes() const;
    void showBoxes(const MemberFilterBoxes& boxes);
    void rememberOptions();
    void OnBoxClicked(MemberFilterBox box, int queueEntry = -1);
    void OnMemberTicked(int entry);
    void OnRemoveFilter();
    void tickAllMembers(bool ticked);
    QString printedDocumentName() const;

    std::unique_ptr<Ui::CPrintMemberCardsDlg> ui_;
    SQLite::Database* database_;
    std::unique_ptr<CPrintPreviewDlg> preview_;
    QList<qint64> queueTypeIds_;
    MemberCardsPrintJob job_;
    MemberCardPageCache cache_;
    std::vector<DrawnMemberCard> drawn_;
};

// The diary's member cards button: the dialog over the holder, kept open meanwhile.
void OpenMemberCards(QWidget* parent, AutoOpenDatabase* database);
