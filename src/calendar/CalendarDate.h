#pragma once

#include <compare>
#include <cstdint>

// One day of either calendar, passed by value. Which calendar it holds is known
// from the operation that made it: a civil date counts months from January and
// has no year 0; a Hebrew date counts months from Tishrei (13 in a leap year).
// All three parts 0 means "no date".
struct CalendarDate {
    std::uint8_t day = 0;
    std::uint8_t month = 0;
    std::uint16_t spare = 0; // keeps the packed layout that settings records store
    std::int32_t year = 0;

    constexpr CalendarDate() = default;
    constexpr CalendarDate(int d, int m, int y)
        : day(static_cast<std::uint8_t>(d)), month(static_cast<std::uint8_t>(m)), year(y)
    {
    }

    constexpr bool isNull() const { return day == 0 && month == 0 && year == 0; }

    friend constexpr bool operator==(const CalendarDate& a, const CalendarDate& b)
    {
        return a.year == b.year && a.month == b.month && a.day == b.day;
    }
    friend constexpr std::strong_ordering operator<=>(const CalendarDate& a, const CalendarDate& b)
    {
        if (auto c = a.year <=> b.year; c != 0)
            return c;
        if (auto c = a.month <=> b.month; c != 0)
            return c;
        return a.day <=> b.day;
    }
};

using CivilDate = CalendarDate;
using HebrewDate = CalendarDate;
