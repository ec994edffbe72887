/*
 * Scans back to the last letter or number; if other characters follow a letter there, an invisible
 * mark of its direction is appended, while a number leaves the line unchanged.
 */
#include "platform/PunctuationAtCut.h"

QString KeptWithItsWord(const QString& cut)
{
    for (qsizetype at = cut.size() - 1; at >= 0; --at) {
        switch (cut[at].direction()) {
        case QChar::DirL:
            return at == cut.size() - 1 ? cut : cut + QChar(0x200E);
        case QChar::DirR:
        case QChar::DirAL:
            return at == cut.size() - 1 ? cut : cut + QChar(0x200F);
        case QChar::DirEN:
        case QChar::DirAN:
            return cut;
        default:
            break;
        }
    }
    return cut;
}
