// The member filter's controls on a dialog, shared by the members index and
// the member cards: the five check boxes under their common ids and the
// check list of queues.
#pragma once

#include "members/MemberListFilter.h"

#include <QList>

class CChkListBox;
class Dialog;
namespace SQLite {
class Database;
}

namespace MemberFilterControls {

enum : int { Male = 1353, Female = 1354, Married = 1357, Unmarried = 1358, HideDeceased = 1151 };

// "All queues", "in no queue", then every queue type, whose ids are returned
// in list order; only the first two without an open database.
QList<qint64> FillQueueList(CChkListBox* list, SQLite::Database* db);

MemberFilterBoxes Read(const Dialog& dialog, CChkListBox* list);
void Show(Dialog& dialog, CChkListBox* list, const MemberFilterBoxes& boxes);

} // namespace MemberFilterControls
