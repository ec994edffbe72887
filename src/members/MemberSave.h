// Writing the member record that the members dialog holds: the members row,
// the queue links, the partner's side of the partner link (with what the
// user changed of the partner's values, and the partner's birthday and
// anniversary rows that follow them), the birthday and anniversary rows, the picture, the fee links and, on request, the children's
// new last name. All of it is one transaction: any failed statement rolls the
// whole save back, so the dialog keeps its edits and can try again.
#pragma once

#include "calendar/CalendarDate.h"

#include <QImage>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace SQLite {
class Database;
}

// The columns of a members row as the dialog's fields give them (texts
// already trimmed where the record wants them trimmed, dates as stored texts).
struct MemberRow {
    QString fname, lname, mname, prefix, suffix, idnum, phone, cellphone, email, city, state, country, address, zip,
        comment;
    QString birth, mitzva, parasha, wedding, partnerBirth;
    int birthAs = 0, parashaId = -1, weddingAs = 0;
    int sex = 0, married = 0, isChildStatus = 0, dead = 0, status = 0;
    // -1 for no link, then the name holds the relative's free-text name.
    int fatherId = -1, motherId = -1, partnerId = -1, guestofId = -1;
    QString fatherName, motherName, partnerName, guestofName, partnerFatherName, partnerMotherName;
};

struct MemberSave {
    int memberId = -1; // -1 inserts a new member; after a successful insert, his id
    MemberRow row;
    // The Hebrew dates the dialog shows (after sunset already the next day).
    std::optional<HebrewDate> birthHebrew, weddingHebrew;
    // The queue list: the queue type of every entry, and those ticked.
    QList<qint64> listedQueues;
    QSet<qint64> tickedQueues;
    std::optional<QImage> picture; // none empties the picture column
    int loadedPartnerId = -1; // the partner as loaded or last saved
    // The values of the partner's own row that the card shows and the user
    // changed in this sitting. Only these reach the partner: the card's
    // copy of a value may be empty or older than what the partner's own
    // card holds. A new partner also takes the couple's wedding and married
    // mark where the card gives them.
    struct PartnerChanges {
        bool birth = false, fatherName = false, motherName = false, wedding = false, married = false;
    } partnerChanged;
    QString loadedLastName;
    QList<qint64> feesToAdd, feesToRemove;
    // Asked, with the transaction open, when an existing member's last name
    // changed: true passes it on to his sons and unmarried daughters.
    std::function<bool()> renameChildren;
    // Asked, with the transaction open, when the partner named is linked to
    // another member: true unlinks that couple and links her to this member;
    // false (or no one to ask) stores nothing, and WriteMember gives
    // MemberSaveDeclined.
    struct PartnerOfAnother {
        int partnerId = -1, otherId = -1;
        QString partnerName, otherName;
    };
    std::function<bool(const PartnerOfAnother&)> takePartner;
};

// WriteMember's result when a question asked during the save was answered so
// that nothing is stored.
inline constexpr int MemberSaveDeclined = -1;

// The SQLite result code: 0 when everything was written and committed;
// MemberSaveDeclined when the user declined, and nothing was written.
int WriteMember(SQLite::Database* database, MemberSave& save);

// The stored bar or bat mitzvah date of a birth whose Hebrew date is given.
QString StoredMitzvaDate(HebrewDate birth, bool female);
