// The interface page of the settings dialog: the language of the user
// interface, the synagogue-title pattern, hiding women in member lists, and
// forgetting every remembered window and column size.
#pragma once

#include "shell/CSettingsPage.h"

#include "core/LanguageDocument.h"

#include <memory>

namespace Ui {
class CSettingsPageInterface;
}

class CSettingsPageInterface : public CSettingsPage {
    Q_OBJECT
public:
    CSettingsPageInterface(AutoOpenDatabase* database, Velmo2Settings* settings, QWidget* parent = nullptr);
    ~CSettingsPageInterface() override;

    enum Control : int { Languages = 1534, TitleAsItIs = 1404, HideWomen = 1256, ResetSizes = 1322 };

    void LoadFromSettings();
    // True when another language file was chosen: the program restarts in it.
    bool SaveToSettings();
    // What the page holds, written into `s`.
    void TakeInto(Velmo2Settings& s);
    // Writes the language of the settings into the user's profile, where the
    // next start looks first: only once the settings themselves were stored.
    void StoreLanguageChoice() const;
    void OnResetSizes();

    // Which of the records is the language of the settings: by file name, else
    // by code (both without regard to case), else the first; -1 for no records.
    static int CurrentLanguage(
        const QList<LanguageInfo>& records, const QString& languageFile, const QString& languageCode);

protected:
    bool OnInitDialog() override;

private:
    void FillLanguages();

    std::unique_ptr<Ui::CSettingsPageInterface> ui_;
    QList<LanguageInfo> m_languages;
};
