// The fee definitions as the fee dialog edits them: read from member_fees
// into records, and the whole edited list written back at once, so that a
// fee the user removed also loses every member's link to it.
#pragma once

#include "core/Money.h"

#include <QString>

#include <vector>

namespace SQLite {
class Database;
}

struct MemberFee {
    int id = -1; // -1: added in this run of the dialog
    QString desc;
    Money amount;
    int remindMonth = 1; // civil 1-12; Hebrew 1-12 from Tishrei with one Adar (6); 0 no month
    int remindDay = 1;
    bool remindHebrew = false;
    bool remind = false;
    bool hasDebtType = false; // false: the default, charged as a member fee
    qint64 debtType = 0;
};

// Every row of member_fees in the order the table gives them. The SQLite
// result of the read.
int LoadMemberFees(SQLite::Database* db, std::vector<MemberFee>& fees);

// Makes member_fees hold exactly the list: rows of listed ids are updated,
// rows the list lacks are deleted with their fees_members links, and the
// other records are added. All of it or nothing; the SQLite result.
int SaveMemberFees(SQLite::Database* db, const std::vector<MemberFee>& fees);
