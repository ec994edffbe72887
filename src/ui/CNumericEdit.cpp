/*
 * Keeps a line edit numeric in one of two modes, chosen by m_bExpression and looked up at each
 * event. In filter mode keyPressEvent lets acceptsChar judge a typed character against the text
 * and selection, while refilter cleans text that arrives by other ways. In expression mode both
 * step aside, and the text is replaced when the focus leaves.
 */
#include "ui/CNumericEdit.h"

#include "ui/EntryAmount.h"
#include "ui/MathExpressions.h"

#include <QKeyEvent>

using MathExpressions::DecimalCharacter;
using MathExpressions::IsAsciiDigit;

CNumericEdit::CNumericEdit(QWidget* parent) : QLineEdit(parent)
{
    // Text set by code or pasted passes the same filter as typing; the filter
    // keeps whatever typing lets through, so running it again is harmless.
    connect(this, &QLineEdit::textChanged, this, &CNumericEdit::refilter);
}

QString CNumericEdit::FilterText(const QString& text)
{
    QString kept;
    bool decimalSeen = false;
    for (int i = 0; i < text.size(); ++i) {
        // The minus counts only at index 0 of the unfiltered text. With a point as the decimal
        // character, "-12.3.4a" becomes "-12.34".
        const QChar ch = text[i];
        if (IsAsciiDigit(ch))
            kept += ch;
        else if (ch == DecimalCharacter() && !decimalSeen)
            kept += ch, decimalSeen = true;
        else if (ch == QLatin1Char('-') && i == 0)
            kept += ch;
    }
    return kept;
}

void CNumericEdit::refilter()
{
    if (m_bExpression || refiltering_ || text().isEmpty())
        return;
    const QString filtered = FilterText(text());
    if (filtered == text())
        return;
    const int cursor = cursorPosition();
    // setText emits textChanged, which calls this method again before it returns; the flag stops
    // that inner call. The cursor is then put back, limited to the shorter text.
    refiltering_ = true;
    setText(filtered);
    setCursorPosition(std::min<int>(cursor, filtered.size()));
    refiltering_ = false;
}

bool CNumericEdit::acceptsChar(QChar ch) const
{
    const QString current = text();
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = int(selectedText().size());
    const bool leadingMinus = current.startsWith(QLatin1Char('-'));

    if (ch == QLatin1Char('-')) {
        if (start != 0)
            return false;
        // A selection starting at 0 includes any existing minus, which the new one replaces.
        return length > 0 || !leadingMinus;
    }
    if (ch == DecimalCharacter() || ch == QLatin1Char('.')) {
        if (!m_bAllowDecimal)
            return false;
        // Without this a decimal character could land in front of a minus that stays.
        if (start == 0 && start + length < current.size() && current[start + length] == QLatin1Char('-'))
            return false;
        const int existing = int(current.indexOf(DecimalCharacter()));
        // A second decimal character is accepted only if it replaces the first: in "1.5" with ".5"
        // selected, the existing one at 1 lies within 1 to 2.
        return existing < 0 || (existing >= start && existing < start + length);
    }
    if (IsAsciiDigit(ch))
        return !(start == 0 && length == 0 && leadingMinus);
    return false;
}

void CNumericEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool printable
        = !typed.isEmpty() && typed.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (m_bExpression || !printable) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A refused character is swallowed, since it never reaches QLineEdit. The full stop key enters
    // whatever DecimalCharacter gives.
    if (typed.size() == 1 && acceptsChar(typed.at(0))) {
        if (typed.at(0) == QLatin1Char('.'))
            insert(QString(DecimalCharacter()));
        else
            QLineEdit::keyPressEvent(event);
    }
}

void CNumericEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The amount as it will be stored, not the expression's every digit:
    // "100/3" showed 33.333333 while 33.33 was saved.
    if (m_bExpression)
        ShowAmountAsStored(this, m_amountRule);
}
