// Fields that no label of their own stands beside, heard by a screen reader
// in the program's language by the words their window shows for them: the
// check box or radio button that unlocks a field ("Filter by type"), the
// heading of a column of fields told apart by their row ("Align to civil
// date: Day"), or, where the window shows no words for a field (the parts of
// a latitude, the rich text editor's font and size), a name of its own.
#include "EveryWindow.h"
#include "Journey.h"

#include "bookkeeping/CBkAddCreditCheckDlg.h"
#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/CBkCreditsDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "bookkeeping/PaymentMeans.h"
#include "members/CMemberPreferencesDlg.h"
#include "ui/CTabST.h"

#include <QAccessible>
#include <QComboBox>

#include <algorithm>

namespace {

// The control of the window by its name, or by a path of names ("leftMarginSpin/upArrow")
// where the name alone is not the window's only one.
QWidget* controlOf(QWidget& window, const char* path)
{
    QWidget* at = &window;
    for (const QString& name : QString::fromLatin1(path).split(u'/'))
        at = at ? at->findChild<QWidget*>(name) : nullptr;
    return at;
}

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
    {"AddCredit",           "civilDateEdit",         u"Date: Civil date",            u"תאריך: תאריך לועזי"},
    {"AddPreference",       "civilDateEdit",         u"Date: Civil date",            u"תאריך: תאריך לועזי"},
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
    {"LetterAccountReport", "fromDateEdit",          u"From date: Civil date",       u"מתאריך: תאריך לועזי"},
    {"LetterAccountReport", "toDateEdit",            u"To date: Civil date",         u"עד תאריך: תאריך לועזי"},
    {"Letters",             "fontBox",               u"Font",                        u"גופן"},
    {"Letters",             "sizeBox",               u"Font size",                   u"גודל הגופן"},
    {"Letters",             "textBox",               u"Text",                        u"טקסט"},
    {"Members",             "birthCivilEdit",        u"Birth date: Civil date",      u"תאריך לידה: תאריך לועזי"},
    {"Members",             "mitzvaCivilEdit",       u"Bar/Bat mitzvah: Civil date", u"בר/בת מצווה: תאריך לועזי"},
    {"Members",             "birthPickButton",       u"Birth date: Choose a date",   u"תאריך לידה: בחירת תאריך"},
    {"Members",             "partnerBirthPickButton", u"Spouse's birth date: Choose a date", u"תאריך לידה של בן/בת הזוג: בחירת תאריך"},
    {"MemberFees",          "civilDayEdit",          u"Align to civil date: Day",    u"לפי תאריך לועזי: יום"},
    {"MemberFees",          "civilMonthEdit",        u"Align to civil date: Month",  u"לפי תאריך לועזי: חודש"},
    {"MemberFees",          "hebrewDayEdit",         u"Align to Hebrew date: Day",   u"לפי תאריך עברי: יום"},
    {"MemberFees",          "hebrewMonthEdit",       u"Align to Hebrew date: Month", u"לפי תאריך עברי: חודש"},
    {"PresentationItem",    "scrollIntervalEdit",    u"Scroll speed, milliseconds",  u"מהירות הגלילה, אלפיות שנייה"},
    {"PresentationText",    "fontBox",               u"Font",                        u"גופן"},
    {"PresentationText",    "sizeBox",               u"Font size",                   u"גודל הגופן"},
    {"PresentationText",    "textBox",               u"Text",                        u"טקסט"},
    {"QueueBulkUpdate",     "ageEdit",               u"Update only age",             u"עדכון רק מגיל"},
    {"SettingsReports",     "headingSizeSpin/upArrow", u"Heading: Font size: Increase", u"כותרת: גודל גופן: הגדלה"},
    {"SettingsReports",     "leftMarginSpin/upArrow", u"Left: Increase",             u"שמאל: הגדלה"},
    {"SettingsReports",     "bottomMarginSpin/downArrow", u"Bottom: Decrease",       u"למטה: הקטנה"},
    {"SplitPayments",       "hebrewDateEdit",        u"Hebrew date",                 u"תאריך עברי"},
    // The minutes beside each time, heard with their own row in both directions
    {"WeeksEvents",         "minhaGdolaOffsetEdit",  u"Mincha Gedola before Shabbat: Minutes from candle lighting", u"מנחה גדולה בערב שבת: דקות מהדלקת נרות"},
    {"WeeksEvents",         "shacharit2OffsetEdit",  u"Shacharit 2nd Minyan: Minutes from sunrise", u"שחרית מניין שני: דקות מהנץ החמה"},
    {"WeeksEvents",         "mincha3OffsetEdit",     u"Mincha 3rd Minyan: Minutes from sunset", u"מנחה מניין שלישי: דקות מהשקיעה"},
};
// clang-format on

class FieldNamesTest : public WindowTest { };

TEST_P(FieldNamesTest, EveryFieldWithoutALabelOfItsOwnIsHeardByTheWordsItsWindowShowsForIt)
{
    for (const HeardField& field : kFields) {
        if (QByteArray(field.window) != GetParam().window->name)
            continue;
        EXPECT_EQ(heard(controlOf(*window, field.control)),
            QString::fromUtf16(GetParam().hebrew ? field.hebrew : field.english))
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
    // The bookkeeping window opened from the main window, at the tab a click
    // shows; `inside` works on it.
    void onBookkeepingTab(int pane, const std::function<void(CBookKeepingDlg&)>& inside)
    {
        openThrough(*main, CVelmo2Dlg::BookKeeping, [&](Dialog& window) {
            auto* bookkeeping = qobject_cast<CBookKeepingDlg*>(&window);
            ASSERT_NE(bookkeeping, nullptr);
            clickTab(*bookkeeping, pane);
            inside(*bookkeeping);
        });
    }
    static void clickTab(CBookKeepingDlg& bookkeeping, int pane)
    {
        CTabST* tabs = bookkeeping.tabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabOutline(pane, false).boundingRect().center());
    }
};

TEST_P(FieldNamesJourney, AFieldBesideTheChoiceThatUnlocksItIsHeardByTheChoicesCaption)
{
    onBookkeepingTab(BkPaneExpenses, [&](CBookKeepingDlg& bookkeeping) {
        QWidget& expenses = *bookkeeping.pane(BkPaneExpenses);
        EXPECT_EQ(said(expenses, "typeCombo"), inLanguage(u"Filter by type", u"סינון לפי סוג"));
        EXPECT_EQ(said(expenses, "providerCombo"), inLanguage(u"Filter by provider", u"סינון לפי ספק"));
        EXPECT_EQ(said(expenses, "accountCombo"), inLanguage(u"Filter by account", u"סינון לפי חשבון"));
    });
    openThrough(*main, CVelmo2Dlg::MemberPreferences, [&](Dialog& preferences) {
        openThrough(preferences, CMemberPreferencesDlg::Add, [&](Dialog& entry) {
            // The reading's list has a name of its own: the choice's caption
            // alone did not tell it apart from the choice itself.
            EXPECT_EQ(said(entry, "readingRadio"), inLanguage(u"Parasha:", u"פרשה:"));
            EXPECT_EQ(said(entry, "readingCombo"), inLanguage(u"Weekly reading", u"פרשת השבוע"));
            EXPECT_EQ(said(entry, "dayCombo"), inLanguage(u"Day", u"יום"));
            EXPECT_EQ(said(entry, "monthCombo"), inLanguage(u"Month", u"חודש"));
        });
    });
}

// A period's second field and picker were heard by the row's first label
// ("From: Choose a date 2", "From date: To Date: 1"), and the two panes of
// the member accounts' alike fields only by a number: each is now heard by
// its own label, and a pane's by the title of the pane's list.
TEST_P(FieldNamesJourney, APeriodsFieldsAndPickersAreHeardByTheirOwnLabelsAndPanes)
{
    onBookkeepingTab(BkPaneExpenses, [&](CBookKeepingDlg& bookkeeping) {
        QWidget& expenses = *bookkeeping.pane(BkPaneExpenses);
        EXPECT_EQ(said(expenses, "fromDateEdit"), inLanguage(u"From: Civil date", u"מתאריך: תאריך לועזי"));
        EXPECT_EQ(said(expenses, "pickFromButton"), inLanguage(u"From: Choose a date", u"מתאריך: בחירת תאריך"));
        EXPECT_EQ(said(expenses, "toDateEdit"), inLanguage(u"To: Civil date", u"עד תאריך: תאריך לועזי"));
        EXPECT_EQ(said(expenses, "pickToButton"), inLanguage(u"To: Choose a date", u"עד תאריך: בחירת תאריך"));
        clickTab(bookkeeping, BkPaneAccounts);
        const struct {
            const char* pane;
            const char* control;
            const char16_t* english;
            const char16_t* hebrew;
        } fields[] = {
            {"CBkAdvanced1Dlg", "toDateEdit", u"Members' Balances: To Date: Civil date", u"יתרות המתפללים: עד תאריך: תאריך לועזי"},
            {"CBkAdvanced1Dlg", "pickToButton", u"Members' Balances: To Date: Choose a date", u"יתרות המתפללים: עד תאריך: בחירת תאריך"},
            {"CBkAdvanced1Dlg", "recordsEdit", u"Members' Balances: Records:", u"יתרות המתפללים: רשומות:"},
            {"CBkAdvanced2Dlg", "toDateEdit", u"Member Account Statement: To Date: Civil date", u"כרטסת מתפלל: עד תאריך: תאריך לועזי"},
            {"CBkAdvanced2Dlg", "sortedEdit", u"Member Account Statement: Sorted columns:", u"כרטסת מתפלל: עמודות ממוינות:"},
            {"CBkAdvanced2Dlg", "recordsEdit", u"Member Account Statement: Records:", u"כרטסת מתפלל: רשומות:"},
        };
        for (const auto& field : fields) {
            QWidget* pane = nullptr;
            for (QWidget* widget : bookkeeping.findChildren<QWidget*>())
                if (widget->inherits(field.pane))
                    pane = widget;
            ASSERT_NE(pane, nullptr) << field.pane;
            EXPECT_EQ(said(*pane, field.control), inLanguage(field.english, field.hebrew)) << field.control;
        }
    });
}

// The cheque row's six fields had no name: each is heard by the heading of
// its column (the date and the amount as the cheque's, apart from the
// payment's), and the lines by their place when there are several.
TEST_P(FieldNamesJourney, AChequesFieldsAreHeardByTheirColumnsHeadings)
{
    onBookkeepingTab(BkPanePayments, [&](CBookKeepingDlg& bookkeeping) {
        openThrough(*bookkeeping.pane(BkPanePayments), CBkCreditsDlg::AddCredit, [&](Dialog& dialog) {
            auto* entry = qobject_cast<CBkAddCreditDlg*>(&dialog);
            ASSERT_NE(entry, nullptr);
            auto* means = qobject_cast<QComboBox*>(entry->item(CBkAddCreditDlg::Means));
            means->setCurrentIndex(means->findData(MeansCheque));
            emit means->activated(means->currentIndex());
            ASSERT_TRUE(entry->isChequeListShown());
            const struct {
                const char* control;
                const char16_t* english;
                const char16_t* hebrew;
            } columns[] = {
                {"amountEdit", u"Cheque amount", u"סכום ההמחאה"},
                {"dateEdit", u"Cheque date: Civil date", u"תאריך ההמחאה: תאריך לועזי"},
                {"numberEdit", u"Cheque No.", u"מס' המחאה"},
                {"branchEdit", u"Branch", u"סניף"},
                {"bankEdit", u"Bank", u"בנק"},
                {"accountEdit", u"Account no.", u"מס' חשבון"},
            };
            for (const auto& column : columns)
                EXPECT_EQ(said(*entry->chequeLines().front(), column.control), inLanguage(column.english, column.hebrew))
                    << said(*entry->chequeLines().front(), column.control).toStdString();
            // The payment's own amount is heard apart from the cheque's.
            EXPECT_EQ(said(*entry, "amountEdit"), inLanguage(u"Amount:", u"סכום:"));
            entry->chequeLines().front()->addLineButton()->click();
            QCoreApplication::processEvents();
            ASSERT_EQ(entry->chequeLines().size(), 2u);
            for (const auto& column : columns)
                for (int line : {0, 1})
                    EXPECT_EQ(said(*entry->chequeLines()[std::size_t(line)], column.control),
                        inLanguage(column.english, column.hebrew) + u' ' + QString::number(line + 1))
                        << said(*entry->chequeLines()[std::size_t(line)], column.control).toStdString();
            Dialog::answerNextModal(IDNO); // should the entry ask before losing the lines
            entry->pressButton(IDCANCEL);
            Dialog::clearPreAnswers();
        });
    });
}

INSTANTIATE_TEST_SUITE_P(Journeys, FieldNamesJourney, testing::ValuesIn(everyJourneyGround), JourneyName);

} // namespace
