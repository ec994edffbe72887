/*
 * Moves the member filter between a dialog's controls and a MemberFilterBoxes, on which the tick
 * rules can work without a window. FillQueueList has to run first, since Read and Show go by the
 * position of the entries in the list. The ids it returns name those entries for FilterOfBoxes.
 */
#include "members/MemberFilterControls.h"

#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "platform/widgets/Dialog.h"
#include "ui/CChkListBox.h"

namespace MemberFilterControls {

namespace {
// Negative, to keep the two fixed entries apart from the queue types, whose entries carry their
// own id.
constexpr qint64 kAllQueuesData = -1;
constexpr qint64 kUnqueuedData = -2;
} // namespace

QList<qint64> FillQueueList(CChkListBox* list, SQLite::Database* db)
{
    list->ResetContent();
    // The order of adding fixes the indexes: this entry is MemberFilterBoxes::AllQueues (0), the
    // next Unqueued (1), and the types follow from FirstQueueType (2).
    list->AddString(Translate(QStringLiteral("Reports"), QStringLiteral("FILTER_ALL")), kAllQueuesData);
    list->AddString(Translate(QStringLiteral("Members"), QStringLiteral("UNQUEUED_MEMBERS")), kUnqueuedData);
    QList<qint64> queueTypeIds;
    if (!SQLite::Database::IsOpen(db))
        return queueTypeIds;
    SQLite::TablePtr rows = db->Query(QStringLiteral("SELECT id,desc FROM queue_type"));
    // A query that gave no table ends the loop before it starts, leaving the two fixed entries.
    for (bool more = rows && rows->ResetRow(); more; more = rows->NextRow()) {
        queueTypeIds << rows->Value(0).toLongLong();
        list->AddString(rows->Value(1), queueTypeIds.last());
    }
    return queueTypeIds;
}

MemberFilterBoxes Read(const Dialog& dialog, CChkListBox* list)
{
    MemberFilterBoxes b;
    b.male = dialog.IsDlgButtonChecked(Male);
    b.female = dialog.IsDlgButtonChecked(Female);
    b.married = dialog.IsDlgButtonChecked(Married);
    b.unmarried = dialog.IsDlgButtonChecked(Unmarried);
    b.hideDeceased = dialog.IsDlgButtonChecked(HideDeceased);
    // Entry n of the list becomes queueTicks[n], the numbering the tick rules rely on.
    for (int entry = 0; entry < list->GetCount(); ++entry)
        b.queueTicks << list->GetCheck(entry);
    return b;
}

void Show(Dialog& dialog, CChkListBox* list, const MemberFilterBoxes& b)
{
    dialog.CheckDlgButton(Male, b.male);
    dialog.CheckDlgButton(Female, b.female);
    dialog.CheckDlgButton(Married, b.married);
    dialog.CheckDlgButton(Unmarried, b.unmarried);
    dialog.CheckDlgButton(HideDeceased, b.hideDeceased);
    // Stops at the shorter of the two, as the ticks may come from a list with another number of
    // queue types; entries beyond them keep their state.
    for (int entry = 0; entry < b.queueTicks.size() && entry < list->GetCount(); ++entry)
        list->SetCheck(entry, b.queueTicks[entry]);
}

} // namespace MemberFilterControls
