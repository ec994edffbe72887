/*
 * Edits the synagogue's name, address, association number and logo, the logo being a row of the
 * settings table and the rest fields of the application's settings. Loading or clearing a logo
 * changes only the preview and two members, m_logoPath and m_keepStoredLogo; the database is
 * written in OnOK. OnOK handles the logo first, refreshes the main window's copy, and then saves
 * the other fields, staying open if that fails.
 */
#include "shell/CSynagogueDetailsDlg.h"

#include "core/AutoOpenDatabase.h"
#include "ui/CMessageBoxDlg.h"
#include "app/CVelmo2App.h"
#include "core/LanguageDocument.h"
#include "core/PictureBlob.h"
#include "settings/Velmo2Settings.h"
#include "platform/widgets/CButtonST.h"
#include "platform/widgets/FooButton.h"
#include "ui/CStaticBmp.h"
#include "ui/ChooseFileToOpen.h"
#include "ui/FileFilters.h"
#include "shell/CVelmo2Dlg.h"
#include "ui/ListHelpers.h"
#include "shell/SaveSettingsOrTell.h"
#include "ui_CSynagogueDetailsDlg.h"

namespace {

const QString logoQuery = QStringLiteral("SELECT value FROM settings WHERE name='receipt_logo'");

} // namespace

// Without an application object m_settings is null, so each use of it is tested; the logo part
// works from the database alone.
CSynagogueDetailsDlg::CSynagogueDetailsDlg(QWidget* parent, AutoOpenDatabase* database)
    : CSKDialog(DialogTemplates::CSynagogueDetailsDlg, parent), ui_(std::make_unique<Ui::CSynagogueDetailsDlg>()),
      m_database(database), m_settings(AfxGetApp() ? &AfxGetApp()->settings : nullptr)
{
    ui_->setupUi(body());
    onCommand(LoadLogo, &CSynagogueDetailsDlg::OnLoadLogo);
    onCommand(ClearLogo, &CSynagogueDetailsDlg::OnClearLogo);
}

CSynagogueDetailsDlg::~CSynagogueDetailsDlg() = default;

bool CSynagogueDetailsDlg::OnInitDialog()
{
    SetSkin(1);
    const COLORREF background = backgroundColor();
    for (int id : {IDOK, IDCANCEL}) {
        if (auto* button = qobject_cast<CButtonST*>(item(id)))
            button->SetFaceColor(background);
    }
    for (FooButton* button : {ui_->loadLogoButton, ui_->clearLogoButton})
        button->SetFaceColor(background);
    ui_->loadLogoButton->SetBitmapResource(103);
    ui_->clearLogoButton->SetBitmapResource(155);
    // These buttons show a picture, so the translated text is given to them as a name.
    NamePictureButton(ui_->loadLogoButton, Translate(QStringLiteral("MainWindow"), QStringLiteral("LOAD_LOGO")));
    NamePictureButton(ui_->clearLogoButton, Translate(QStringLiteral("MainWindow"), QStringLiteral("CLEAR_LOGO")));

    {
        // The block limits the guard to the time the database is in use.
        AutoOpenDatabase::AutoIncrement guard(m_database);
        if (SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr) {
            if (const std::optional<QImage> logo = LoadImageBlob(db, logoQuery); logo && !logo->isNull())
                ShowLogo(*logo);
        }
    }
    if (m_settings) {
        SetDlgItemText(SynagogueName, m_settings->SynagogueName);
        SetDlgItemText(Address, m_settings->Receipt_Address);
        SetDlgItemText(AssociationNumber, m_settings->Receipt_Assoc);
        CheckDlgButton(PrintLogoReports, m_settings->Print_Logo_Reports);
        CheckDlgButton(PrintLogoLetters, m_settings->Print_Logo_Letters);
    }
    resize(sizeHint()); // the form is laid out, so that it mirrors in right-to-left
    return true;
}

// Fits the picture into 110 by 100 with its proportions kept: 220 by 100 becomes 110 by 50. Only
// the preview is scaled, since OnOK stores the logo from the chosen file.
void CSynagogueDetailsDlg::ShowLogo(const QImage& logo)
{
    const QSize size = FitSizeKeepAspect(logo.width(), logo.height(), 110, 100);
    m_preview = logo.size() == size ? logo : logo.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    ui_->logoPreview->SetBitmap(m_preview);
}

void CSynagogueDetailsDlg::OnLoadLogo()
{
    const QString path = ChooseFileToOpen(this, QString(),
        PictureFileFilters());
    if (path.isEmpty())
        return;
    QImage logo;
    int width = 0;
    int height = 0;
    if (!LoadImageFileAsBitmap(path, logo, width, height)) {
        // Keep what is stored and shown: OK must not delete a logo because
        // another file could not be read.
        TellLogoUnchanged();
        return;
    }
    // Set only after the file has been read as a picture. Clearing m_keepStoredLogo has no effect
    // while a path is set, because OnOK looks at the path first.
    m_logoPath = path;
    m_keepStoredLogo = false;
    ShowLogo(logo);
}

void CSynagogueDetailsDlg::TellLogoUnchanged()
{
    // The English text stands in when the language file has no translation, so the message is
    // never empty.
    const QString text = Translate(QStringLiteral("Global"), QStringLiteral("LOGO_NOT_READ"));
    CMessageBoxDlg(this).Show(
        text.isEmpty() ? QStringLiteral("The picture could not be read; the logo is unchanged.") : text, QString(),
        CMessageBoxDlg::Ok);
}

void CSynagogueDetailsDlg::OnClearLogo()
{
    // Forgets a file chosen earlier as well, or OnOK would store it in spite of the clearing. An
    // empty path with m_keepStoredLogo false is what tells OnOK to delete the row.
    m_logoPath.clear();
    m_keepStoredLogo = false;
    m_preview = QImage();
    ui_->logoPreview->SetBitmap(QImage());
    ui_->logoPreview->update();
}

void CSynagogueDetailsDlg::OnOK()
{
    {
        AutoOpenDatabase::AutoIncrement guard(m_database);
        SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
        // There are three cases: a path replaces the stored logo, no path with m_keepStoredLogo
        // false deletes it, and no path with it true leaves the row alone.
        if (!m_logoPath.isEmpty()) {
            // The file may have gone since it was chosen (a removed disk).
            if (!SaveFileBlob(
                    db, QStringLiteral("REPLACE INTO settings (name, value) VALUES('receipt_logo', ?)"), m_logoPath))
                TellLogoUnchanged();
            // The dialog can stay open when saving the settings fails below. Resetting both
            // members, whether or not the file was stored, keeps a second OK from writing the file
            // again or deleting the logo.
            m_keepStoredLogo = true;
            m_logoPath.clear();
        } else if (!m_keepStoredLogo && SQLite::Database::IsOpen(db)) {
            db->Execute(QStringLiteral("DELETE FROM settings WHERE name='receipt_logo'"));
        }
        if (CVelmo2App* app = AfxGetApp()) {
            if (auto* window = dynamic_cast<CVelmo2Dlg*>(app->mainWindow())) {
                // The old copy is dropped and the logo loaded again after the row has changed,
                // while the guard still holds.
                window->receiptLogo().reset();
                LoadReceiptLogo(db);
            }
        }
    }
    if (m_settings) {
        // A full copy, so that a failed save can put every field back and the running program does
        // not go on with values that were not stored.
        const Velmo2Settings before = *m_settings;
        m_settings->SynagogueName = GetDlgItemText(SynagogueName).trimmed();
        m_settings->Receipt_Address = GetDlgItemText(Address).trimmed();
        m_settings->Receipt_Assoc = GetDlgItemText(AssociationNumber).trimmed();
        m_settings->Print_Logo_Reports = IsDlgButtonChecked(PrintLogoReports);
        m_settings->Print_Logo_Letters = IsDlgButtonChecked(PrintLogoLetters);
        if (!SaveSettingsOrTell(this)) {
            *m_settings = before;
            // Returning without EndDialog leaves the dialog open with the typed text, so the user
            // can try again or cancel.
            return;
        }
    }
    EndDialog(IDOK);
}
