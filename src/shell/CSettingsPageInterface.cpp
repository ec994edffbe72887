/*
 * Offers the installed languages and a few display options, and turns the selection back into
 * settings. FillLanguages builds the list and m_languages together, and each row keeps the index
 * of its record, which loading and saving both use. LoadFromSettings therefore needs OnInitDialog
 * to have run. SaveToSettings updates the settings in memory, and StoreLanguageChoice then copies
 * the language from there to the profile. Resetting the remembered sizes goes straight to the
 * database, apart from that path.
 */
#include "shell/CSettingsPageInterface.h"

#include "core/AutoOpenDatabase.h"
#include "ui/CMessageBoxDlg.h"
#include "app/CVelmo2App.h"
#include "core/FileUtils.h"
#include "settings/Velmo2Settings.h"
#include "platform/widgets/CButtonST.h"
#include "platform/Profile.h"
#include "ui_CSettingsPageInterface.h"

CSettingsPageInterface::CSettingsPageInterface(AutoOpenDatabase* database, Velmo2Settings* settings, QWidget* parent)
    : CSettingsPage(SettingsPageTemplates::Interface, database, settings, parent),
      ui_(std::make_unique<Ui::CSettingsPageInterface>())
{
    ui_->setupUi(body());
    onCommand(ResetSizes, &CSettingsPageInterface::OnResetSizes);
}

CSettingsPageInterface::~CSettingsPageInterface() = default;

bool CSettingsPageInterface::OnInitDialog()
{
    CSettingsPage::OnInitDialog();
    if (auto* button = qobject_cast<CButtonST*>(item(ResetSizes)))
        button->SetFaceColor(m_background);
    FillLanguages();
    return true;
}

// Clears the records and the rows together, because a row's stored index is valid only for the
// m_languages built in the same pass.
void CSettingsPageInterface::FillLanguages()
{
    QList<LanguageInfo> records;
    LoadLanguageList(records);
    m_languages.clear();
    ui_->languageList->clear();
    for (const LanguageInfo& record : records) {
        QString text = record.localizedName;
        // Takes the first text that is not empty: localized name, language, code, then file name.
        // A record with only the code "he" and a file path is shown as "he".
        for (const QString& candidate : {record.language, record.code, GetFileNamePart(record.filePath)}) {
            if (text.isEmpty())
                text = candidate;
        }
        auto* item = new QListWidgetItem(text);
        item->setData(Qt::UserRole, int(m_languages.size()));
        ui_->languageList->addItem(item);
        m_languages.append(record);
    }
}

int CSettingsPageInterface::CurrentLanguage(
    const QList<LanguageInfo>& records, const QString& languageFile, const QString& languageCode)
{
    // The file name is tried on all records before any code is compared. With two records of the
    // same code, the one whose file matches wins even if it comes second.
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (GetFileNamePart(records[i].filePath).compare(languageFile, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (records[i].code.compare(languageCode, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return records.isEmpty() ? -1 : 0;
}

void CSettingsPageInterface::LoadFromSettings()
{
    const Velmo2Settings& s = *m_settings;
    const int current = CurrentLanguage(m_languages, s.LanguageFile, s.LanguageCode);
    // Without records there is no row to select, so TakeInto later leaves the stored language
    // alone. The remaining controls are loaded all the same.
    if (current < 0) {
        CMessageBoxDlg(this).Show(MissingLanguageFilesText(), QString(), CMessageBoxDlg::Ok);
    } else {
        for (int row = 0; row < ui_->languageList->count(); ++row) {
            if (ui_->languageList->item(row)->data(Qt::UserRole).toInt() == current)
                ui_->languageList->setCurrentRow(row);
        }
    }
    CheckDlgButton(HideWomen, s.HideWomenFromLists ? BST_CHECKED : BST_UNCHECKED);
    // The title buttons have consecutive ids from TitleAsItIs, so format 3 is button 1407. A value
    // outside 0 to 4 is shown as format 0.
    const bool known = s.Synagogue_Format >= 0 && s.Synagogue_Format <= 4;
    CheckDlgButton(TitleAsItIs + (known ? s.Synagogue_Format : 0), BST_CHECKED);
}

bool CSettingsPageInterface::SaveToSettings()
{
    // Copied before TakeInto overwrites it. Only the file is compared, so a different code with
    // the same file returns false. When loading fell back to the first language, the result can be
    // true without the user having picked anything.
    const QString oldFile = m_settings->LanguageFile;
    TakeInto(*m_settings);
    return oldFile.compare(m_settings->LanguageFile, Qt::CaseInsensitive) != 0;
}

void CSettingsPageInterface::TakeInto(Velmo2Settings& s)
{
    // The item data indexes m_languages, so the file name and the code come from the same record.
    if (QListWidgetItem* item = ui_->languageList->currentItem()) {
        const LanguageInfo& chosen = m_languages[item->data(Qt::UserRole).toInt()];
        s.LanguageFile = GetFileNamePart(chosen.filePath);
        s.LanguageCode = chosen.code;
    }
    s.HideWomenFromLists = IsDlgButtonChecked(HideWomen);
    for (int format = 0; format <= 4; ++format) {
        if (IsDlgButtonChecked(TitleAsItIs + format))
            s.Synagogue_Format = format;
    }
}

void CSettingsPageInterface::StoreLanguageChoice() const
{
    Profile::WriteProfileString(QStringLiteral("LanguageCode"), m_settings->LanguageCode);
    Profile::WriteProfileString(QStringLiteral("LanguageFile"), m_settings->LanguageFile);
}

void CSettingsPageInterface::OnResetSizes()
{
    // The guard lives to the end of the method and so covers both deletes. They run when the
    // button is pressed, without waiting for SaveToSettings; with no database nothing happens.
    AutoOpenDatabase::AutoIncrement guard(m_database);
    if (SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr) {
        db->Execute(QStringLiteral("DELETE FROM wnd_sizes"));
        db->Execute(QStringLiteral("DELETE FROM col_sizes"));
    }
}
