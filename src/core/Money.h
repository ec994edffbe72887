// An amount of money held exactly, in whole cents. The database keeps amounts
// in REAL columns and the screens show them as "%.2f"; whatever adds, splits,
// compares or totals amounts does it here, so that 0.1 + 0.2 is 0.30 and a
// total of many rows never drifts by a cent.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <compare>

class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromCents(qint64 cents) { return Money(cents); }

    // A number as a REAL column or a double holds it, to the nearest cent
    // (halves away from zero). Infinity and NaN give 0 with *ok false.
    static Money fromReal(double value, bool* ok = nullptr);
    // The text of a REAL column as SQLite gives it ("18.0", "1234567.89",
    // "1.0e+20"); an empty text (NULL, or SUM over no rows) counts 0. A text
    // that is no number gives 0 with *ok false.
    static Money fromColumn(QStringView text, bool* ok = nullptr);
    // An amount typed or written in the C locale: blanks around it, an
    // optional sign, digits and at most two decimals after a point ("12.5",
    // "-3", ".75"). Anything else ("12,50", "1e3", "12.345") gives 0 with
    // *ok false.
    static Money fromText(QStringView text, bool* ok = nullptr);

    qint64 cents() const { return cents_; }
    // For binding into a REAL column.
    double toReal() const { return double(cents_) / 100.0; }
    // "%.2f" in the C locale: "1234567.89", "-0.05". Every money cell shows
    // amounts so, on screen, on paper and in exports.
    QString toString() const;
    // A REAL column's amount as a money cell shows it ("1234.5" gives
    // "1234.50"); an empty column (NULL) stays empty, a text that is no
    // number stays as it is.
    static QString cellText(const QString& column);

    // Split into `count` instalments: every instalment after the first is the
    // amount divided by the count, cut toward zero to a whole unit, and the
    // first takes what is left (1000 in 3: 334, 333, 333; 100.50 in 2: 50.50,
    // 50.00). One instalment is the whole amount; a count below 1 gives none.
    QList<Money> splitIntoInstalments(int count) const;
    // `percent` per cent of the amount (up to four decimals of a per cent are
    // exact), rounded to the cent with halves away from zero.
    Money percentage(double percent) const;

    Money operator-() const { return Money(-cents_); }
    Money operator+(Money other) const { return Money(cents_ + other.cents_); }
    Money operator-(Money other) const { return Money(cents_ - other.cents_); }
    Money& operator+=(Money other)
    {
        cents_ += other.cents_;
        return *this;
    }
    Money& operator-=(Money other)
    {
        cents_ -= other.cents_;
        return *this;
    }
    auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(qint64 cents) : cents_(cents) { }

    qint64 cents_ = 0;
};
