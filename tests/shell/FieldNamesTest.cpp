// Fields that no label of their own stands beside, heard by a screen reader
// in the program's language by the words their window shows for them: the
// check box or radio button that unlocks a field ("Filter by type"), the
// heading of a column of fields told apart by their row ("Align to civil
// date: Day"), or, where the window shows no words for a field (the parts of
// a latitude, the rich text editor's font and size), a name of its own.
#include "EveryWindow.h"
#include "Journey.h"

#include "bookkeeping/CBookKeepingDlg.h"
#include "members/CMemberPreferencesDlg.h"
#include "ui/CTabST.h"

#include <QAccessible>

#include <algorithm>

namespace {

QString heard(QWidget* control)
{
    QAccessibleInterface* read = control ? QAccessible::queryAccessibleInterface(control) : nullptr;
    return read ? read->text(QAccessible::Name) : QStringLiteral("<no such control>");
}

struct HeardField {
    const char* window;
    const char* control;
    const char16_t* english;
    const char16_t* hebrew;
};

// clang-format off
const HeardField kFields[] = {
    {"AddAlia",             "debtTypeCombo",         u"Debt type",                   u"סוג חוב"},
    {"CalendarPlace",       "latitudeDegreesEdit",   u"Latitude, degrees",           u"קו רוחב, מעלות"},
    {"CalendarPlace",       "latitudeMinutesEdit",   u"Latitude, minutes",           u"קו רוחב, דקות"},
    {"CalendarPlace",       "latitudeSecondsEdit",   u"Latitude, seconds",           u"קו רוחב, שניות"},
    {"CalendarPlace",       "longitudeDegreesEdit",  u"Longitude, degrees",          u"קו אורך, מעלות"},
    {"CalendarPlace",       "longitudeMinutesEdit",  u"Longitude, minutes",          u"קו אורך, דקות"},
    {"CalendarPlace",       "longitudeSecondsEdit",  u"Longitude, seconds",          u"קו אורך, שניות"},
    {"CalendarPlace",       "zoneHoursEdit",         u"Time zone, hours",            u"אזור זמן, שעות"},
    {"CalendarPlace",       "zoneMinutesEdit",       u"Time zone, minutes",          u"אזור זמן, דקות"},
    {"ChargeFees",          "amountEdit",            u"Charge by constant amount:",  u"חיוב בסכום קבוע:"},
    {"Children",            "firstNameEdit",         u"New child's first name",      u"שם פרטי של ילד חדש"},
    {"LetterAccountReport", "fromDateEdit",          u"From date:",                  u"מתאריך:"},
    {"LetterAccountReport", "toDateEdit",            u"To date:",                    u"עד תאריך:"},
    {"Letters",             "fontBox",               u"Font",                        u"גופן"},
    {"Letters",             "sizeBox",               u"Font size",                   u"גודל הגופן"},
    {"Letters",             "textBox",               u"Text",                        u"טקסט"},
    {"MemberFees",          "civilDayEdit",          u"Align to civil date: Day",    u"לפי תאריך לועזי: יום"},
    {"MemberFees",          "civilMonthEdit",        u"Align to civil date: Month",  u"לפי תאריך לועזי: חודש"},
    {"MemberFees",          "hebrewDayEdit",         u"Align to Hebrew date: Day",   u"לפי תאריך עברי: יום"},
    {"MemberFees",          "hebrewMonthEdit",       u"Align to Hebrew date: Month", u"לפי תאריך עברי: חודש"},
    {"PresentationItem",    "scrollIntervalEdit",    u"Scroll speed, milliseconds",  u"מהירות הגלילה, אלפיות שנייה"},
    {"PresentationText",    "fontBox",               u"Font",                        u"גופן"},
    {"PresentationText",    "sizeBox",               u"Font size",                   u"גודל הגופן"},
    {"PresentationText",    "textBox",               u"Text",                        u"טקסט"},
    {"QueueBulkUpdate",     "ageEdit",               u"Update only age",             u"עדכון רק מגיל"},
    {"SplitPayments",       "hebrewDateEdit",        u"Hebrew date",                 u"תאריך עברי"},
};
// clang-format on

class FieldNamesTest : public WindowTest { };

TEST_P(FieldNamesTest, EveryFieldWithoutALabelOfItsOwnIsHeardByTheWordsItsWindowShowsForIt)
{
    for (const HeardField& field : kFields) {
        if (QByteArray(field.window) != GetParam().window->name)
            continue;
        auto* control = window->findChild<QWidget*>(QString::fromLatin1(field.control));
        EXPECT_EQ(heard(control), QString::fromUtf16(GetParam().hebrew ? field.hebrew : field.english))
            << field.control;
    }
}

std::vector<WindowInLanguage> windowsOfTheFields()
{
    std::vector<WindowInLanguage> cases = EveryWindowInBothLanguages();
    std::erase_if(cases, [](const WindowInLanguage& c) {
        return std::none_of(std::begin(kFields), std::end(kFields),
            [&c](const HeardField& field) { return QByteArray(field.window) == c.window->name; });
    });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Windows, FieldNamesTest, testing::ValuesIn(windowsOfTheFields()), WindowTestName);

// The same names on the user's road: the bookkeeping's expenses tab and the
// personal preference entry, each opened from the main window.
class FieldNamesJourney : public JourneyTest {
protected:
    QString said(QWidget& window, const char* control) const
    {
        return heard(window.findChild<QWidget*>(QString::fromLatin1(control)));
    }
    QString inLanguage(const char16_t* english, const char16_t* hebrew) const
    {
        return QString::fromUtf16(GetParam().hebrew ? hebrew : english);
    }
};

TEST_P(FieldNamesJourney, AFieldBesideTheChoiceThatUnlocksItIsHeardByTheChoicesCaption)
{
    openThrough(*main, CVelmo2Dlg::BookKeeping, [&](Dialog& window) {
        auto* bookkeeping = qobject_cast<CBookKeepingDlg*>(&window);
        ASSERT_NE(bookkeeping, nullptr);
        CTabST* tabs = bookkeeping->tabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabOutline(BkPaneExpenses, false).boundingRect().center());
        QWidget& expenses = *bookkeeping->pane(BkPaneExpenses);
        EXPECT_EQ(said(expenses, "typeCombo"), inLanguage(u"Filter by type", u"סינון לפי סוג"));
        EXPECT_EQ(said(expenses, "providerCombo"), inLanguage(u"Filter by provider", u"סינון לפי ספק"));
        EXPECT_EQ(said(expenses, "accountCombo"), inLanguage(u"Filter by account", u"סינון לפי חשבון"));
    });
    openThrough(*main, CVelmo2Dlg::MemberPreferences, [&](Dialog& preferences) {
        openThrough(preferences, CMemberPreferencesDlg::Add, [&](Dialog& entry) {
            EXPECT_EQ(said(entry, "readingCombo"), inLanguage(u"Parasha:", u"פרשה:"));
            EXPECT_EQ(said(entry, "dayCombo"), inLanguage(u"Day", u"יום"));
            EXPECT_EQ(said(entry, "monthCombo"), inLanguage(u"Month", u"חודש"));
        });
    });
}

INSTANTIATE_TEST_SUITE_P(Journeys, FieldNamesJourney, testing::ValuesIn(everyJourneyGround), JourneyName);

} // namespace
