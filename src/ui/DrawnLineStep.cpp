#include "ui/DrawnLineStep.h"

#include "platform/CDC.h"

#include <QFontMetrics>
#include <QRawFont>
#include <QRect>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Each letter of the texts once, in the order met.
class LettersSeen {
public:
    bool firstTime(char32_t letter)
    {
        if (letter < basic_.size()) {
            if (basic_[letter])
                return false;
            basic_[letter] = true;
            return true;
        }
        return others_.insert(letter).second;
    }

private:
    std::vector<bool> basic_ = std::vector<bool>(0x10000, false);
    std::set<char32_t> others_;
};

} // namespace

int DrawnLineStep(CDC& dc, const QStringList& texts)
{
    const QFontMetrics metrics(dc.GetFont(), dc.device());
    // The face itself, without the fonts that lend it letters.
    const QRawFont face = QRawFont::fromFont(dc.GetFont());
    LettersSeen seen;
    QString borrowed;
    for (const QString& text : texts)
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t letter = text[i].unicode();
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                letter = QChar::surrogateToUcs4(text[i], text[i + 1]);
                ++i;
            }
            if (letter > u' ' && seen.firstTime(letter) && !face.supportsCharacter(letter))
                borrowed += QString::fromUcs4(&letter, 1);
        }
    int step = std::max(metrics.height(), 1);
    if (borrowed.isEmpty())
        return step;
    // The face's own letter beside the borrowed ones: the line as drawn is as
    // tall as the tallest of the fonts it takes letters from.
    QRect measured(0, 0, 1, 1);
    dc.DrawText(QStringLiteral("A") + borrowed, measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return std::max(step, measured.height());
}

int DrawnLineStep(CDC& dc, const QString& text) { return DrawnLineStep(dc, QStringList {text}); }
