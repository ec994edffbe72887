/*
 * Collects the short texts a calendar shows for one day and decides, separately, which days a
 * month grid marks. GetDayEventTexts turns the civil date into a Hebrew one and fills an
 * EventTexts in a fixed order: holiday name, Rosh Chodesh, the rules of the month, the Sigd, the
 * calendar reform. The month rules lean on HebrewYearShapeOf, because the weekday of Pesach
 * settles which fasts and memorial days move. IsMarkedDay repeats many of the same dates as plain
 * conditions without building texts, so a date changed in one place has to be changed in the
 * other.
 */
#include "calendar/DayEvents.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewNumeral.h"
#include "calendar/NewMonth.h"
#include "calendar/Holidays.h"
#include "calendar/VekLocaleBase.h"

namespace {

constexpr int kMaxTexts = 5;

// Months by name, whatever their number in the year.
enum NamedMonth { Tishrei, Cheshvan, Kislev, Tevet, Shevat, AdarI, Adar, Nisan, Iyar, Sivan, Tammuz, Av, Elul };

// Adar is the month of Purim in both kinds of year: month 6 of a common year, month 7 of a leap
// year, whose month 6 is AdarI. From Nisan on, a common year's month number already equals the
// enum value, because the year skips AdarI: month 7 gives NamedMonth(7), Nisan.
NamedMonth namedMonth(HebrewDate date)
{
    const bool leap = IsHebrewLeapYear(date.year);
    const int m = date.month;
    if (m <= 5)
        return NamedMonth(m - 1);
    if (leap)
        return NamedMonth(m - 1); // 6 Adar I, 7 Adar II, 8 Nisan ...
    return m == 6 ? Adar : NamedMonth(m);
}

// Day texts fragments by number.
enum Text {
    // The values index SpecialDayTexts(), so a number may change only together with that table.
    FirstOfRoshChodesh = 0,
    RoshChodesh = 1,
    SecondOfRoshChodesh = 2,
    TzomGedaliah = 4,
    AseretYemeiTeshuva = 7,
    AbroadEruvTavshilin = 9,
    HolHamoedSukkot = 11,
    HoshanaRaba = 13,
    TalUmatar = 16,
    ChanukahEve = 17,
    OfChanukah = 18,
    TenthOfTevet = 19,
    TuBishvat = 20,
    PurimKatan = 21,
    MosheYahrtzeit = 22,
    TaanitEsther = 23,
    Early = 24,
    Purim = 25,
    ShushanPurim = 26,
    Tripled = 28,
    PurimTripledInCities = 29,
    PurimMegilla = 30,
    PurimFeast = 31,
    BedikatChametz = 32,
    EruvTavshilin = 34,
    HolHamoedPesach = 37,
    IsruChag = 39,
    AbroadIsruChag = 40,
    HolocaustDay = 41,
    OfTheOmer = 42,
    PesachSheni = 43,
    RemembranceDay = 44,
    JerusalemDay = 45,
    IndependenceDay = 46,
    Declaration = 47,
    SeventeenthOfTammuz = 50,
    Postponed = 51,
    BeinHaMetzarim = 52,
    TishaBeAv = 53,
    FirstTemple = 54,
    SecondTemple = 55,
    TuBeAv = 56,
    SelichotSefarad = 57,
    SelichotAshkenaz = 58,
    Reform1 = 60,
    Reform2 = 61,
    Reform3 = 62,
    Reform4 = 63,
    Reform5 = 64,
    Reform6 = 65,
    Sigd = 67,
};

// p is the weekday of 15 Nisan; 5 Iyar, twenty days later, falls on the weekday before p. With p 1
// that is a Shabbat, so this day and independenceDay become Wednesday the 2nd and Thursday the
// 3rd. With p 3 it is a Monday, and from 5764 the pair moves on to the 5th and 6th, so that the
// first no longer begins as Shabbat goes out.
int remembranceDay(int year, int p)
{
    if (p == 1)
        return 2;
    if (p == 7)
        return 3;
    if (p == 3 && year >= 5764)
        return 5;
    return 4;
}

// The year 5708 keeps 5 Iyar although its p is 7. Only isMarkedInMonth asks for that year;
// addMonthRules writes Declaration instead.
int independenceDay(int year, int p)
{
    if (year == 5708)
        return 5;
    if (p == 7)
        return 4;
    // 5 Iyar is a Shabbat here: up to 5713 the day is put off to Sunday the 6th, later it is
    // brought forward to Thursday the 3rd.
    if (p == 1)
        return year <= 5713 ? 6 : 3;
    if (p == 3 && year >= 5764)
        return 6;
    return 5;
}

// 27 Nisan comes twelve days after 15 Nisan: a Friday with p 1, moved to Thursday the 26th, and a
// Sunday with p 3, moved to Monday the 28th from 5757 on. The 0 before 5708 equals no day of a
// month, so callers compare without testing the year.
int holocaustDay(int year, int p)
{
    if (year < 5708)
        return 0;
    if (p == 1)
        return 26;
    if (p == 3)
        return year >= 5757 ? 28 : 27;
    return 27;
}

// The Sigd falls on the 29th of Kislev (civil years 1400-1799) or of Cheshvan
// (from 1800); on a Friday it comes a day early, on Shabbat a day late (the
// 30th, or the 1st of the next month after a month of 29 days), except from
// 2008, when it comes to the Thursday before.
bool isSigd(HebrewDate date, int civilYear)
{
    if (civilYear < 1400)
        return false;
    const int monthNumber = civilYear < 1800 ? 3 : 2; // Kislev, Cheshvan
    // The following month is let through too, since a 29th on Shabbat can move the day to its 1st.
    if (date.month != monthNumber && date.month != monthNumber + 1)
        return false; // spares the conversion below on every other day
    const int weekday29 = CivilWeekday(HebrewToCivil(HebrewDate(29, monthNumber, date.year)));
    int day = 29;
    int inMonth = monthNumber;
    if (weekday29 == 6) {
        day = 28;
    } else if (weekday29 == 7) {
        if (civilYear >= 2008) {
            day = 27;
        } else if (HebrewMonthLength(date.year, monthNumber) == 30) {
            day = 30;
        } else {
            day = 1;
            inMonth = monthNumber + 1;
        }
    }
    return date.day == day && date.month == inMonth;
}

class EventTexts {
public:
    EventTexts(bool english) : locale_(VekLocale(english)), english_(english) { }

    QString text(int number) const { return QString::fromUtf16(locale_.SpecialDayTexts()[number]); }
    // The ordinal of a number inside a text: "3rd" in English, the bare numeral in Hebrew.
    QString ordinal(int n) const { return english_ ? locale_.NumberText(n, 0) : HebrewNumeral(n); }

    // An empty text takes no place, and a text past the limit is dropped silently, so what is
    // added first wins.
    void add(const QString& text)
    {
        if (!text.isEmpty() && texts_.size() < kMaxTexts)
            texts_.append(text);
    }
    void add(int number) { add(text(number)); }
    // Nothing is put between number and text; a space has to be part of the fragment.
    void addNumbered(int n, int number) { add(ordinal(n) + text(number)); }
    // The year's count inside the day's text: "ה-76", "76th".
    void addCounted(int n, int number)
    {
        // The fragment needs a %1 for the count. Hebrew gets digits here, not the letters that
        // ordinal() gives.
        add(text(number).arg(english_ ? locale_.NumberText(n, 0) : QString::number(n)));
    }

    QStringList texts() const { return texts_; }

private:
    const VekLocaleBase& locale_;
    bool english_;
    QStringList texts_;
};

// Intermediate days: in Israel (and in the combined calendar) 16-20,
// numbered from the 16th; abroad 17-20, since the 16th is the second Yom Tov.
void addHolHamoed(EventTexts& out, int place, int day, int text)
{
    // The 18th is thus the 3rd intermediate day in Israel and the 2nd abroad.
    const int firstDay = place == 2 ? 17 : 16;
    if (day >= firstDay && day <= 20)
        out.addNumbered(day - firstDay + 1, text);
}

// israelDay is the day after the festival as Israel keeps it; abroad it comes one day later. The
// combined calendar gives israelDay no text and names the later day with the wording for abroad.
void addIsruChag(EventTexts& out, int place, int day, int israelDay)
{
    if (day == israelDay && place == 1)
        out.add(IsruChag);
    if (day == israelDay + 1 && place == 2)
        out.add(IsruChag);
    if (day == israelDay + 1 && place == 0)
        out.add(AbroadIsruChag);
}

void addMonthRules(EventTexts& out, HebrewDate date, NamedMonth month, int weekday, int place)
{
    const HebrewYearShape shape = HebrewYearShapeOf(date.year);
    const int e = shape.roshHashanaWeekday, h = shape.kislevShape, p = shape.pesachWeekday;
    const int d = date.day, y = date.year;
    const bool shabbat = weekday == 7;
    switch (month) {
    case Tishrei:
        // With Rosh Hashana on a Thursday, 3 Tishrei is a Shabbat and the fast waits for Sunday
        // the 4th.
        if (e == 5 ? d == 4 : d == 3)
            out.add(out.text(TzomGedaliah) + (e == 5 ? out.text(Postponed) : QString()));
        if (d >= 3 && d <= 8 && !shabbat)
            out.add(AseretYemeiTeshuva);
        // 1, 15 and 22 Tishrei share a weekday. When it is Thursday, the second festival day kept
        // abroad is a Friday leading into Shabbat, so the reminder stands on the Wednesdays
        // before.
        if ((d == 14 || d == 21) && e == 5)
            out.add(AbroadEruvTavshilin);
        addHolHamoed(out, place, d, HolHamoedSukkot);
        if (d == 21)
            out.add(HoshanaRaba);
        addIsruChag(out, place, d, 23);
        break;
    case Cheshvan:
        if (d == 7)
            out.add(TalUmatar);
        break;
    case Kislev:
        if (d == 24)
            out.add(ChanukahEve);
        if (d >= 25)
            out.addNumbered(d - 24, OfChanukah);
        break;
    case Tevet:
        // A Kislev of 29 days holds five days of Chanukah, so 1 Tevet is the 6th and 3 Tevet the
        // 8th. A Kislev of 30 days holds six, and the feast ends on 2 Tevet.
        if (d <= 2)
            out.addNumbered(d + (h == 1 ? 5 : 6), OfChanukah);
        if (d == 3 && h == 1)
            out.addNumbered(8, OfChanukah);
        if (d == 10)
            out.add(TenthOfTevet);
        break;
    case Shevat:
        if (d == 15)
            out.add(TuBishvat);
        break;
    case AdarI:
        if (d == 14)
            out.add(PurimKatan);
        break;
    case Adar:
        if (d == 7)
            out.add(MosheYahrtzeit);
        // With p 3, 13 Adar is a Shabbat, so the fast is brought forward to Thursday the 11th.
        if (d == (p == 3 ? 11 : 13))
            out.add(out.text(TaanitEsther) + (p == 3 ? out.text(Early) : QString()));
        if (d == 14)
            out.add(Purim);
        // With p 1, 15 Adar is a Shabbat, and the Purim of the walled cities spreads over the 14th
        // to the 16th.
        if (d == 15)
            out.add((p == 1 ? out.text(Tripled) : QString()) + out.text(ShushanPurim));
        if (p == 1 && (d == 14 || d == 16))
            out.add(PurimTripledInCities);
        if (p == 1 && d == 14)
            out.add(PurimMegilla);
        if (p == 1 && d == 16)
            out.add(PurimFeast);
        break;
    case Nisan:
        // With p 1 the eve of Pesach is itself a Shabbat, so the search moves from the 13th to
        // Thursday the 12th.
        if (d == (p == 1 ? 12 : 13))
            out.add(out.text(BedikatChametz) + (p == 1 ? out.text(Early) : QString()));
        if (d == 14 && p == 5)
            out.add(AbroadEruvTavshilin);
        // With p 7, 21 Nisan is a Friday and a festival in Israel too, hence the text that does
        // not speak of abroad.
        if (d == 20 && p == 7)
            out.add(EruvTavshilin);
        addHolHamoed(out, place, d, HolHamoedPesach);
        addIsruChag(out, place, d, 22);
        if (d == holocaustDay(y, p))
            out.add(HolocaustDay);
        // The count runs on through three months: 16 Nisan is 1, 30 Nisan 15, 1 Iyar 16, 29 Iyar
        // 44 and 5 Sivan 49.
        if (d >= 16)
            out.addNumbered(d - 15, OfTheOmer);
        break;
    case Iyar:
        out.addNumbered(d + 15, OfTheOmer);
        if (d == 14)
            out.add(PesachSheni);
        if (d == 28 && y >= 5727)
            out.add(JerusalemDay);
        if (y >= 5711 && d == remembranceDay(y, p))
            out.add(RemembranceDay);
        if (y == 5708 && d == 5)
            out.add(Declaration);
        if (y >= 5709 && d == independenceDay(y, p))
            out.addCounted(y - 5708, IndependenceDay);
        break;
    case Sivan:
        if (d <= 5)
            out.addNumbered(d + 44, OfTheOmer);
        // With p 5, Shavuot on 6 Sivan is a Friday.
        if (d == 5 && p == 5)
            out.add(EruvTavshilin);
        addIsruChag(out, place, d, 7);
        break;
    case Tammuz:
        // 17 Tammuz and 9 Av fall on the same weekday as 15 Nisan, so with p 7 both are a Shabbat
        // and both fasts move to Sunday, the 18th and the 10th.
        if (d == (p == 7 ? 18 : 17))
            out.add(out.text(SeventeenthOfTammuz) + (p == 7 ? out.text(Postponed) : QString()));
        if (d >= 18 && y >= 3830)
            out.add(BeinHaMetzarim);
        break;
    case Av:
        if (d <= 8 && y >= 3830)
            out.add(BeinHaMetzarim);
        if (d == (p == 7 ? 10 : 9)) {
            QString fast = out.text(TishaBeAv) + (p == 7 ? out.text(Postponed) : QString());
            // Each count of years starts at 0 in its own year: 5784 gives -2446 here and -1955
            // below.
            if (y >= 3338)
                fast += QStringLiteral("-%1").arg(y - 3338) + out.text(FirstTemple);
            if (y >= 3829)
                fast += QStringLiteral("-%1").arg(y - 3829) + out.text(SecondTemple);
            out.add(fast);
        }
        if (d == 15)
            out.add(TuBeAv);
        break;
    case Elul:
        if ((d == 2 && !shabbat) || (d == 3 && weekday == 1))
            out.add(SelichotSefarad);
        // The next Rosh Hashana falls two weekdays after p. These dates are the Sundays that leave
        // at least four days before it: with p 3 it is a Thursday and Sunday the 26th is early
        // enough, while with p 1 it is a Tuesday, Sunday the 28th would be too close, and the 21st
        // is taken.
        if ((d == 21 && p == 1) || (d == 22 && p == 7) || (d == 24 && p == 5) || (d == 26 && p == 3))
            out.add(SelichotAshkenaz);
        // With p 3 the coming Rosh Hashana is a Thursday and Friday, two days in Israel as well.
        if (d == 29 && p == 3)
            out.add(EruvTavshilin);
        break;
    }
}

// Knows neither place nor weekday, so it marks one span for everyone, such as 14 to 22 Nisan.
bool isMarkedInMonth(HebrewDate date, NamedMonth month)
{
    const HebrewYearShape shape = HebrewYearShapeOf(date.year);
    const int e = shape.roshHashanaWeekday, h = shape.kislevShape, p = shape.pesachWeekday;
    const int d = date.day, y = date.year;
    switch (month) {
    case Tishrei:
        return d == 1 || d == 2 || d == 10 || (d >= 15 && d <= 22) || d == (e == 5 ? 4 : 3);
    case Cheshvan:
        return d == 7;
    case Kislev:
        return d >= 24;
    case Tevet:
        return d == 1 || d == 2 || d == 10 || (d == 3 && h == 1);
    case Shevat:
        return d == 15;
    case AdarI:
        return d == 14;
    case Adar:
        return d == 7 || d == 14 || d == 15 || d == (p == 3 ? 11 : 13) || (d == 16 && p == 1);
    case Nisan:
        return (d >= 14 && d <= 22) || d == (p == 1 ? 12 : 13) || d == holocaustDay(y, p);
    case Iyar:
        // 18 Iyar is day 33 of the Omer (18 + 15); the count alone marks no other day of this
        // month.
        return d == 14 || d == 18 || (d == 28 && y >= 5727) || (y >= 5711 && d == remembranceDay(y, p))
            || (y >= 5708 && d == independenceDay(y, p));
    case Sivan:
        return d >= 5 && d <= 7;
    case Tammuz:
        return d == (p == 7 ? 18 : 17);
    case Av:
        return (d == (p == 7 ? 10 : 9) && y >= 3338) || d == 15;
    case Elul:
        return d == 2 || d == 29 || (d == 21 && p == 1) || (d == 22 && p == 7) || (d == 24 && p == 5)
            || (d == 26 && p == 3);
    }
    return false;
}

} // namespace

HebrewYearShape HebrewYearShapeOf(int hebrewYear)
{
    HebrewYearShape shape;
    shape.roshHashanaWeekday = RoshHashanaWeekday(hebrewYear);
    // Year lengths of 353 to 355 and 383 to 385 days give 1 to 3.
    shape.kislevShape = HebrewYearLength(hebrewYear) % 10 - 2;
    const int leap = IsHebrewLeapYear(hebrewYear) ? 1 : 0;
    shape.pesachWeekday = (shape.roshHashanaWeekday + shape.kislevShape + 2 * leap - 1) % 7 + 1;
    return shape;
}

DayEvents GetDayEventTexts(bool english, int place, CivilDate date)
{
    date = NormalizeCivilDate(date);
    const HebrewDate hebrew = CivilToHebrew(date);
    const int weekday = CivilWeekday(date);
    EventTexts out(english);
    DayEvents events;

    const YomTov yomTov = YomTovOfHebrewDate(hebrew, place);
    if (yomTov.code) {
        if (const char16_t* name = YomTovName(yomTov.code, yomTov.kind, place, english))
            out.add(QString::fromUtf16(name));
        // Set outside the test for a name, so a holiday without one still reports its kind.
        events.holidayKind = yomTov.kind;
    }
    switch (RoshChodeshDay(hebrew)) {
    case 1:
        // After a month of 30 days Rosh Chodesh lasts two days: that 30th, then the 1st.
        out.add(hebrew.day == 30 ? FirstOfRoshChodesh : RoshChodesh);
        break;
    case 2:
        out.add(SecondOfRoshChodesh);
        break;
    default:
        break;
    }
    const NamedMonth month = namedMonth(hebrew);
    addMonthRules(out, hebrew, month, weekday, place);
    if (isSigd(hebrew, date.year))
        out.add(Sigd);
    // The Julian 4 October 1582 was followed directly by the Gregorian 15 October.
    if (date == CivilDate(4, 10, 1582)) {
        out.add(Reform1);
        out.add(Reform2);
        out.add(Reform3);
    } else if (date == CivilDate(15, 10, 1582)) {
        out.add(Reform4);
        out.add(Reform5);
        out.add(Reform6);
    }
    events.texts = out.texts();
    return events;
}

bool IsMarkedDay(HebrewDate date)
{
    // These are the days of Rosh Chodesh. 1 Tishrei falls through to isMarkedInMonth, which marks
    // it as Rosh Hashana. The Sigd and the reform are not consulted, as they depend on the civil
    // date.
    if (date.day == 30 || (date.day == 1 && date.month != 1))
        return true;
    return isMarkedInMonth(date, namedMonth(date));
}
