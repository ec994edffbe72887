/*
 * Builds the table of windows the shell tests walk, pairing each name with a factory that returns
 * a new dialog, not yet on show. Factories run only when a test calls open; the test then calls
 * Create, and EndDialog when it is done. Plain windows are made by a lambda in their row, while
 * those that need fields, files or lists set before Create have a helper above the table. Some
 * helpers lend their dialog a static list and refill it at the next call, so two dialogs sharing
 * such a list must not be open together. The case list for parameterised tests holds pointers into
 * the table.
 */
#include "EveryWindow.h"

#include "aliyot/CAddAliaDlg.h"
#include "aliyot/CManageQueuesDlg.h"
#include "aliyot/CQueueAliotDlg.h"
#include "aliyot/CAliaTypesDlg.h"
#include "aliyot/CBindAliaDebtTypesDlg.h"
#include "aliyot/CMinyanListDlg.h"
#include "aliyot/CQueueTypesDlg.h"
#include "bookkeeping/CAddBankAccountDlg.h"
#include "bookkeeping/CBankAccountsDlg.h"
#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/CBkAddDebtDlg.h"
#include "bookkeeping/CBkAddExpenseDlg.h"
#include "bookkeeping/CBkAddTransferDlg.h"
#include "bookkeeping/CBkAddCreditSplitDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "bookkeeping/CDebtTypesDlg.h"
#include "bookkeeping/CExpenseLookupDlg.h"
#include "bookkeeping/CPaymentMethodsDlg.h"
#include "calendar_window/CVEKDetails.h"
#include "calendar_window/CVEKDlg.h"
#include "calendar_window/CVEKLocationDlg.h"
#include "calendar_window/CVEKReportMonthlyDlg.h"
#include "calendar_window/CVEKSettingsDlg.h"
#include "calendar_window/CVEKTimeZonesDlg.h"
#include "core/LanguageDocument.h"
#include "letters/CEmailProgressDlg.h"
#include "letters/CLetterAccountReportDlg.h"
#include "display/CPresentorConfigDlg.h"
#include "display/CPresentorEditDlg.h"
#include "display/CPresentorRichEditDlg.h"
#include "letters/CLetterMainDlg.h"
#include "letters/CLetterSignatureDlg.h"
#include "members/AliaTypeList.h"
#include "members/CAddPrefDlg.h"
#include "members/CAddRelativeDlg.h"
#include "members/CChargeFeesDlg.h"
#include "members/CChildrenDlg.h"
#include "members/CChooseMembersDlg.h"
#include "members/CMemberFeesDlg.h"
#include "members/CMemberPreferencesDlg.h"
#include "members/CMembersDlg.h"
#include "members/CMembersIndexDlg.h"
#include "members/CPrintMemberCardsDlg.h"
#include "members/CQueueCollUpdateDlg.h"
#include "members/CSearchMemberDlg.h"
#include "members/CSelectFeesDlg.h"
#include "receipts/CBkIssueReceiptDlg.h"
#include "receipts/CBkTaxReportDlg.h"
#include "receipts/CDesignReceiptsDlg.h"
#include "receipts/CReceiptDesignerDlg.h"
#include "receipts/ITAExportDlg.h"
#include "schedule/CDiaryDlg.h"
#include "schedule/CEventsReportDlg.h"
#include "schedule/CWeeksEventsDlg.h"
#include "seating/CLoadMapDlg.h"
#include "seating/CSeatsLabelsDlg.h"
#include "seating/CSeatsMappingConnectSeatDlg.h"
#include "seating/CSeatsMappingDlg.h"
#include "settings/Velmo2Settings.h"
#include "shell/CAboutDlg.h"
#include "shell/CBackupsDlg.h"
#include "shell/CPasswordSettingsDlg.h"
#include "shell/CSettingsMainDlg.h"
#include "shell/CSynagogueDetailsDlg.h"
#include "shell/CVelmo2Dlg.h"
#include "ui/CInputBoxDlg.h"
#include "ui/CMessageBoxDlg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Serves all the Settings rows, which open one dialog class and differ only in the page key. The
// key goes through fromLatin1, so it must stay a plain Latin-1 literal.
std::unique_ptr<Dialog> settingsAt(CVelmo2App& app, const char* page)
{
    auto dialog = std::make_unique<CSettingsMainDlg>(nullptr, &app.database);
    // Set here because the test calls Create as soon as it has the dialog; the SettingsTax row,
    // for instance, passes "tax".
    dialog->m_strStartPage = QString::fromLatin1(page);
    return dialog;
}

// The app is not used, but the parameter stays so that the function fits the open member of the
// table. The text is looked up at the moment of opening, so a test must load its language before
// it calls open, as the fixtures do.
std::unique_ptr<Dialog> messageBox(CVelmo2App&)
{
    auto box = std::make_unique<CMessageBoxDlg>();
    // arg() puts the date in place of the lowest-numbered marker of the translated text. A fixed
    // date keeps the text, and so the size it needs, the same on every run.
    box->SetMessage(Translate(QStringLiteral("Backup"), QStringLiteral("RESTORE_BACKUP_PROMPT")).arg(QStringLiteral("2025-01-02 03:04:05")),
        QString(), CMessageBoxDlg::YesNoCancel);
    return box;
}

// Like messageBox, translates its prompt when it is opened, so the language has to be loaded by
// then.
std::unique_ptr<Dialog> inputBox(CVelmo2App&)
{
    auto box = std::make_unique<CInputBoxDlg>();
    box->SetPrompt(Translate(QStringLiteral("Settings"), QStringLiteral("INIT_RECEIPTS_NUMBERING")), QString(),
        QStringLiteral("0"));
    return box;
}

// Prepares the disk before the dialog exists: a folder with one backup file in it, so that there
// is a file to list.
std::unique_ptr<Dialog> backups(CVelmo2App& app)
{
    // The folder stands beside the data file the test runs on: with databasePathOverride at
    // /tmp/t/data.db it is /tmp/t/Backups. An app without that override would get a path relative
    // to the working directory instead.
    const QString folder = QFileInfo(app.databasePathOverride).dir().filePath(QStringLiteral("Backups"));
    // mkpath also succeeds when the folder is already there, which matters where one app opens the
    // whole table twice, once a language.
    QDir().mkpath(folder);
    // Opening for writing creates the file, or empties the one left by an earlier call, and the
    // temporary QFile closes it at the end of the statement. What remains is an empty file whose
    // name carries the same moment as the prompt in messageBox, 2025-01-02 03:04:05.
    QFile(folder + QStringLiteral("/2025_01_02_03_04_05.dat")).open(QIODevice::WriteOnly);
    auto dialog = std::make_unique<CBackupsDlg>();
    // The dialog gets the address of the app's settings, so the app has to outlive it; WindowTest
    // resets its window before the base TearDown for the same reason.
    dialog->settings = &app.settings;
    return dialog;
}

// Shares the app's settings by address, as backups does: a change made through the pointer lands
// in the app itself and is seen by windows the same app opens later.
std::unique_ptr<Dialog> passwordSettings(CVelmo2App& app)
{
    auto dialog = std::make_unique<CPasswordSettingsDlg>();
    dialog->settings = &app.settings;
    return dialog;
}

// The labels dialog over the seat map editor that opens it; the editor goes with it.
std::unique_ptr<Dialog> seatLabels(CVelmo2App& app)
{
    // Made with a bare new because only the labels dialog is returned: a unique_ptr here would
    // delete the editor on return and leave the dialog with a dangling pointer.
    auto* editor = new CSeatsMappingDlg(nullptr, &app.database);
    auto dialog = std::make_unique<CSeatsLabelsDlg>(editor, &app.database);
    // destroyed is emitted from the QObject destructor, after the dialog's own destructor has run,
    // and deleteLater waits for the event loop, so the editor is still there while the dialog
    // goes. The tie is to the dialog's end and not to parenthood, so it holds even after
    // EveryWindowPlacement gives the dialog another parent.
    QObject::connect(dialog.get(), &QObject::destroyed, editor, &QObject::deleteLater);
    return dialog;
}

// A user's place beside the built-in ones, as the calendar's place windows show it.
QList<VekLocation>* samplePlaces()
{
    // Static because the callers pass the returned pointer to dialogs that go on living after this
    // function ends.
    static QList<VekLocation> places;
    // Assigning the whole list drops whatever an earlier dialog changed in it and leaves exactly
    // one place, a copy of a built-in one. at() needs index 27 to exist, so the built-in list must
    // hold at least 28 places.
    places = {VekBuiltinLocations().at(27)};
    places[0].name_eng = QStringLiteral("Our synagogue's own place");
    // Replaces the id copied from the built-in place; placeEditor finds the sample by this 1.
    places[0].id = 1;
    return &places;
}

// Shows the built-in places together with the sample one; the id chosen below, 81, is not the
// sample's.
std::unique_ptr<Dialog> placeChooser(CVelmo2App& app)
{
    auto dialog = std::make_unique<CVEKTimeZonesDlg>(nullptr, &app.database, samplePlaces());
    dialog->m_nLocationId = 81;
    return dialog;
}

std::unique_ptr<Dialog> placeEditor(CVelmo2App& app)
{
    auto dialog = std::make_unique<CVEKLocationDlg>(nullptr, &app.database, samplePlaces());
    // Must equal the id given in samplePlaces; change the two together.
    dialog->m_nId = 1;
    return dialog;
}

// The honours' lists, as the aliyah entry shares them, without a connection.
std::unique_ptr<Dialog> minyanim(CVelmo2App&)
{
    // The entries are held by unique_ptr, so the list cannot be copied into the dialog, which
    // works on this very object. Static storage keeps it alive after the return.
    static MinyanList list;
    // Without this a second opening, such as the Hebrew round, would show two entries instead of
    // one. It also destroys the old entries, so the previous dialog must be gone by now.
    list.clear();
    list.push_back(std::make_unique<MinyanEntry>(MinyanEntry {1, QStringLiteral("Vatikin"), false}));
    return std::make_unique<CMinyanListDlg>(nullptr, list, nullptr);
}

std::unique_ptr<Dialog> aliaTypes(CVelmo2App&)
{
    // Static for the same reason as the list in minyanim: the dialog keeps only the address of it.
    static std::vector<IdNameItem> kinds;
    BuildAliaTypeList(kinds, nullptr);
    auto dialog = std::make_unique<CAliaTypesDlg>(nullptr, nullptr);
    dialog->aliaTypes = &kinds;
    return dialog;
}
// Takes just the Vek part of the settings, where backups and passwordSettings take the address of
// the whole.
std::unique_ptr<Dialog> calendarSettings(CVelmo2App& app)
{
    auto dialog = std::make_unique<CVEKSettingsDlg>();
    dialog->settings = app.settings.Vek;
    return dialog;
}

// The lookups edit the data file the test holds open.
SQLite::Database* db(CVelmo2App& app) { return app.database.GetDatabase(); }

} // namespace

// The table is built once, at the first call, and never changes, so pointers to its rows stay good
// for the rest of the run. Building it opens no window and needs no app, which lets test cases be
// listed before any fixture exists. A name is also part of a test's name, so it must be unique and
// made of letters, digits or underscores. Tests pick windows by it too ("SeatMaps", "AddCredit",
// the Busy list), so a renamed row must be renamed there.
const std::vector<WindowOfTheProgram>& EveryWindow()
{
    // clang-format off
    static const std::vector<WindowOfTheProgram> windows = {
        {"MainWindow",        [](CVelmo2App&) { return std::make_unique<CVelmo2Dlg>(); }},
        {"About",             [](CVelmo2App&) { return std::make_unique<CAboutDlg>(); }},
        {"Backups",           backups},
        {"PasswordSettings",  passwordSettings},
        {"SynagogueDetails",  [](CVelmo2App& app) { return std::make_unique<CSynagogueDetailsDlg>(nullptr, &app.database); }},
        {"SettingsGeneral",   [](CVelmo2App& app) { return settingsAt(app, "general"); }},
        {"SettingsInterface", [](CVelmo2App& app) { return settingsAt(app, "interface"); }},
        {"SettingsDatabase",  [](CVelmo2App& app) { return settingsAt(app, "db"); }},
        {"SettingsCalendar",  [](CVelmo2App& app) { return settingsAt(app, "vek"); }},
        {"SettingsEmail",     [](CVelmo2App& app) { return settingsAt(app, "email"); }},
        {"SettingsReports",   [](CVelmo2App& app) { return settingsAt(app, "reports"); }},
        {"SettingsTax",       [](CVelmo2App& app) { return settingsAt(app, "tax"); }},
        {"CalendarPlaces",    placeChooser},
        {"CalendarPlace",     placeEditor},
        {"MonthlyReport",     [](CVelmo2App&) { return std::make_unique<CVEKReportMonthlyDlg>(nullptr); }},
        {"Members",           [](CVelmo2App& app) { return std::make_unique<CMembersDlg>(nullptr, &app.database); }},
        {"SearchMember",      [](CVelmo2App& app) { return std::make_unique<CSearchMemberDlg>(nullptr, &app.database); }},
        {"MembersIndex",      [](CVelmo2App& app) { return std::make_unique<CMembersIndexDlg>(nullptr, &app.database); }},
        {"AddRelative",       [](CVelmo2App& app) { return std::make_unique<CAddRelativeDlg>(nullptr, db(app)); }},
        {"Children",          [](CVelmo2App& app) { return std::make_unique<CChildrenDlg>(nullptr, &app.database); }},
        {"ChooseMembers",     [](CVelmo2App& app) { return std::make_unique<CChooseMembersDlg>(nullptr, db(app)); }},
        {"MemberCards",       [](CVelmo2App& app) { return std::make_unique<CPrintMemberCardsDlg>(nullptr, db(app)); }},
        {"AddAlia",           [](CVelmo2App& app) { return std::make_unique<CAddAliaDlg>(nullptr, &app.database); }},
        {"Minyanim",          minyanim},
        {"AliaTypes",         aliaTypes},
        {"AliaDebtTypes",     [](CVelmo2App&) { return std::make_unique<CBindAliaDebtTypesDlg>(nullptr, nullptr); }},
        {"Calendar",          [](CVelmo2App&) { return std::make_unique<CVEKDlg>(nullptr, 0); }},
        {"CalendarSettings",  calendarSettings},
        {"CalendarDetails",   [](CVelmo2App&) { return std::make_unique<CVEKDetails>(); }},
        {"Bookkeeping",       [](CVelmo2App& app) { return std::make_unique<CBookKeepingDlg>(nullptr, &app.database); }},
        {"BankAccounts",      [](CVelmo2App& app) { return std::make_unique<CBankAccountsDlg>(nullptr, &app.database); }},
        {"AddBankAccount",    [](CVelmo2App& app) { return std::make_unique<CAddBankAccountDlg>(nullptr, db(app)); }},
        {"DebtTypes",         [](CVelmo2App& app) { return std::make_unique<CDebtTypesDlg>(nullptr, db(app)); }},
        {"PaymentMethods",    [](CVelmo2App& app) { return std::make_unique<CPaymentMethodsDlg>(nullptr, db(app)); }},
        {"ExpenseTypes",      [](CVelmo2App& app) { return std::make_unique<CExpenseTypesDlg>(nullptr, db(app)); }},
        {"Providers",         [](CVelmo2App& app) { return std::make_unique<CProvidersDlg>(nullptr, db(app)); }},
        {"SeatMaps",          [](CVelmo2App& app) { return std::make_unique<CSeatsMappingDlg>(nullptr, &app.database); }},
        {"LoadSeatMap",       [](CVelmo2App& app) { return std::make_unique<CLoadMapDlg>(nullptr, db(app)); }},
        {"ConnectSeat",       [](CVelmo2App& app) { return std::make_unique<CSeatsMappingConnectSeatDlg>(nullptr, &app.database); }},
        {"ManageQueues",      [](CVelmo2App& app) { return std::make_unique<CManageQueuesDlg>(nullptr, &app.database); }},
        {"QueueAliot",        [](CVelmo2App& app) { return std::make_unique<CQueueAliotDlg>(nullptr, &app.database); }},
        {"MemberPreferences", [](CVelmo2App& app) { return std::make_unique<CMemberPreferencesDlg>(nullptr, &app.database); }},
        {"AddPreference",     [](CVelmo2App& app) { return std::make_unique<CAddPrefDlg>(nullptr, &app.database); }},
        {"MemberFees",        [](CVelmo2App& app) { return std::make_unique<CMemberFeesDlg>(nullptr, db(app)); }},
        {"SelectFees",        [](CVelmo2App& app) { return std::make_unique<CSelectFeesDlg>(nullptr, db(app)); }},
        {"ChargeFees",        [](CVelmo2App& app) { return std::make_unique<CChargeFeesDlg>(nullptr, db(app)); }},
        {"QueueTypes",        [](CVelmo2App& app) { return std::make_unique<CQueueTypesDlg>(nullptr, db(app)); }},
        {"QueueBulkUpdate",   [](CVelmo2App& app) { return std::make_unique<CQueueCollUpdateDlg>(nullptr, db(app)); }},
        {"MessageBox",        messageBox},
        {"InputBox",          inputBox},
        {"SeatLabels",        seatLabels},
        {"Letters",           [](CVelmo2App& app) { return std::make_unique<CLetterMainDlg>(nullptr, db(app)); }},
        {"LetterSignature",   [](CVelmo2App&) { return std::make_unique<CLetterSignatureDlg>(nullptr); }},
        {"LetterAccountReport", [](CVelmo2App&) { return std::make_unique<CLetterAccountReportDlg>(nullptr, LetterAccountReportSettings()); }},
        {"EmailProgress",     [](CVelmo2App& app) { return std::make_unique<CEmailProgressDlg>(nullptr, QStringLiteral("EmailProgress"), &app.settings, nullptr); }},
        {"WeeksEvents",       [](CVelmo2App&) { return std::make_unique<CWeeksEventsDlg>(nullptr, nullptr); }},
        {"EventsReport",      [](CVelmo2App& app) { return std::make_unique<CEventsReportDlg>(nullptr, &app.database); }},
        {"Diary",             [](CVelmo2App& app) { return std::make_unique<CDiaryDlg>(nullptr, &app.database); }},
        {"AddCredit",         [](CVelmo2App& app) { return std::make_unique<CBkAddCreditDlg>(nullptr, &app.database); }},
        {"AddDebt",           [](CVelmo2App& app) { return std::make_unique<CBkAddDebtDlg>(nullptr, &app.database); }},
        {"AddTransfer",       [](CVelmo2App& app) { return std::make_unique<CBkAddTransferDlg>(nullptr, db(app)); }},
        {"AddExpense",        [](CVelmo2App& app) { return std::make_unique<CBkAddExpenseDlg>(nullptr, &app.database); }},
        {"SplitPayments",     [](CVelmo2App&) { return std::make_unique<CBkAddCreditSplitDlg>(nullptr); }},
        {"Presentation",      [](CVelmo2App& app) { return std::make_unique<CPresentorEditDlg>(nullptr, db(app)); }},
        {"PresentationText",  [](CVelmo2App&) { return std::make_unique<CPresentorRichEditDlg>(); }},
        {"PresentationItem",  [](CVelmo2App& app) { return std::make_unique<CPresentorConfigDlg>(CPresentorConfigDlg::TemplateFor(app.languageCode)); }},
        {"IssueReceipt",      [](CVelmo2App& app) { return std::make_unique<CBkIssueReceiptDlg>(nullptr, &app.database); }},
        {"DesignReceipts",    [](CVelmo2App& app) { return std::make_unique<CDesignReceiptsDlg>(nullptr, db(app)); }},
        {"TaxReport",         [](CVelmo2App& app) { return std::make_unique<CBkTaxReportDlg>(nullptr, &app.database); }},
        {"ReceiptDesigner",   [](CVelmo2App& app) { return std::make_unique<CReceiptDesignerDlg>(nullptr, db(app)); }},
        {"OpenFormatExport",  [](CVelmo2App& app) { return std::make_unique<ITAExportDlg>(nullptr, db(app)); }},
    };
    // clang-format on
    return windows;
}

std::vector<WindowInLanguage> EveryWindowInBothLanguages()
{
    std::vector<WindowInLanguage> cases;
    // Must be a reference: the cases keep the address of the row, and a copy would be gone after
    // each turn of the loop.
    for (const WindowOfTheProgram& window : EveryWindow()) {
        // English first, then Hebrew, so a window's two cases stand side by side in the run.
        cases.push_back({&window, false});
        cases.push_back({&window, true});
    }
    return cases;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WindowInLanguage, the global one, and out of the unnamed namespace above. A case reads, for
// example, "Members in Hebrew".
void PrintTo(const WindowInLanguage& param, std::ostream* out)
{
    *out << param.window->name << (param.hebrew ? " in Hebrew" : " in English");
}

// Gives names such as Members_Hebrew, with an underscore because GoogleTest allows no spaces in
// them. The runs under a window manager filter on this form: *_Hebrew takes one language, and
// /Members_* takes Members but not MembersIndex, thanks to the underscore right after the name.
std::string WindowTestName(const testing::TestParamInfo<WindowInLanguage>& info)
{
    return std::string(info.param.window->name) + (info.param.hebrew ? "_Hebrew" : "_English");
}
