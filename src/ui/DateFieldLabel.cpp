#include "ui/DateFieldLabel.h"

#include "calendar/CivilDateFormat.h"
#include "core/DirectionalIsolate.h"

QString DateFieldLabel(int formatCode, bool rightToLeft)
{
    const QString pattern = CivilDatePattern(formatCode);
    if (!rightToLeft)
        return pattern + u':';
    // A right-to-left mark opens the line, so that a label whose text begins
    // with Latin letters still reads from the right.
    return QChar(0x200F) + IsolateLeftToRight(pattern, true) + u':';
}
