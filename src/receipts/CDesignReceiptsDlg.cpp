/*
 * Fills a dialog from the application settings through three tables pairing control ids with
 * settings members, and writes the controls back through the same tables on OK. Loading or
 * removing a logo merely records a decision in m_logoPath and m_logoKept; storeLogo turns it into
 * a database write. OnOK runs storeLogo first, then saves the settings, and closes when both have
 * succeeded. The top spacing takes another way: a handler connected in OnInitDialog puts it into
 * the settings at every change.
 */
#include "receipts/CDesignReceiptsDlg.h"
#include "receipts/CReceiptDesignerDlg.h"

#include "app/CVelmo2App.h"
#include "app/HelpTopicStack.h"
#include "app/IMainWindow.h"
#include "core/LanguageDocument.h"
#include "core/PictureBlob.h"
#include "core/SQLiteDatabase.h"
#include "platform/widgets/CButtonST.h"
#include "platform/widgets/FooButton.h"
#include "settings/Velmo2Settings.h"
#include "platform/widgets/CColourPicker.h"
#include "ui/CDecimalSpinCtrl.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/CStaticBmp.h"
#include "ui/ChooseFileToOpen.h"
#include "ui/FileFilters.h"
#include "ui/ListHelpers.h"
#include "ui/SaveFailureNotice.h"
#include "ui_CDesignReceiptsDlg.h"

#include <QFileInfo>

namespace {

const QString logoQuery = QStringLiteral("SELECT value FROM settings WHERE name='receipt_logo'");

struct BoolKey {
    int id;
    bool Velmo2Settings::*key;
};
constexpr BoolKey boolKeys[] = {
    {1281, &Velmo2Settings::Receipt_2Copies},
    {1289, &Velmo2Settings::Receipt_NoCaps},
    {1290, &Velmo2Settings::Receipt_NoSynagogueName},
    {1293, &Velmo2Settings::Receipt_NoBASAD},
    {1294, &Velmo2Settings::Receipt_NoBorder},
    {1298, &Velmo2Settings::Receipt_PrintedDateBottom},
    {1291, &Velmo2Settings::Receipt_PreSuf},
    {1292, &Velmo2Settings::Receipt_PrintLogoBothSides},
};

// Ties an edit's control id to the QString it fills and is read back into; trimmed decides whether
// OnOK strips outer spaces before storing.
struct TextKey {
    int id;
    QString Velmo2Settings::*key;
    bool trimmed;
};
// The association label keeps its spaces: typed blank, it still replaces
// the association line.
const TextKey textKeys[] = {
    {1628, &Velmo2Settings::Receipt_TextAfterReceiptDonation, true},
    {1013, &Velmo2Settings::Receipt_TextAfterReceiptNonDonation, true},
    {1011, &Velmo2Settings::Receipt_Address, true},
    {1655, &Velmo2Settings::Receipt_AssocLabel, false},
    {1252, &Velmo2Settings::Receipt_NPO, true},
    {1145, &Velmo2Settings::Receipt_Greeting, true},
    {1627, &Velmo2Settings::Receipt_BottomLineDonation, true},
    {1479, &Velmo2Settings::Receipt_BottomLineNonDonation, true},
    {1384, &Velmo2Settings::Receipt_Signature, true},
};

// A radio group whose buttons have consecutive ids, where button first + i stands for the stored
// value i. With DateFormatFirst 1278 and a count of 3, the ids 1278, 1279 and 1280 store 0, 1 and
// 2. Renumbering the controls must keep each group unbroken.
struct RadioKey {
    int first;
    int count;
    qint32 Velmo2Settings::*key;
};
constexpr RadioKey radioKeys[] = {
    {CDesignReceiptsDlg::NormalDesign, 4, &Velmo2Settings::Receipt_DesignMode},
    {CDesignReceiptsDlg::DateFormatFirst, 3, &Velmo2Settings::Receipt_DateFormat},
    {CDesignReceiptsDlg::CommentLabelFirst, 2, &Velmo2Settings::Receipt_CommentLabel},
};

} // namespace

CDesignReceiptsDlg::CDesignReceiptsDlg(QWidget* parent, SQLite::Database* db)
    : CSKDialog(DialogTemplates::CDesignReceiptsDlg, parent), ui_(std::make_unique<Ui::CDesignReceiptsDlg>()), m_db(db)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    onCommand(LoadLogo, &CDesignReceiptsDlg::OnLoadLogo);
    onCommand(RemoveLogo, &CDesignReceiptsDlg::OnRemoveLogo);
    onCommand(EditDesign, &CDesignReceiptsDlg::OnEditDesign);
}

CDesignReceiptsDlg::~CDesignReceiptsDlg() = default;

void CDesignReceiptsDlg::InitDecimalSpin(CDecimalSpinCtrl* spin, QLineEdit* edit)
{
    if (!spin)
        return;
    spin->SetBuddy(edit);
    spin->precision = 2;
    spin->trimZeros = true;
    spin->SetRange(0.0, 100.0, 0.1);
}

bool CDesignReceiptsDlg::OnInitDialog()
{
    // Pushed before helpTopic is overwritten; the flag tells done() that there is a topic to pop.
    PushHelpTopic();
    m_helpTopicPushed = true;
    AfxGetApp()->helpTopic = QStringLiteral("Design Receipts.htm");
    SetSkin(1);
    const COLORREF background = backgroundColor();
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(background);
    for (FooButton* button : {ui_->loadLogoButton, ui_->removeLogoButton}) {
        button->SetFaceColor(background);
        const QString name = Translate(QStringLiteral("MainWindow"),
            button == ui_->loadLogoButton ? QStringLiteral("LOAD_LOGO") : QStringLiteral("CLEAR_LOGO"));
        button->setToolTip(name);
        button->setAccessibleName(name);
    }
    ui_->loadLogoButton->SetBitmapResource(103);
    ui_->removeLogoButton->SetBitmapResource(155);
    InitDecimalSpin(ui_->topSpacingSpin, ui_->topSpacingEdit);

    // With no image, or a null one, the preview stays as setupUi left it.
    if (const std::optional<QImage> logo = LoadImageBlob(m_db, logoQuery); logo && !logo->isNull())
        showLogo(*logo);
    // Showing the stored logo decides nothing about it, so OK right after opening leaves the
    // database row alone.
    m_logoKept = true;

    const Velmo2Settings& s = AppSettings();
    for (const RadioKey& radio : radioKeys) {
        const int value = s.*radio.key;
        // A stored value outside the group checks its first button: with a count of 3, both -1 and
        // 3 give first + 0. Unless another button is chosen, OK then stores 0 in its place.
        CheckDlgButton(radio.first + (value >= 0 && value < radio.count ? value : 0), BST_CHECKED);
    }
    for (const BoolKey& check : boolKeys)
        CheckDlgButton(check.id, s.*check.key ? BST_CHECKED : BST_UNCHECKED);
    for (const TextKey& text : textKeys)
        SetDlgItemText(text.id, s.*text.key);
    // Taken at every change from here on, also as the value is shown now.
    connect(ui_->topSpacingEdit, &QLineEdit::textChanged, this, &CDesignReceiptsDlg::OnChangeTopSpacing);
    ui_->topSpacingSpin->SetValue(s.Receipt_PageTopSpacing);
    // "Default" is the white the strip receipt is printed on.
    ui_->backColorPicker->SetDefaultColour(RGB(255, 255, 255));
    ui_->backColorPicker->SetPopupTexts(Translate(QStringLiteral("Misc"), QStringLiteral("COLORPICKER_TEXT1")),
        Translate(QStringLiteral("Misc"), QStringLiteral("COLORPICKER_TEXT2")));
    ui_->backColorPicker->SetColour(s.Receipt_BkColor);
    return true;
}

void CDesignReceiptsDlg::showLogo(const QImage& logo)
{
    const QSize size = FitSizeKeepAspect(logo.width(), logo.height(), 110, 100);
    // Scaling touches the preview alone, as storeLogo saves the chosen file by its path. An image
    // that already has the fitted size is shown without resampling.
    ui_->logoPreview->SetBitmap(
        logo.size() == size ? logo : logo.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Reads the number from the spin, not from the edit's text. OnOK does not copy this field, so this
// is where the dialog writes it.
void CDesignReceiptsDlg::OnChangeTopSpacing() { AppSettings().Receipt_PageTopSpacing = ui_->topSpacingSpin->GetValue(); }

void CDesignReceiptsDlg::tell(const char* section, const char* key)
{
    CMessageBoxDlg(this).Show(Translate(QLatin1String(section), QLatin1String(key)), QString(), CMessageBoxDlg::Ok);
}

void CDesignReceiptsDlg::OnLoadLogo()
{
    const QString path = ChooseFileToOpen(this, QString(),
        PictureFileFilters());
    // An empty path means no file was picked, and the earlier logo decision stays in force.
    if (path.isEmpty())
        return;
    QImage logo;
    int width = 0;
    int height = 0;
    if (!LoadImageFileAsBitmap(path, logo, width, height)) {
        // The logo decision made so far stands: OK must not delete a logo
        // because another file could not be read.
        tell("Global", "LOGO_NOT_READ");
        return;
    }
    // Just the path is remembered; the file is read again when OK stores it, and may have changed
    // or gone by then.
    m_logoPath = path;
    m_logoKept = false;
    showLogo(logo);
}

void CDesignReceiptsDlg::OnRemoveLogo()
{
    // Clearing the path also drops a file chosen earlier in this run; otherwise storeLogo would
    // store that file instead of deleting the row.
    m_logoPath.clear();
    m_logoKept = false;
    ui_->logoPreview->SetBitmap(QImage());
    ui_->logoPreview->update();
}

// The designer loads and saves its own layout, so its result is not looked at and nothing here
// needs refreshing.
void CDesignReceiptsDlg::OnEditDesign() { CReceiptDesignerDlg(this, m_db).DoModal(); }

void CDesignReceiptsDlg::done(int result)
{
    // Pops once for the push in OnInitDialog, and not at all if that never ran.
    if (m_helpTopicPushed) {
        PopHelpTopic();
        m_helpTopicPushed = false;
    }
    CSKDialog::done(result);
}

// The logo decision into the database; false (told) when it did not take.
bool CDesignReceiptsDlg::storeLogo()
{
    // A set path is tested first and means replace. Without one, m_logoKept tells removal from no
    // change, and no change writes nothing and counts as success.
    if (!m_logoPath.isEmpty()) {
        if (!SaveFileBlob(
                m_db, QStringLiteral("REPLACE INTO settings (name, value) VALUES('receipt_logo', ?)"), m_logoPath)) {
            // The file may have gone since it was chosen (a removed disk).
            if (QFileInfo(m_logoPath).isReadable())
                tellNotSaved();
            else
                tell("Global", "LOGO_NOT_READ");
            return false;
        }
        // Back to the kept state, so that a second OK after a refused settings save does not write
        // the same file again.
        m_logoKept = true;
        m_logoPath.clear();
    } else if (!m_logoKept) {
        // A missing database counts as a failure, like any result but 0. Removing when no logo is
        // stored succeeds, since a DELETE that matches no row is no error in SQLite.
        if (!m_db || m_db->Execute(QStringLiteral("DELETE FROM settings WHERE name='receipt_logo'")) != 0) {
            tellNotSaved();
            return false;
        }
        m_logoKept = true;
    }
    return true;
}

// A file that takes no change has told why at the refused write: the disk
// is not blamed after it.
void CDesignReceiptsDlg::tellNotSaved()
{
    if (const QString failure = SaveFailureText("SAVE_FAILED"); !failure.isEmpty())
        CMessageBoxDlg(this).Show(failure, QString(), CMessageBoxDlg::Ok);
}

void CDesignReceiptsDlg::OnOK()
{
    // OK means stored: a window that closed on a refused write would leave
    // the office believing its receipts look as chosen.
    if (!storeLogo())
        return;
    // The main window's logo is reset and loaded again after storeLogo, so the read meets the new
    // row. It happens before the settings are saved because the logo is already stored, whatever
    // becomes of them.
    if (IMainWindow* window = AfxGetApp()->mainWindow()) {
        window->receiptLogo().reset();
        LoadReceiptLogo(m_db);
    }
    Velmo2Settings& s = AppSettings();
    // A full copy, taken before the first control is read, lets a refused save put back the fields
    // written below. The typed top spacing is already in the settings and so is part of the copy.
    const Velmo2Settings before = s;
    // A group with no checked button leaves its setting as it was.
    for (const RadioKey& radio : radioKeys)
        for (int i = 0; i < radio.count; ++i)
            if (IsDlgButtonChecked(radio.first + i) == BST_CHECKED)
                s.*radio.key = i;
    for (const BoolKey& check : boolKeys)
        s.*check.key = IsDlgButtonChecked(check.id) == BST_CHECKED;
    for (const TextKey& text : textKeys) {
        const QString typed = GetDlgItemText(text.id);
        s.*text.key = text.trimmed ? typed.trimmed() : typed;
    }
    s.Receipt_BkColor = ui_->backColorPicker->GetColour();
    // In the file when the window closes, not only once the bookkeeping
    // window does: a program ended before that would lose them.
    if (!AfxGetApp()->SaveSettings()) {
        // Takes back the settings in memory but not the logo, which stays stored. The window stays
        // open with the controls as the user set them, ready for another OK.
        s = before;
        CMessageBoxDlg(this).Show(SettingsNotSavedText(), QString(), CMessageBoxDlg::Ok);
        return;
    }
    EndDialog(IDOK);
}
