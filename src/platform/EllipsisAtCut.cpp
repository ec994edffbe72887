#include "platform/EllipsisAtCut.h"

#include "platform/PunctuationAtCut.h"

#include <QFontMetrics>

namespace {

constexpr QChar kEllipsis(0x2026);

enum class Strong { None, LeftToRight, RightToLeft };

Strong strongOf(QChar c)
{
    switch (c.direction()) {
    case QChar::DirL:
        return Strong::LeftToRight;
    case QChar::DirR:
    case QChar::DirAL:
        return Strong::RightToLeft;
    default:
        return Strong::None;
    }
}

} // namespace

QString EllipsisAtCut(const QString& elided, bool rightToLeft)
{
    if (!elided.endsWith(kEllipsis))
        return elided;
    // The comma or stop where the line is cut stays beside its word, as in
    // the whole line, and the ellipsis after it.
    QString text = KeptWithItsWord(elided.chopped(1));
    const Strong own = rightToLeft ? Strong::RightToLeft : Strong::LeftToRight;
    // The first letter of the run of the other direction that ends the text.
    qsizetype runStart = -1;
    for (qsizetype i = text.size(); i-- > 0;) {
        // Inside isolates the marks decide where the ellipsis reads.
        if (text[i].unicode() >= 0x2066 && text[i].unicode() <= 0x2069)
            return elided;
        const Strong strong = strongOf(text[i]);
        if (strong == own)
            break;
        if (strong != Strong::None)
            runStart = i;
    }
    // Between the line's own letters and the run, the ellipsis reads in the
    // line's direction, and so stands against the run's cut end.
    text.insert(runStart >= 0 ? runStart : text.size(), kEllipsis);
    return text;
}

QString ElidedAtEnd(const QFontMetrics& metrics, const QString& text, int width, bool rightToLeft, int flags)
{
    return EllipsisAtCut(metrics.elidedText(text, Qt::ElideRight, width, flags), rightToLeft);
}
