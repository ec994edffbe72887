/*
 * Runs the settings window: a list on one side chooses which of the stacked pages shows, and the
 * dialog and its pages work on one shared settings object that belongs to the application.
 * LoadPages fills the pages and then reads them back into m_loaded, the state that later edits are
 * compared with. OK writes the pages into the shared settings and saves them, putting the old
 * values back if the save fails. The database page can call back into the window, to settle edits
 * on the other pages or to reload them after a change of file.
 */
#include "shell/CSettingsMainDlg.h"

#include "app/CVelmo2App.h"
#include "ui/CMessageBoxDlg.h"
#include "core/LanguageDocument.h"
#include "settings/Velmo2Settings.h"
#include "platform/widgets/CButtonST.h"
#include "shell/CSettingsPageDb.h"
#include "shell/CSettingsPageEmail.h"
#include "shell/CSettingsPageGeneral.h"
#include "shell/CSettingsPageInterface.h"
#include "shell/CSettingsPageIsraelTax.h"
#include "shell/CSettingsPageReports.h"
#include "shell/CSettingsPageVek.h"
#include "shell/CVelmo2Dlg.h"
#include "shell/SaveSettingsOrTell.h"
#include "ui_CSettingsMainDlg.h"

#include <QStackedLayout>

namespace {

// A pointer into the application object, not a copy: what a page saves is seen by the whole
// program at once. Null when there is no application, which the callers must allow for.
Velmo2Settings* applicationSettings()
{
    CVelmo2App* app = AfxGetApp();
    return app ? &app->settings : nullptr;
}

} // namespace

// Each page is handed m_settings while the members are being built. Members are initialised in the
// order the class declares them, not the order of this list, so m_settings must stay declared
// before the pages.
CSettingsMainDlg::CSettingsMainDlg(QWidget* parent, AutoOpenDatabase* database)
    : CSKDialog(DialogTemplates::CSettingsMainDlg, parent), ui_(std::make_unique<Ui::CSettingsMainDlg>()),
      m_settings(applicationSettings()), m_general(std::make_unique<CSettingsPageGeneral>(database, m_settings)),
      m_interface(std::make_unique<CSettingsPageInterface>(database, m_settings)),
      m_database(std::make_unique<CSettingsPageDb>(database, m_settings)),
      m_vek(std::make_unique<CSettingsPageVek>(database, m_settings)),
      m_email(std::make_unique<CSettingsPageEmail>(database, m_settings)),
      m_reports(std::make_unique<CSettingsPageReports>(database, m_settings)), m_israelTax(std::make_unique<CSettingsPageIsraelTax>(database, m_settings))
{
    ui_->setupUi(body());
    connect(ui_->pageList, &QListWidget::currentRowChanged, this, [this] { ShowSelectedPage(); });
    // Another file of another language closes this window with the others:
    // its pages would show that file's settings in this one's language. So
    // does a language just saved into the file left: the program opens again.
    m_database->onDatabaseChanged = [this] {
        CVelmo2App* app = AfxGetApp();
        if (auto* window = app ? dynamic_cast<CVelmo2Dlg*>(app->mainWindow()) : nullptr;
            window && window->FollowFileLanguage())
            return;
        // Reached also when there is no main window to ask; the pages then simply show the new
        // file's settings.
        LoadPages();
    };
    m_database->settleOtherPages = [this] { return settleTypedChanges(); };
    onCommand(Help, [] {
        if (CVelmo2App* app = AfxGetApp())
            app->OnHelp();
    });
}

// The pages are members as well as children of the page area. Members are destroyed before the
// base class, so each page leaves its Qt parent before that parent deletes its children.
CSettingsMainDlg::~CSettingsMainDlg() = default;

int CSettingsMainDlg::StartPageIndex(const QString& name)
{
    static const char* const names[] = {"interface", "db", "vek", "email", "reports", "tax"};
    for (int i = 0; i < 6; ++i) {
        if (name == QLatin1String(names[i]))
            return i + 1;
    }
    // An empty or unknown name opens the general page. The names start at the second page, hence
    // the added one: "vek" is at place 2 and gives row 3.
    return General;
}

QWidget* CSettingsMainDlg::page(int index) const
{
    switch (index) {
    case General:
        return m_general.get();
    case Interface:
        return m_interface.get();
    case Database:
        return m_database.get();
    case Vek:
        return m_vek.get();
    case Email:
        return m_email.get();
    case Reports:
        return m_reports.get();
    case IsraelTax:
        return m_israelTax.get();
    }
    return nullptr;
}

bool CSettingsMainDlg::OnInitDialog()
{
    SetSkin(1);
    const COLORREF background = backgroundColor();
    for (int id : {IDOK, IDCANCEL}) {
        if (auto* button = qobject_cast<CButtonST*>(item(id)))
            button->SetFaceColor(background);
    }
    NamePictureButton(ui_->helpButton, Translate(QStringLiteral("MainWindow"), QStringLiteral("HELP")));
    QWidget* area = ui_->pageArea;

    if (CVelmo2App* app = AfxGetApp()) {
        if (auto* window = dynamic_cast<CVelmo2Dlg*>(app->mainWindow()))
            m_vek->SetUserLocations(window->locations);
    }
    for (CSettingsPage* settingsPage : std::initializer_list<CSettingsPage*> {
             m_general.get(), m_interface.get(), m_database.get(), m_vek.get(), m_email.get(), m_reports.get(),
             m_israelTax.get()}) {
        settingsPage->SetBackgroundColor(background);
        settingsPage->CreateAsChild(area);
    }
    auto* stack = new QStackedLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < PageCount; ++i)
        stack->addWidget(page(i));
    // A page that brings itself forward is chosen in the list too.
    QListWidget* list = ui_->pageList;
    // Connected after the pages are added, because the first page added becomes current and would
    // signal a list that is still empty. List and stack drive each other, but choosing the row
    // already current emits nothing, so the round ends there.
    connect(stack, &QStackedLayout::currentChanged, list, [list](int index) { list->setCurrentRow(index); });
    LoadPages();

    // The order must match page() and the names in StartPageIndex, since a row number is used
    // directly as a stack index.
    static const char* const keys[] = {"GENERAL", "INTERFACE", "DATABASE", "VEK", "EMAIL", "REPORTS", "ISRAEL_TAX"};
    for (const char* key : keys)
        ui_->pageList->addItem(Translate(QStringLiteral("Settings"), QString::fromLatin1(key)));
    ui_->pageList->setCurrentRow(StartPageIndex(m_strStartPage));
    ShowSelectedPage();
    resize(sizeHint()); // the form is laid out, so that it mirrors in right-to-left
    return true;
}

int CSettingsMainDlg::shownPage() const
{
    const int row = ui_->pageList->currentRow();
    // With no row chosen the list reports -1, which falls back to the general page.
    return row >= 1 && row < PageCount ? row : General;
}

void CSettingsMainDlg::ShowSelectedPage()
{
    if (auto* stack = qobject_cast<QStackedLayout*>(ui_->pageArea->layout()))
        stack->setCurrentIndex(shownPage());
}

void CSettingsMainDlg::LoadPages()
{
    if (!m_settings)
        return;
    m_general->LoadFromSettings();
    m_interface->LoadFromSettings();
    m_vek->LoadFromSettings();
    m_email->LoadFromSettings();
    m_reports->LoadFromSettings();
    m_israelTax->UpdateGrantButton();
    m_israelTax->UpdateStatus();
    bool whole = true;
    // Taken only once the pages are filled, because it records what they give back, which may
    // differ from what they were given.
    m_loaded = std::make_unique<Velmo2Settings>(typedSettings(*m_settings, whole));
}

// Lays the pages' entries over a copy of base, so a setting no page writes keeps its base value.
// Only the general page reports whether its entries could be taken whole. The database and Israel
// tax pages are not asked, so nothing typed there counts as a change.
Velmo2Settings CSettingsMainDlg::typedSettings(const Velmo2Settings& base, bool& whole)
{
    Velmo2Settings typed = base;
    whole = m_general->TakeInto(typed);
    m_interface->TakeInto(typed);
    m_vek->TakeInto(typed);
    m_email->TakeInto(typed);
    m_reports->TakeInto(typed);
    return typed;
}

// Compared with what the pages took as they were loaded, not with the
// settings: a value the pages show in their own way (a port of 0 shown as
// 25) is no change.
bool CSettingsMainDlg::pagesChanged()
{
    if (!m_settings || !m_loaded)
        return false;
    bool whole = true;
    // Entries the general page cannot take whole count as a change even when the settings compare
    // equal.
    return !(typedSettings(*m_loaded, whole) == *m_loaded) || !whole;
}

bool CSettingsMainDlg::settleTypedChanges()
{
    if (!pagesChanged())
        return true;
    switch (CMessageBoxDlg(this).Show(Translate(QStringLiteral("Settings"), QStringLiteral("OTHER_PAGES_NOT_SAVED")),
        QString(), CMessageBoxDlg::YesNoCancel)) {
    case IDYES:
        return storePages();
    case IDNO:
        // No drops nothing by itself: the entries stay on the pages, unsaved, until LoadPages
        // fills them again.
        return true;
    default:
        return false;
    }
}

void CSettingsMainDlg::OnOK()
{
    // Without settings there is nothing to store, and OK just closes the window.
    if (!m_settings || storePages())
        EndDialog(IDOK);
}

bool CSettingsMainDlg::storePages()
{
    // Needs m_settings: OnOK checks it, and settleTypedChanges gets here only after pagesChanged
    // has found it set.
    const Velmo2Settings before = *m_settings;
    // The general page goes first because it can refuse, and then no other page has written
    // anything yet.
    if (!m_general->SaveToSettings())
        return false;
    const bool languageChanged = m_interface->SaveToSettings();
    m_vek->SaveToSettings();
    const bool emailPasswordKept = m_email->SaveToSettings();
    m_reports->SaveToSettings();
    // OK means stored: a file that cannot be written keeps the dialog open.
    if (!SaveSettingsOrTell(this)) {
        *m_settings = before;
        return false;
    }
    // The language choice and the restart wait until the save has succeeded, so a failed save
    // leads to neither.
    m_interface->StoreLanguageChoice();
    if (languageChanged) {
        if (CVelmo2App* app = AfxGetApp()) {
            if (auto* window = dynamic_cast<CVelmo2Dlg*>(app->mainWindow()))
                window->RequestRestart();
        }
    }
    if (!emailPasswordKept) {
        const QString text = Translate(QStringLiteral("Settings"), QStringLiteral("PASSWORD_NOT_REMEMBERED"));
        CMessageBoxDlg(this).Show(text.isEmpty() ? QStringLiteral("This computer has no password store: the e-mail "
                                                                  "password is used until the program closes and "
                                                                  "cannot be remembered.")
                                                 : text,
            QString(), CMessageBoxDlg::Ok);
    }
    // Saved: what the pages hold is now what the file holds.
    bool whole = true;
    // The window may stay open after a save asked for by the database page; without a new baseline
    // the stored edits would be asked about again.
    m_loaded = std::make_unique<Velmo2Settings>(typedSettings(*m_settings, whole));
    return true;
}
