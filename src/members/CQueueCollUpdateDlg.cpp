/*
 * Gathers the ticked queue types and the choice of members into a QueueAssignment and hands it to
 * AssignQueues. The list is filled from the queue_type table when the dialog opens, and OnOK reads
 * the controls only after the user has confirmed. A failure is reported and leaves the dialog open
 * for another try.
 */
#include "members/CQueueCollUpdateDlg.h"

#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "members/QueueAssignment.h"
#include "platform/LeadingNumber.h"
#include "platform/widgets/CButtonST.h"
#include "ui/CChkListBox.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/SaveFailureNotice.h"
#include "ui_CQueueCollUpdateDlg.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include "core/SectionTexts.h"

CQueueCollUpdateDlg::CQueueCollUpdateDlg(QWidget* parent, SQLite::Database* database)
    : CSKDialog(DialogTemplates::CQueueCollUpdateDlg, parent), ui_(std::make_unique<Ui::CQueueCollUpdateDlg>()),
      database_(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    ui_->ageEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), ui_->ageEdit));
    onCommand(UpdateMales, [this] { keepOneSex(UpdateMales, UpdateFemales); });
    onCommand(UpdateFemales, [this] { keepOneSex(UpdateFemales, UpdateMales); });
}

CQueueCollUpdateDlg::~CQueueCollUpdateDlg() = default;

CChkListBox* CQueueCollUpdateDlg::queueList() const { return ui_->queueList; }

bool CQueueCollUpdateDlg::OnInitDialog()
{
    helpTopic_.emplace(QStringLiteral("Queue Types.htm"));
    SetSkin(1);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    if (SQLite::Database::IsOpen(database_)) {
        SQLite::TablePtr rows = database_->Query(QStringLiteral("select * from queue_type"));
        // The id travels as the entry's data, so chosenAssignment gets ids back whatever the order
        // or wording of the entries.
        for (bool more = rows && rows->ResetRow(); more; more = rows->NextRow())
            ui_->queueList->AddString(rows->Value(QStringLiteral("desc")), rows->Value(QStringLiteral("id")).toLongLong());
    }
    for (int id : {UpdateMales, UpdateFemales, IgnoreDeceased, IgnoreQueued})
        CheckDlgButton(id, BST_CHECKED);
    return true;
}

// If the click left both boxes clear, the other one is ticked; at least one sex is then part of
// the assignment.
void CQueueCollUpdateDlg::keepOneSex(int clicked, int other)
{
    if (!IsDlgButtonChecked(clicked) && !IsDlgButtonChecked(other))
        CheckDlgButton(other, BST_CHECKED);
}

QueueAssignment CQueueCollUpdateDlg::chosenAssignment() const
{
    QueueAssignment assignment;
    for (int i = 0; i < ui_->queueList->GetCount(); ++i)
        if (ui_->queueList->GetCheck(i))
            assignment.queueTypes << ui_->queueList->GetItemData(i);
    assignment.males = IsDlgButtonChecked(UpdateMales);
    assignment.females = IsDlgButtonChecked(UpdateFemales);
    assignment.ignoreDeceased = IsDlgButtonChecked(IgnoreDeceased);
    assignment.ignoreQueued = IsDlgButtonChecked(IgnoreQueued);
    // An age typed without this tick has no effect, and minimumAge keeps its default.
    if (IsDlgButtonChecked(OnlyAge))
        assignment.minimumAge = LeadingInteger(GetDlgItemText(Age));
    return assignment;
}

void CQueueCollUpdateDlg::OnOK()
{
    if (!CMessageBoxDlg::AskBeforeLoss(this, members("UPDATE_QUEUES_PROMPT")))
        return;
    const QueueAssignment assignment = chosenAssignment();
    // A connection that is not open counts as a failed save, so the user is told instead of seeing
    // nothing happen.
    if (!SQLite::Database::IsOpen(database_) || AssignQueues(database_, assignment) != 0) {
        ShowSaveFailureBox(this, global("SAVE_FAILED"));
        return;
    }
    // With no queue type ticked the dialog stays open, so IDOK tells the opener that at least one
    // type was chosen.
    if (!assignment.queueTypes.isEmpty())
        EndDialog(IDOK);
}
