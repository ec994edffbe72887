// The field forms of the open-format records and their one-byte encoding.
// A record is built field by field into an OpenFormatLine; texts are cut to
// their field, numbers never are, so a number too long for its field makes
// the line longer than its record and the writer refuses it.
#pragma once

#include "calendar/CalendarDate.h"
#include "core/Money.h"

#include <QByteArray>
#include <QString>

// The sign, then the absolute value with two decimals zero-padded to n + 3
// characters, without the decimal point: n = 12 and 1234.5 give
// "+00000000123450". More than n integer digits give a longer text.
QString FormatOpenFormatAmount(int n, Money value);

// The text without every character outside "0" to "9".
QString KeepDigits(const QString& text);

// One byte per UTF-16 code unit: ASCII as it is, the Hebrew letters and a few
// marks in the authority's code page, anything else as "?".
QByteArray EncodeOpenFormatText(const QString& text);

class OpenFormatLine {
public:
    OpenFormatLine& literal(const QString& text);
    OpenFormatLine& n(qint64 value, int width);                 // zero-filled number
    OpenFormatLine& l(qint64 value, int width);                 // space-filled number
    OpenFormatLine& z(const QString& text, int width);          // first characters, zero-filled
    OpenFormatLine& s(const QString& text, int width);          // first characters, space-filled
    OpenFormatLine& se(const QString& text, int width);         // last characters, space-filled
    OpenFormatLine& d(const QString& text, int width);          // last digits, zero-filled
    OpenFormatLine& date(CivilDate value);                      // YYYYMMDD
    OpenFormatLine& time(int hour, int minute);                 // HHMM
    OpenFormatLine& amount(Money value, int width);
    OpenFormatLine& blank(int width);

    const QString& text() const { return text_; }

private:
    QString text_;
};
