// Dates as people type them into a window's date fields, run through every
// window that takes one: each text is stored as the day meant, or refused
// with a balloon at its field, kept for correcting, and nothing is stored;
// a save pressed while no date is held says so again at the field, each time.
#pragma once

#include "ScopedSeam.h"
#include "StepsInModal.h"
#include "TypedHebrewDates.h"
#include "../members/MemberBalloons.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/CivilDateFormat.h"
#include "calendar/HebrewDateText.h"
#include "core/LanguageDocument.h"
#include "platform/widgets/Dialog.h"
#include "ui/CEditDate.h"
#include "ui/ListHelpers.h"
#include "ui/TypedCivilDate.h"
#include "ui/TypedHebrewDate.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace typeddates {

enum class Field { Hebrew, Civil };
// Key by key, or the whole text pasted with Ctrl+V over what the field holds;
// or key by key after a click into the month's first place of the empty mask.
enum class Way { Keys, Paste, KeysFromTheMonth };

struct Case {
    Field field;
    QString typed;
    std::optional<CivilDate> meant;
    // Read by the masked civil field only: digits without separators, or
    // more than it holds, typed over the mask's places.
    bool maskOnly = false;
    Way way = Way::Keys;
};

// The Hebrew texts of every round, then the ones this table adds: years
// whose thousands are written apart, the 30th of months of 29 and 30 days in
// leap and common years, a comma after the month, and incomplete texts; then
// civil texts typed key by key over the mask, days that exist and days that
// do not, years of two digits; then texts pasted in the layouts people copy
// dates in.
inline std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const typedhebrewdates::Case& c : typedhebrewdates::kCases)
        all.push_back({Field::Hebrew, c.typed, c.meant});
    const auto he = [](const char16_t* text) { return QString::fromUtf16(text); };
    const Case more[] = {
        {Field::Hebrew, he(u"ט\"ו ניסן ה' תשפ\"ה"), CivilDate(13, 4, 2025)},
        {Field::Hebrew, he(u"ט״ו ניסן ה׳ תשפ״ה"), CivilDate(13, 4, 2025)},
        {Field::Hebrew, he(u"ט\"ו ניסן ה תשפ\"ה"), CivilDate(13, 4, 2025)},
        {Field::Hebrew, he(u"ט\"ו אדר ב' ה' תשפ\"ד"), CivilDate(25, 3, 2024)},
        {Field::Hebrew, he(u"ט\"ו ניסן, תשפ\"ה"), CivilDate(13, 4, 2025)},
        {Field::Hebrew, he(u"ל' ניסן תשפ\"ה"), CivilDate(28, 4, 2025)}, // Nisan has 30 days
        {Field::Hebrew, he(u"ל' אדר א' תשפ\"ד"), CivilDate(10, 3, 2024)}, // Adar I of a leap year, 30
        {Field::Hebrew, QStringLiteral("30 Tishri 5785"), CivilDate(1, 11, 2024)},
        {Field::Hebrew, QStringLiteral("15 Nisan 5785"), CivilDate(13, 4, 2025)},
        {Field::Hebrew, he(u"ל' חשון תשפ\"ד"), std::nullopt}, // Heshvan 5784 has 29 days
        {Field::Hebrew, QStringLiteral("30 Kislev 5784"), std::nullopt}, // and so has Kislev 5784
        {Field::Hebrew, he(u"ל' טבת תשפ\"ה"), std::nullopt},
        {Field::Hebrew, he(u"ל' אייר תשפ\"ה"), std::nullopt},
        {Field::Hebrew, he(u"ל' אדר תשפ\"ה"), std::nullopt}, // Adar of a common year, 29
        {Field::Hebrew, he(u"ל' אדר ב' תשפ\"ד"), std::nullopt}, // Adar II, 29
        {Field::Hebrew, QStringLiteral("30 Elul 5785"), std::nullopt},
        {Field::Hebrew, QStringLiteral("31 Nisan 5785"), std::nullopt},
        {Field::Hebrew, he(u"ט\"ו ניסן 85"), std::nullopt}, // the year not in full
        {Field::Hebrew, QStringLiteral("15 Nisan"), std::nullopt},
        {Field::Hebrew, he(u"ט\"ו תשפ\"ה"), std::nullopt},
        {Field::Civil, QStringLiteral("13/04/2025"), CivilDate(13, 4, 2025)},
        {Field::Civil, QStringLiteral("29/02/2024"), CivilDate(29, 2, 2024)},
        {Field::Civil, QStringLiteral("1/4/2025"), CivilDate(1, 4, 2025)},
        {Field::Civil, QStringLiteral("31/12/2025"), CivilDate(31, 12, 2025)},
        {Field::Civil, QStringLiteral("13042025"), CivilDate(13, 4, 2025), true},
        {Field::Civil, QStringLiteral("13/04/25"), CivilDate(13, 4, 2025)},
        {Field::Civil, QStringLiteral("14/12/24"), CivilDate(14, 12, 2024)},
        {Field::Civil, QStringLiteral("7/5/25"), CivilDate(7, 5, 2025)},
        {Field::Civil, QStringLiteral("29/02/24"), CivilDate(29, 2, 2024)},
        {Field::Civil, QStringLiteral("13/04/99"), CivilDate(13, 4, 1999)},
        {Field::Civil, QStringLiteral("13/04/202"), std::nullopt}, // a year cut short
        {Field::Civil, QStringLiteral("32/13/2025"), std::nullopt},
        {Field::Civil, QStringLiteral("00/00/0000"), std::nullopt},
        {Field::Civil, QStringLiteral("31/02/2025"), std::nullopt},
        {Field::Civil, QStringLiteral("29/02/2023"), std::nullopt},
        {Field::Civil, QStringLiteral("31/04/2025"), std::nullopt},
        {Field::Civil, QStringLiteral("15 Nisan 5785"), std::nullopt},
        {Field::Civil, QStringLiteral("13/04/"), std::nullopt},
        {Field::Civil, QStringLiteral("2025-04-13"), CivilDate(13, 4, 2025), false, Way::Paste},
        {Field::Civil, QStringLiteral("2025/04/13"), CivilDate(13, 4, 2025), false, Way::Paste},
        {Field::Civil, QStringLiteral("13/4/2025"), CivilDate(13, 4, 2025), false, Way::Paste},
        {Field::Civil, QStringLiteral("5.12.2025"), CivilDate(5, 12, 2025), false, Way::Paste},
        {Field::Civil, QStringLiteral("13-04-2025"), CivilDate(13, 4, 2025), false, Way::Paste},
        {Field::Civil, QStringLiteral(" 13/04/25\n"), CivilDate(13, 4, 2025), false, Way::Paste},
        {Field::Civil, QStringLiteral("13042025"), CivilDate(13, 4, 2025), true, Way::Paste},
        {Field::Civil, QStringLiteral("31/02/2025"), std::nullopt, false, Way::Paste},
        {Field::Civil, QStringLiteral("4/13/2025"), std::nullopt, false, Way::Paste},
        {Field::Civil, QStringLiteral("15 Nisan 5785"), std::nullopt, false, Way::Paste},
        // Texts without a digit of the mask's: kept and refused as any other.
        {Field::Civil, QStringLiteral("August"), std::nullopt, false, Way::Paste},
        {Field::Civil, he(u"ט\"ו באב תשפ\"ה"), std::nullopt, false, Way::Paste},
        {Field::Civil, he(u"١٥/٠٨/٢٠٢٥"), std::nullopt, false, Way::Paste},
        {Field::Civil, he(u"١٥٠٨٢٠٢٥"), std::nullopt, false, Way::Paste},
        {Field::Hebrew, he(u"ט\"ו ניסן תשפ\"ה"), CivilDate(13, 4, 2025), false, Way::Paste},
        {Field::Hebrew, he(u"ז' אייר פ\"ה"), std::nullopt, false, Way::Paste},
    };
    all.insert(all.end(), std::begin(more), std::end(more));
    // Typing slips in the mask: a digit past its end goes into no place left
    // blank before it (the field keeps the day it shows, and says so at the
    // key); a click into the month, then a whole date, is that date; a year
    // below 1000 is a year cut short.
    const Case slips[] = {
        {Field::Civil, QStringLiteral("1/1/20255"), CivilDate(1, 1, 2025), true},
        {Field::Civil, QStringLiteral("2/3/20241"), CivilDate(2, 3, 2024), true},
        {Field::Civil, QStringLiteral("1/1/10000"), CivilDate(1, 1, 1000), true},
        {Field::Civil, QStringLiteral("01032012"), CivilDate(1, 3, 2012), true, Way::KeysFromTheMonth},
        {Field::Civil, QStringLiteral("12/01/0320"), std::nullopt},
        {Field::Civil, QStringLiteral("31/12/0999"), std::nullopt},
        {Field::Civil, QStringLiteral("10/10/1239"), CivilDate(10, 10, 1239)}, // Hebrew 5000, shown whole
        {Field::Civil, QStringLiteral("30/09/2239"), CivilDate(30, 9, 2239)}, // 6000
        {Field::Civil, QStringLiteral("01/01/1000"), CivilDate(1, 1, 1000)},
        {Field::Civil, QStringLiteral("31/12/9999"), CivilDate(31, 12, 9999)},
    };
    all.insert(all.end(), std::begin(slips), std::end(slips));
    return all;
}

// The user clicks into the field and types over what it holds, the focus
// staying there; gives the text shown.
inline QString typeKeys(Dialog& dialog, int id, const QString& typed)
{
    QApplication::setActiveWindow(&dialog);
    auto* edit = qobject_cast<QLineEdit*>(dialog.item(id));
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    edit->home(false);
    for (QChar ch : typed) // key by key, Hebrew letters too
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    return edit->text();
}

// The same, then the field is left; gives the text shown before leaving.
inline QString typeAndLeave(Dialog& dialog, int id, const QString& typed)
{
    const QString shown = typeKeys(dialog, id, typed);
    dialog.item(id)->clearFocus();
    return shown;
}

// The user empties the masked field, clicks into its month's first place
// with the mouse, types and leaves it; gives the text shown before leaving.
inline QString typeFromTheMonthAndLeave(Dialog& dialog, int id, const QString& typed)
{
    typeKeys(dialog, id, QString());
    auto* edit = dynamic_cast<CEditDate*>(dialog.item(id));
    const int month = edit->layout().monthPos;
    QPoint place;
    for (int x = 0; x < edit->width() && place.isNull(); ++x)
        if (edit->cursorPositionAt(QPoint(x, edit->height() / 2)) == month)
            place = QPoint(x, edit->height() / 2);
    EXPECT_FALSE(place.isNull()) << "the month's place is not on screen";
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, place);
    EXPECT_EQ(edit->cursorPosition(), month) << "the click put the caret in the month";
    for (QChar ch : typed)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    const QString shown = edit->text();
    edit->clearFocus();
    return shown;
}

// The user clicks into the field, selects what it holds, pastes the text
// with Ctrl+V and leaves it; gives the text shown before leaving.
inline QString pasteAndLeave(Dialog& dialog, int id, const QString& pasted)
{
    QApplication::setActiveWindow(&dialog);
    auto* edit = qobject_cast<QLineEdit*>(dialog.item(id));
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    const QString shown = edit->text();
    edit->clearFocus();
    return shown;
}

// The user clicks into the field and leaves it as it is.
inline void enterAndLeave(Dialog& dialog, int id)
{
    QApplication::setActiveWindow(&dialog);
    dialog.item(id)->setFocus(Qt::MouseFocusReason);
    dialog.item(id)->clearFocus();
}

// One window that takes a date, reached as the user reaches it.
struct DateWindow {
    const char* name;
    // Opens the window as its caller does, runs the steps in it, and closes
    // it when they leave it open.
    std::function<void(const std::function<void(Dialog&)>&)> open;
    int civil = 0; // the field ids; 0 for a window without the field
    int hebrew = 0;
    int picker = 0; // the button that opens the date picker; 0 for none
    bool civilIsMask = true;
    std::function<void(Dialog&)> fillTheRest; // what else a save needs
    int save = IDOK;
    std::function<QString()> stored; // the dates stored, one a line; empty for none
    std::function<void()> forget; // empties what was stored
    // The civil field, for a window whose field has no id (a cheque line).
    std::function<CEditDate*(Dialog&)> civilField;
    // The button that stores what the window holds and leaves it open for
    // the next (Add); 0 for none.
    int saveAndStay = 0;
};

inline CEditDate* civilFieldOf(const DateWindow& window, Dialog& dialog)
{
    return window.civilField ? window.civilField(dialog) : dynamic_cast<CEditDate*>(dialog.item(window.civil));
}

// Runs the steps in the modal window that the caller's action opens.
inline void inModal(const std::function<void()>& callersAction, const std::function<void(Dialog&)>& steps)
{
    const bool reached = StepsInModal<Dialog>(callersAction, [&](Dialog& dialog) {
        steps(dialog);
        memberballoons::closeAll();
        if (!dialog.isEnded())
            dialog.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(reached) << "the window did not open";
}

inline QString expectedRefusalAt(const DateWindow& window, Field field, const Dialog& dialog)
{
    if (field == Field::Hebrew)
        return HebrewDateRefusalText(dialog.GetDlgItemText(window.hebrew));
    if (const auto* edit = dynamic_cast<const CEditDate*>(dialog.item(window.civil)))
        return edit->RefusalText();
    return CivilDateRefusalText(dialog.GetDlgItemText(window.civil).trimmed(),
        CivilDateOrderOfFormat(CivilDateFormatCode), FormatCivilDate(kExampleCivilDate));
}

// What the field says as it refuses; never empty, so that a refusal unsaid
// is never taken for one said.
inline QString refusalAt(const DateWindow& window, Field field, const Dialog& dialog)
{
    const QString text = expectedRefusalAt(window, field, dialog);
    EXPECT_FALSE(text.isEmpty()) << "no language loaded";
    return text;
}

inline int fieldId(const DateWindow& window, Field field)
{
    return field == Field::Hebrew ? window.hebrew : window.civil;
}

inline void checkEveryTypedDate(const DateWindow& window)
{
    for (const Case& c : cases()) {
        const int id = fieldId(window, c.field);
        if (id == 0 || (c.maskOnly && !window.civilIsMask))
            continue;
        SCOPED_TRACE(std::string(window.name) + ": " + c.typed.toStdString());
        window.forget();
        window.open([&](Dialog& dialog) {
            window.fillTheRest(dialog);
            memberballoons::closeAll();
            const QString shown = c.way == Way::Paste ? pasteAndLeave(dialog, id, c.typed)
                : c.way == Way::KeysFromTheMonth    ? typeFromTheMonthAndLeave(dialog, id, c.typed)
                                                    : typeAndLeave(dialog, id, c.typed);
            const QString refusal = memberballoons::on(dialog.item(id));
            dialog.pressButton(window.save);
            if (c.meant) {
                EXPECT_EQ(refusal, QString());
                EXPECT_EQ(window.stored(), FormatCivilDate(*c.meant, 21));
            } else {
                EXPECT_EQ(refusal, refusalAt(window, c.field, dialog));
                EXPECT_EQ(window.stored(), QString()) << "nothing stored";
                EXPECT_EQ(dialog.GetDlgItemText(id), shown) << "kept for correcting";
            }
        });
    }
}

// The balloon has gone when the user presses Save: each press, and each
// time the field is left unchanged, says again why nothing is saved.
inline void checkSaveAfterTheRefusalHasGone(const DateWindow& window)
{
    for (Field field : {Field::Hebrew, Field::Civil}) {
        const int id = fieldId(window, field);
        if (id == 0)
            continue;
        SCOPED_TRACE(std::string(window.name) + (field == Field::Hebrew ? ": Hebrew" : ": civil"));
        window.forget();
        window.open([&](Dialog& dialog) {
            window.fillTheRest(dialog);
            typeAndLeave(dialog, id, field == Field::Hebrew ? QStringLiteral("15 Nisan") : QStringLiteral("31/04/2025"));
            const QString refusal = refusalAt(window, field, dialog);
            EXPECT_EQ(memberballoons::on(dialog.item(id)), refusal);
            for (int press = 0; press < 2; ++press) {
                memberballoons::closeAll();
                dialog.pressButton(window.save);
                EXPECT_EQ(memberballoons::on(dialog.item(id)), refusal) << "press " << press;
                EXPECT_FALSE(dialog.isEnded());
            }
            memberballoons::closeAll();
            enterAndLeave(dialog, id);
            EXPECT_EQ(memberballoons::on(dialog.item(id)), refusal) << "the field left unchanged";
            EXPECT_EQ(window.stored(), QString()) << "nothing stored";
        });
    }
}

// A text refused in one field of the pair, then the focus passes through the
// other field and out, as Tab takes it: a field the window emptied, or one
// showing the day held before, is no day chosen; the refused text stays, Save
// says its refusal again, and what was stored before stays as it was.
inline void checkRefusedTextThroughTheOtherField(const DateWindow& window, Field field, const QString& typed)
{
    if (window.civil == 0 || window.hebrew == 0)
        return;
    const int id = fieldId(window, field);
    const int other = fieldId(window, field == Field::Hebrew ? Field::Civil : Field::Hebrew);
    SCOPED_TRACE(std::string(window.name) + (field == Field::Hebrew ? ": Hebrew " : ": civil ") + typed.toStdString()
        + " refused, then through the other field");
    const QString before = window.stored();
    window.open([&](Dialog& dialog) {
        if (window.fillTheRest)
            window.fillTheRest(dialog);
        const QString shown = typeAndLeave(dialog, id, typed);
        const QString refusal = refusalAt(window, field, dialog);
        EXPECT_EQ(memberballoons::on(dialog.item(id)), refusal);
        const auto* otherCivil = dynamic_cast<const CEditDate*>(dialog.item(other));
        EXPECT_TRUE(otherCivil ? otherCivil->IsBlank() : dialog.GetDlgItemText(other).isEmpty())
            << "the other field shows no day beside the refused text: " << dialog.GetDlgItemText(other).toStdString();
        enterAndLeave(dialog, other);
        EXPECT_EQ(dialog.GetDlgItemText(id), shown) << "kept past the other field";
        for (int press = 0; press < 2; ++press) {
            memberballoons::closeAll();
            dialog.pressButton(window.save);
            EXPECT_EQ(memberballoons::on(dialog.item(id)), refusal) << "press " << press;
            EXPECT_FALSE(dialog.isEnded());
            EXPECT_EQ(dialog.GetDlgItemText(id), shown) << "kept for correcting";
        }
    });
    EXPECT_EQ(window.stored(), before) << "nothing stored";
}

// A row whose stored date is no day (a text another tool wrote) opens with
// both fields empty, never on another day: Save asks for a day and leaves the
// stored text as it was; a day typed is then the day stored.
inline void checkUnreadableStoredDateAsksForADay(const DateWindow& window, const QString& storedText)
{
    window.open([&](Dialog& dialog) {
        EXPECT_TRUE(civilFieldOf(window, dialog)->IsBlank())
            << window.name << ": " << civilFieldOf(window, dialog)->text().toStdString();
        EXPECT_EQ(dialog.GetDlgItemText(window.hebrew).trimmed(), QString()) << window.name;
        dialog.pressButton(window.save);
        EXPECT_FALSE(dialog.isEnded()) << window.name << ": saved without a day";
        EXPECT_NE(memberballoons::at(dialog, window.civil), QString()) << window.name << ": Save said nothing";
    });
    EXPECT_EQ(window.stored(), storedText) << window.name;
    window.open([&](Dialog& dialog) {
        typeAndLeave(dialog, window.civil, QStringLiteral("01022024"));
        dialog.pressButton(window.save);
        EXPECT_TRUE(dialog.isEnded()) << window.name;
    });
    EXPECT_EQ(window.stored(), QStringLiteral("2024-02-01")) << window.name;
}

inline void checkRefusedCivilThroughTheOtherField(const DateWindow& window)
{
    checkRefusedTextThroughTheOtherField(window, Field::Civil, QStringLiteral("31/02/2026"));
}

// Both fields of the pair, with texts every reader refuses: a civil day that
// does not exist, a Hebrew date without its year, a day past the month's end.
inline void checkRefusedTextsThroughTheOtherField(const DateWindow& window)
{
    checkRefusedCivilThroughTheOtherField(window);
    for (const QString& typed : {QString::fromUtf16(u"ז' אייר"), QStringLiteral("31 Iyar 5785")})
        checkRefusedTextThroughTheOtherField(window, Field::Hebrew, typed);
}

// A text refused in either field, then a day chosen with the picker: both
// fields show that day, the refusal goes with the text, and Save stores it.
inline void checkPickerPastARefusedText(const DateWindow& window)
{
    if (window.picker == 0 || window.civil == 0 || window.hebrew == 0)
        return;
    testsupport::ScopedSeam picker(DatePicker, [](QWidget*, CivilDate& day) {
        day = CivilDate(13, 4, 2025);
        return true;
    });
    const struct {
        Field field;
        QString typed;
    } refused[] = {{Field::Civil, QStringLiteral("31/02/2026")}, {Field::Hebrew, QString::fromUtf16(u"ז' אייר")}};
    for (const auto& r : refused) {
        const int id = fieldId(window, r.field);
        SCOPED_TRACE(std::string(window.name) + ": the picker past " + r.typed.toStdString());
        window.forget();
        window.open([&](Dialog& dialog) {
            if (window.fillTheRest)
                window.fillTheRest(dialog);
            typeAndLeave(dialog, id, r.typed);
            EXPECT_EQ(memberballoons::on(dialog.item(id)), refusalAt(window, r.field, dialog));
            dialog.pressButton(window.picker);
            EXPECT_EQ(memberballoons::on(dialog.item(id)), QString());
            EXPECT_EQ(dialog.GetDlgItemText(window.civil), FormatCivilDate(CivilDate(13, 4, 2025)));
            EXPECT_EQ(dialog.GetDlgItemText(window.hebrew), FormatHebrewDate(CivilToHebrew(CivilDate(13, 4, 2025))));
            dialog.pressButton(window.save);
        });
        EXPECT_EQ(window.stored(), FormatCivilDate(CivilDate(13, 4, 2025), 21));
    }
}

// How a screen reader sets a field's text whole: through its editable text,
// or as its value.
enum class Reader { EditableText, Value };

inline void setByAScreenReader(QLineEdit* edit, Reader reader, const QString& text)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
    ASSERT_NE(accessible, nullptr);
    if (reader == Reader::Value) {
        accessible->setText(QAccessible::Value, text);
        return;
    }
    ASSERT_NE(accessible->editableTextInterface(), nullptr);
    accessible->editableTextInterface()->replaceText(0, int(edit->text().size()), text);
}

// A screen reader sets either field's text whole, the focus never in it (so
// it is never left): Save stores that day, not the one held before nor none.
inline void checkDateSetByAScreenReader(const DateWindow& window)
{
    const struct {
        Field field;
        QString text;
    } set[] = {{Field::Civil, QStringLiteral("13/04/2025")},
        {Field::Hebrew, QString::fromUtf16(u"ט\"ו ניסן תשפ\"ה")}, {Field::Hebrew, QStringLiteral("15 Nisan 5785")}};
    for (const auto& c : set) {
        const int id = fieldId(window, c.field);
        if (id == 0)
            continue;
        for (Reader reader : {Reader::EditableText, Reader::Value}) {
            SCOPED_TRACE(std::string(window.name) + ": " + c.text.toStdString() + " set by a screen reader"
                + (reader == Reader::Value ? " as the value" : " as the text"));
            window.forget();
            window.open([&](Dialog& dialog) {
                if (window.fillTheRest)
                    window.fillTheRest(dialog);
                setByAScreenReader(qobject_cast<QLineEdit*>(dialog.item(id)), reader, c.text);
                dialog.pressButton(window.save);
            });
            EXPECT_EQ(window.stored(), FormatCivilDate(CivilDate(13, 4, 2025), 21));
        }
    }
}

// ---- Dates typed into a field that already shows one ----

// Where the user's click puts the caret in one part of the date before
// typing: at its start, inside it, at its end; or the part selected.
enum class Place { Start, Inside, End, Selected };

// Keys other than characters, in a case's keys.
inline constexpr QChar kBackspace = u'\b';
inline constexpr QChar kDelete = u'\x7f';
inline constexpr QChar kUndo = u'\x1a'; // Ctrl+Z

enum Part { Day, Month, Year };

struct FilledCase {
    const char* name;
    Part part;
    Place place;
    QString keys;
    std::optional<CivilDate> meant;
    // The Global text the last key is answered with; none for a key taken.
    const char* words = nullptr;
    // Typed over the day the window shows as it opens (today), rather than
    // over one typed and left before.
    bool overShown = false;
};

// The day typed into the field before each case.
inline constexpr CivilDate kFilledWith {5, 8, 2025};

// The ways of correcting a date that people use, typed over 05/08/2025: a
// digit typed where a digit stands replaces it; digits that fill a part, and
// a part selected, are the part whole; a click at a part's end types the
// next part; a whole date typed after a click
// anywhere is that date; Backspace and Delete take digits, never a separator; Ctrl+Z takes
// the last edit back; a key not taken is answered and leaves no mixed day.
inline std::vector<FilledCase> filledCases()
{
    const QString undo(kUndo), bs(kBackspace), del(kDelete);
    return {
        {"a date from the day's start", Day, Place::Start, "14/12/24", CivilDate(14, 12, 2024)},
        {"digits from the day's start", Day, Place::Start, "14122024", CivilDate(14, 12, 2024)},
        {"a digit inside the day", Day, Place::Inside, "4", CivilDate(4, 8, 2025)},
        {"a month from the day's end", Day, Place::End, "12", CivilDate(5, 12, 2025)},
        {"a whole date from the month's start", Month, Place::Start, "14/12/2024", CivilDate(14, 12, 2024)},
        {"a digit inside the month", Month, Place::Inside, "9", CivilDate(5, 9, 2025)},
        {"a whole date from inside the month", Month, Place::Inside, "01/03/2012", CivilDate(1, 3, 2012)},
        {"a short year from the month's end", Month, Place::End, "24", CivilDate(5, 8, 2024)},
        {"a short year over a long one", Year, Place::Start, "24", CivilDate(5, 8, 2024)},
        // Two digits over a year are a short year, never the century: the
        // whole year typed corrects a century.
        {"two digits at the year's start, a short year", Year, Place::Start, "19", CivilDate(5, 8, 2019)},
        {"a year from inside the year", Year, Place::Inside, "1976", CivilDate(5, 8, 1976)},
        {"a whole date from inside the year", Year, Place::Inside, "14/12/24", CivilDate(14, 12, 2024)},
        {"a whole date from the end", Year, Place::End, "01032012", CivilDate(1, 3, 2012)},
        {"a whole date with separators from the end", Year, Place::End, "1/3/12", CivilDate(1, 3, 2012)},
        {"the day selected", Day, Place::Selected, "14", CivilDate(14, 8, 2025)},
        {"the month selected", Month, Place::Selected, "12", CivilDate(5, 12, 2025)},
        {"the year selected, a short year", Year, Place::Selected, "24", CivilDate(5, 8, 2024)},
        {"Backspace after a separator, then a digit", Year, Place::Start, bs + "9", CivilDate(5, 9, 2025)},
        {"Delete twice before a separator, then the month", Day, Place::End, del + del + "12", CivilDate(5, 12, 2025)},
        {"Backspace after a separator, and left so", Year, Place::Start, bs, std::nullopt},
        {"a date typed, then Ctrl+Z", Day, Place::Start, "14/12/24" + undo, kFilledWith},
        {"Backspace, then Ctrl+Z", Year, Place::Start, bs + undo, kFilledWith},
        {"a fifth digit of the year", Year, Place::Start, "20245", CivilDate(5, 8, 2024), "CIVIL_DATE_DIGIT_PAST_END"},
        {"a letter after a digit", Day, Place::Start, "1a", CivilDate(15, 8, 2025), "CIVIL_DATE_KEY_NOT_TAKEN"},
        {"a day the month has not", Day, Place::Start, "31/02", std::nullopt},
        {"a short date from between the day's digits", Day, Place::Inside, "1.2.25", CivilDate(1, 2, 2025)},
        {"a whole date from between the month's digits", Month, Place::Inside, "1/2/2025", CivilDate(1, 2, 2025)},
        {"six digits from the month's start", Month, Place::Start, "010225", CivilDate(1, 2, 2025)},
        {"a whole date over today, from the end", Year, Place::End, "01032012", CivilDate(1, 3, 2012), nullptr, true},
        {"a whole date over today, from the start", Day, Place::Start, "14/12/24", CivilDate(14, 12, 2024), nullptr,
            true},
    };
}

// The caret's place in the field: the part's start, its second place, or
// the place after it.
inline int placeOf(const CEditDate& edit, Part part, Place place)
{
    const DateLayout& layout = edit.layout();
    const int start = part == Day ? layout.dayPos : part == Month ? layout.monthPos : layout.yearPos;
    const int length = part == Year ? 4 : 2;
    return place == Place::Inside ? start + 1 : place == Place::End ? start + length : start;
}

// A point of the field where a click puts the caret at `pos`.
inline QPoint pointOf(QLineEdit& edit, int pos)
{
    for (int x = 0; x < edit.width(); ++x)
        if (edit.cursorPositionAt(QPoint(x, edit.height() / 2)) == pos)
            return QPoint(x, edit.height() / 2);
    ADD_FAILURE() << "no place on screen puts the caret at " << pos << ": the field, " << edit.width()
                  << " pixels wide, shows " << edit.text().toStdString() << " cut";
    return {};
}

// The user clicks where the case says; a part is selected with a click at
// its start and a Shift+click at its end.
inline void placeCaret(CEditDate& edit, Part part, Place place)
{
    const int pos = placeOf(edit, part, place);
    QTest::mouseClick(&edit, Qt::LeftButton, Qt::NoModifier, pointOf(edit, pos));
    EXPECT_EQ(edit.cursorPosition(), pos) << "the click put the caret there";
    if (place != Place::Selected)
        return;
    const int end = placeOf(edit, part, Place::End);
    QTest::mouseClick(&edit, Qt::LeftButton, Qt::ShiftModifier, pointOf(edit, end));
    EXPECT_EQ(edit.selectionStart(), pos) << "the part selected";
    EXPECT_EQ(edit.selectionEnd(), end) << "the part selected";
}

inline void pressKeys(QWidget* edit, const QString& keys)
{
    for (QChar ch : keys) {
        if (ch == kBackspace)
            QTest::keyClick(edit, Qt::Key_Backspace);
        else if (ch == kDelete)
            QTest::keyClick(edit, Qt::Key_Delete);
        else if (ch == kUndo)
            QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

inline QString wordsOf(const char* key, const CEditDate& edit)
{
    QString words = Translate("Global", key);
    if (words.contains(QLatin1String("%1")))
        words = words.arg(edit.layout().format(kExampleCivilDate.day, kExampleCivilDate.month, kExampleCivilDate.year));
    EXPECT_FALSE(words.isEmpty()) << "no language loaded";
    return words;
}

// Each way of correcting a filled civil date, through the window: the day
// typed is stored, or the field says why not, keeps the text, and what was
// stored before stays.
inline void checkEveryFilledDate(const DateWindow& window)
{
    for (const FilledCase& c : filledCases()) {
        SCOPED_TRACE(std::string(window.name) + ": " + c.name);
        window.forget();
        window.open([&](Dialog& dialog) {
            if (window.fillTheRest)
                window.fillTheRest(dialog);
            CEditDate* edit = civilFieldOf(window, dialog);
            ASSERT_NE(edit, nullptr);
            QApplication::setActiveWindow(&dialog);
            if (c.overShown && edit->IsBlank())
                return; // the window shows no day as it opens
            if (!c.overShown) {
                edit->setFocus(Qt::MouseFocusReason);
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Delete);
                pressKeys(edit, edit->layout().format(kFilledWith.day, kFilledWith.month, kFilledWith.year));
                edit->clearFocus();
            }
            const QString storedBefore = window.stored();
            const QString shownBefore = edit->text();
            memberballoons::closeAll();
            placeCaret(*edit, c.part, c.place);
            pressKeys(edit, c.keys);
            EXPECT_EQ(memberballoons::on(edit).toStdString(), (c.words ? wordsOf(c.words, *edit) : QString()).toStdString())
                << "at the last key";
            const QString shown = edit->text();
            edit->clearFocus();
            const QString refusal = memberballoons::on(edit);
            if (window.save)
                dialog.pressButton(window.save);
            if (c.meant) {
                // The answer to a key not taken may stay; the day is no refusal.
                EXPECT_EQ(refusal.toStdString(),
                    (c.words && !refusal.isEmpty() ? wordsOf(c.words, *edit) : QString()).toStdString());
                EXPECT_EQ(window.stored().toStdString(), FormatCivilDate(*c.meant, 21).toStdString())
                    << "typed over " << shownBefore.toStdString() << ", shown " << shown.toStdString();
            } else {
                EXPECT_EQ(refusal.toStdString(), edit->RefusalText().toStdString());
                EXPECT_EQ(window.stored().toStdString(), storedBefore.toStdString()) << "nothing stored";
                EXPECT_EQ(edit->text().toStdString(), shown.toStdString()) << "kept for correcting";
            }
        });
    }
}

// ---- Keys typed after a click anywhere in a filled field ----

// 1 February 2025 in the forms people type it, the parts in the order day,
// month, year.
inline const QString kWholeDateForms[] = {QStringLiteral("1.2.25"), QStringLiteral("1/2/2025"),
    QStringLiteral("01.02.2025"), QStringLiteral("010225"), QStringLiteral("01022025"), QStringLiteral("1-2-25")};
inline constexpr CivilDate kWholeDateMeant {1, 2, 2025};

// The day the field shows before the click: parts of two digits; parts of
// one digit shown with a zero, as the field shows a day it holds; and parts
// of one digit as typed, the field not yet left.
struct ShownBefore {
    CivilDate date;
    bool typedShort;
};
inline constexpr ShownBefore kShownBefore[] = {{{14, 11, 1975}, false}, {{5, 3, 1975}, false}, {{5, 3, 1975}, true}};

// How the typing of a row ends before the day is stored.
enum class Leave {
    Focus, // the focus taken elsewhere, as the program's next step takes it
    Tab,
    Separator, // the separator key after the year, where a part follows it
    ClickElsewhere, // a click into another field of the window
    Save, // the window's Save (its Add, where it stays open) clicked
    Enter,
};

// Keys typed after a click that puts the caret at `caret`, or after a part
// selected from there to `selectTo`, over the day `before` shows.
struct CaretCase {
    ShownBefore before;
    int caret;
    QString keys;
    CivilDate meant;
    int selectTo = -1;
    Leave leave = Leave::Focus;
};

// The caret at `offset` places into a part of the field's layout.
inline int caretIn(const DateLayout& layout, Part part, int offset)
{
    return (part == Day ? layout.dayPos : part == Month ? layout.monthPos : layout.yearPos) + offset;
}

// The ways a window's field is left: Tab and a click elsewhere in any; the
// separator key where a part follows the year; Save and Enter where the
// window stores what it holds.
inline std::vector<Leave> leaveWaysOf(const DateWindow& window, const DateLayout& layout)
{
    std::vector<Leave> ways {Leave::Tab, Leave::ClickElsewhere};
    if (layout.yearPos < std::max(layout.dayPos, layout.monthPos))
        ways.push_back(Leave::Separator);
    if (window.save || window.saveAndStay)
        ways.insert(ways.end(), {Leave::Save, Leave::Enter});
    return ways;
}

// Two digits typed after a click at the year's start, between its first two
// digits or between its last two, over a filled year: the short year the
// office writes ("76" is 1976, "24" 2024), never the old year's digits beside
// them (7675, 2426, 2246). Each row is left by the next of `ways`, so that
// every way leaves some row.
inline std::vector<CaretCase> shortYearCases(const DateLayout& layout, const std::vector<Leave>& ways)
{
    const struct {
        CivilDate shown;
        const char* keys;
        int year;
    } years[] = {{{14, 3, 1975}, "76", 1976}, {{31, 12, 2026}, "24", 2024}, {{17, 12, 2025}, "26", 2026}};
    std::vector<CaretCase> all;
    for (const auto& y : years)
        for (int offset : {0, 1, 3}) {
            const Leave leave = ways.empty() ? Leave::Focus : ways[all.size() % ways.size()];
            all.push_back({{y.shown, false}, caretIn(layout, Year, offset), QString::fromLatin1(y.keys),
                CivilDate(y.shown.day, y.shown.month, y.year), -1, leave});
        }
    return all;
}

// Every place a click can give the caret in a field of this layout, with
// what the office types there: one digit corrected where it stands, at each
// digit of the day, the month and the year; two digits typed from a part's
// start or from inside it, four into the year; digits a separator key ends;
// a part selected and typed over; a short year typed over a filled year,
// left by each of `ways`; and, in the layout of day first, one day
// typed whole in each form people type it from every place, over days shown
// in full and typed short. A window opened anew for each row takes each form
// at each place once, over each day shown in turn, so that it opens a third
// as often.
inline std::vector<CaretCase> caretCases(
    const DateLayout& layout, bool openedForEachRow = false, const std::vector<Leave>& ways = {})
{
    std::vector<CaretCase> all;
    const int shownCount = int(std::size(kShownBefore));
    if (layout.order == 0)
        for (int shown = 0; shown < shownCount; ++shown)
            for (int caret = 0; caret <= 10; ++caret)
                for (int form = 0; form < int(std::size(kWholeDateForms)); ++form)
                    if (!openedForEachRow || (caret + form) % shownCount == shown)
                        all.push_back({kShownBefore[shown], caret, kWholeDateForms[form], kWholeDateMeant});
    const ShownBefore shown {{15, 12, 2025}, false};
    const ShownBefore birth {{14, 3, 1975}, false};
    const struct {
        ShownBefore before;
        Part part;
        int offset;
        const char* keys;
        CivilDate meant;
        bool partSelected = false;
        bool dayFirstOnly = false; // the next part in the layout of day first
    } corrections[] = {
        {shown, Day, 0, "2", {25, 12, 2025}},
        {shown, Day, 1, "7", {17, 12, 2025}},
        {shown, Month, 0, "0", {15, 2, 2025}},
        {shown, Month, 1, "1", {15, 11, 2025}},
        {shown, Year, 0, "1", {15, 12, 1025}},
        {shown, Year, 1, "1", {15, 12, 2125}},
        {shown, Year, 2, "1", {15, 12, 2015}},
        {shown, Year, 3, "6", {15, 12, 2026}},
        {birth, Year, 3, "6", {14, 3, 1976}},
        {birth, Year, 2, "8", {14, 3, 1985}},
        {shown, Day, 0, "23", {23, 12, 2025}},
        {shown, Day, 1, "23", {23, 12, 2025}},
        {shown, Day, 2, "09", {15, 9, 2025}, false, true}, // the day's end: the month typed anew
        {shown, Month, 0, "09", {15, 9, 2025}},
        {shown, Month, 1, "09", {15, 9, 2025}},
        {shown, Month, 2, "24", {15, 12, 2024}, false, true}, // the month's end: the year typed anew
        // Two digits over a year are a short year, never its century nor
        // its decade beside the old digits: the whole year corrects those.
        {shown, Year, 0, "19", {15, 12, 2019}},
        {shown, Year, 1, "01", {15, 12, 2001}},
        {shown, Year, 2, "19", {15, 12, 2019}},
        {shown, Year, 3, "24", {15, 12, 2024}}, // more than fit from the caret: a short year
        {shown, Year, 0, "1976", {15, 12, 1976}},
        {shown, Year, 1, "1976", {15, 12, 1976}},
        {shown, Year, 2, "1976", {15, 12, 1976}},
        {shown, Year, 3, "1976", {15, 12, 1976}},
        {shown, Day, 1, "1.", {1, 12, 2025}},
        {shown, Day, 1, "7-", {7, 12, 2025}},
        {shown, Month, 1, "1/", {15, 1, 2025}},
        {shown, Day, 0, "7", {7, 12, 2025}, true},
        {shown, Month, 0, "3", {15, 3, 2025}, true},
        {shown, Year, 0, "24", {15, 12, 2024}, true},
        {shown, Year, 0, "1976", {15, 12, 1976}, true},
    };
    const int lastPartStart = std::max({layout.dayPos, layout.monthPos, layout.yearPos});
    for (const auto& c : corrections) {
        const QString keys = QString::fromLatin1(c.keys);
        if (c.dayFirstOnly && layout.order != 0)
            continue;
        if (!keys.back().isDigit() && caretIn(layout, c.part, 0) == lastPartStart)
            continue; // no part follows the last for its separator
        const int caret = caretIn(layout, c.part, c.offset);
        const int partEnd = caretIn(layout, c.part, c.part == Year ? 4 : 2);
        all.push_back({c.before, caret, keys, c.meant, c.partSelected ? partEnd : -1});
    }
    const std::vector<CaretCase> shortYears = shortYearCases(layout, ways);
    all.insert(all.end(), shortYears.begin(), shortYears.end());
    return all;
}

// Another field of the window the user can click into: the Hebrew date
// beside the civil one, else the next field the Tab key reaches.
inline QLineEdit* anotherFieldOf(const DateWindow& window, Dialog& dialog, QWidget* edit)
{
    if (window.hebrew)
        return qobject_cast<QLineEdit*>(dialog.item(window.hebrew));
    for (QWidget* next = edit->nextInFocusChain(); next && next != edit; next = next->nextInFocusChain()) {
        auto* field = qobject_cast<QLineEdit*>(next);
        if (field && dialog.isAncestorOf(field) && field->isVisible() && field->isEnabled() && !field->isReadOnly())
            return field;
    }
    return nullptr;
}

// Ends the typing of a row as the row says; true when that stored what the
// window holds (Save clicked, or Enter pressing the window's save).
inline bool leaveTheField(const DateWindow& window, Dialog& dialog, CEditDate* edit, Leave leave)
{
    switch (leave) {
    case Leave::Focus:
        edit->clearFocus();
        return false;
    case Leave::Tab:
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_FALSE(edit->hasFocus()) << "Tab left the field";
        return false;
    case Leave::Separator:
        pressKeys(edit, QString(edit->layout().separator));
        edit->clearFocus();
        return false;
    case Leave::ClickElsewhere: {
        QLineEdit* other = anotherFieldOf(window, dialog, edit);
        EXPECT_NE(other, nullptr) << "no other field to click into";
        if (other)
            QTest::mouseClick(other, Qt::LeftButton, Qt::NoModifier, other->rect().center());
        EXPECT_FALSE(edit->hasFocus()) << "the click left the field";
        return false;
    }
    case Leave::Save:
        QTest::mouseClick(dialog.item(window.saveAndStay ? window.saveAndStay : window.save), Qt::LeftButton);
        return true;
    case Leave::Enter:
        QTest::keyClick(edit, Qt::Key_Return);
        return dialog.isEnded(); // else Enter moved on to the next field
    }
    return false;
}

// One row typed into the field as the user types it: the field filled and
// left (or typed short and not left), a click at the row's place (a
// Shift+click selecting the part), the keys, then the field left as the row
// says. It says nothing against the day, shows it in full once left, and the
// window's Hebrew field follows. True when the leaving stored the row.
inline bool typeCaretCase(const DateWindow& window, Dialog& dialog, const CaretCase& c)
{
    CEditDate* edit = civilFieldOf(window, dialog);
    EXPECT_NE(edit, nullptr);
    if (!edit)
        return false;
    const DateLayout layout = edit->layout();
    const CivilDate& d = c.before.date;
    const QString fill = c.before.typedShort
        ? QStringLiteral("%1%4%2%4%3").arg(d.day).arg(d.month).arg(d.year).arg(layout.separator)
        : layout.format(d.day, d.month, d.year);
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    pressKeys(edit, fill);
    if (!c.before.typedShort)
        edit->clearFocus();
    const QString shownBefore = edit->text();
    const char* const leaving[] = {"", ", Tab", ", the separator", ", a click elsewhere", ", Save", ", Enter"};
    SCOPED_TRACE(std::string(window.name) + ": " + c.keys.toStdString() + " after a click at " + std::to_string(c.caret)
        + (c.selectTo >= 0 ? " selecting to " + std::to_string(c.selectTo) : "") + " of " + shownBefore.toStdString()
        + leaving[int(c.leave)]);
    memberballoons::closeAll();
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, pointOf(*edit, c.caret));
    if (edit->cursorPosition() != c.caret) {
        ADD_FAILURE() << "the click put the caret at " << edit->cursorPosition() << ", not " << c.caret;
        return false;
    }
    if (c.selectTo >= 0) {
        QTest::mouseClick(edit, Qt::LeftButton, Qt::ShiftModifier, pointOf(*edit, c.selectTo));
        if (edit->selectedText().size() != c.selectTo - c.caret) {
            ADD_FAILURE() << "the part was not selected: " << edit->selectedText().toStdString();
            return false;
        }
    }
    pressKeys(edit, c.keys);
    EXPECT_EQ(memberballoons::on(edit).toStdString(), "") << "at the last key";
    const QString typed = edit->text();
    const bool stored = leaveTheField(window, dialog, edit, c.leave);
    if (c.leave == Leave::Save || stored)
        return stored; // what the window shows after a save is its own
    const QString meant = layout.format(c.meant.day, c.meant.month, c.meant.year);
    EXPECT_EQ(edit->text().toStdString(), meant.toStdString()) << "shown as typed: " << typed.toStdString();
    EXPECT_EQ(memberballoons::on(edit).toStdString(), "") << "left";
    if (window.hebrew) {
        EXPECT_EQ(dialog.GetDlgItemText(window.hebrew).toStdString(),
            FormatHebrewDate(CivilToHebrew(c.meant)).toStdString());
    }
    return false;
}

inline void showToTheUser(Dialog& dialog)
{
    dialog.show(); // at the size it opens, as the user clicks into it
    QApplication::setActiveWindow(&dialog);
}

// The rows a table gives for a field of the layout: whether the window is
// opened anew for each, and the ways its field can be left.
using CaretRows
    = std::function<std::vector<CaretCase>(const DateLayout&, bool openedForEachRow, const std::vector<Leave>& ways)>;

// Every row of the table through the window, each day meant stored: a
// period takes it as it is left, a window with Add (or a Save that stays
// open) stores each row as it is pressed, in one sitting; any other window
// is opened for each row and saved.
inline void checkTypingFromEveryCaretPlace(const DateWindow& window, const CaretRows& rowsOf = caretCases)
{
    window.forget();
    std::vector<CaretCase> rows;
    window.open([&](Dialog& dialog) {
        if (window.fillTheRest)
            window.fillTheRest(dialog); // a cheque's date is there once the means is a cheque
        CEditDate* edit = civilFieldOf(window, dialog);
        ASSERT_NE(edit, nullptr);
        rows = rowsOf(edit->layout(), window.save && !window.saveAndStay, leaveWaysOf(window, edit->layout()));
    });
    ASSERT_FALSE(rows.empty());
    if (window.save && !window.saveAndStay) {
        for (const CaretCase& c : rows) {
            window.forget();
            window.open([&](Dialog& dialog) {
                if (window.fillTheRest)
                    window.fillTheRest(dialog);
                showToTheUser(dialog);
                if (!typeCaretCase(window, dialog, c) && !dialog.isEnded())
                    dialog.pressButton(window.save);
            });
            EXPECT_EQ(window.stored().toStdString(), FormatCivilDate(c.meant, 21).toStdString())
                << window.name << ": " << c.keys.toStdString() << " after a click at " << c.caret;
        }
        return;
    }
    window.open([&](Dialog& dialog) {
        if (window.fillTheRest)
            window.fillTheRest(dialog);
        showToTheUser(dialog);
        const auto storedRows = [&window] {
            const QString all = window.stored();
            return all.isEmpty() ? QStringList() : all.split(QLatin1Char('\n'));
        };
        for (const CaretCase& c : rows) {
            const QStringList before = storedRows();
            const bool saved = typeCaretCase(window, dialog, c);
            const std::string stored = FormatCivilDate(c.meant, 21).toStdString();
            if (window.saveAndStay) {
                if (!saved)
                    dialog.pressButton(window.saveAndStay);
                QStringList added = storedRows();
                if (added.size() > before.size()) {
                    for (const QString& row : before)
                        added.removeOne(row);
                } else {
                    added = storedRows(); // the row shown saved again
                }
                EXPECT_EQ(added.join(QLatin1Char('\n')).toStdString(), stored)
                    << window.name << ": " << c.keys.toStdString() << " after a click at " << c.caret;
                if (window.fillTheRest)
                    window.fillTheRest(dialog);
            } else {
                EXPECT_EQ(window.stored().toStdString(), stored)
                    << window.name << ": " << c.keys.toStdString() << " after a click at " << c.caret;
            }
        }
    });
}

// Each form typed after a click at each place of the field (before, between
// and after each of its characters), over each day shown, in one sitting of
// the window: the field shows the day typed when it is left, says nothing
// against it, and the window's Hebrew field follows; a period takes it as it
// is left, and a window's save stores it.
inline void checkWholeDateFromEveryCaretPlace(const DateWindow& window)
{
    window.forget();
    window.open([&](Dialog& dialog) {
        if (window.fillTheRest)
            window.fillTheRest(dialog);
        CEditDate* edit = civilFieldOf(window, dialog);
        ASSERT_NE(edit, nullptr);
        ASSERT_EQ(edit->layout().order, 0) << "the forms are typed day first";
        dialog.show(); // at the size it opens, as the user clicks into it
        QApplication::setActiveWindow(&dialog);
        const DateLayout& layout = edit->layout();
        const QString meant = layout.format(kWholeDateMeant.day, kWholeDateMeant.month, kWholeDateMeant.year);
        const QString meantHebrew = FormatHebrewDate(CivilToHebrew(kWholeDateMeant));
        for (const ShownBefore& before : kShownBefore) {
            const CivilDate& d = before.date;
            const QString fill = before.typedShort
                ? QStringLiteral("%1%4%2%4%3").arg(d.day).arg(d.month).arg(d.year).arg(layout.separator)
                : layout.format(d.day, d.month, d.year);
            for (int caret = 0; caret <= int(meant.size()); ++caret) {
                for (const QString& form : kWholeDateForms) {
                    edit->setFocus(Qt::MouseFocusReason);
                    edit->selectAll();
                    QTest::keyClick(edit, Qt::Key_Delete);
                    pressKeys(edit, fill);
                    if (!before.typedShort) {
                        edit->clearFocus();
                        if (window.hebrew) {
                            ASSERT_EQ(dialog.GetDlgItemText(window.hebrew).toStdString(),
                                FormatHebrewDate(CivilToHebrew(d)).toStdString());
                        }
                    }
                    const QString shownBefore = edit->text();
                    SCOPED_TRACE(std::string(window.name) + ": " + form.toStdString() + " after a click at "
                        + std::to_string(caret) + " of " + shownBefore.toStdString());
                    memberballoons::closeAll();
                    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, pointOf(*edit, caret));
                    ASSERT_EQ(edit->cursorPosition(), caret) << "the click put the caret there";
                    pressKeys(edit, form);
                    EXPECT_EQ(memberballoons::on(edit).toStdString(), "") << "at the last key";
                    const QString typed = edit->text();
                    edit->clearFocus();
                    EXPECT_EQ(edit->text().toStdString(), meant.toStdString())
                        << "shown as typed: " << typed.toStdString();
                    EXPECT_EQ(memberballoons::on(edit).toStdString(), "") << "left";
                    if (window.hebrew) {
                        EXPECT_EQ(dialog.GetDlgItemText(window.hebrew).toStdString(), meantHebrew.toStdString());
                    }
                    if (!window.save) {
                        EXPECT_EQ(window.stored().toStdString(), FormatCivilDate(kWholeDateMeant, 21).toStdString());
                    }
                }
            }
        }
        if (window.save)
            dialog.pressButton(window.save);
    });
    EXPECT_EQ(window.stored(), FormatCivilDate(kWholeDateMeant, 21)) << window.name;
}

} // namespace typeddates
