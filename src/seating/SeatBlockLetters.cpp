/*
 * Finds a block's letter by its position in one string that holds both sets.
 */
#include "seating/SeatBlockLetters.h"

const QString SeatBlockLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")
    + QString::fromUtf8("אבגדהוזחטיכלמנסעפצקרשת") + QStringLiteral("*#$@");

QString SeatBlockLetter(std::uint8_t block, SeatLetterSet set)
{
    constexpr int lettersInUse = 26;
    if (block < 1 || block > lettersInUse)
        return QString();
    // Hebrew block 23 gives index 26 + 23 - 1 = 48, the asterisk.
    const int first = set == SeatLetterSet::Latin ? 0 : lettersInUse;
    return SeatBlockLetters.mid(first + block - 1, 1);
}
