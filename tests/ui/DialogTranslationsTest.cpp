// The Hebrew captions of the forms come from the translation file, which is in
// force while the language is Hebrew and taken away again for English.
#include "AppFixture.h"

#include "ui/CAboutDlg.h"
#include "ui/CBackupsDlg.h"
#include "ui/CPasswordSettingsDlg.h"
#include "ui/CVelmo2Dlg.h"

#include <QAbstractButton>

namespace {

// Lets both tests read captions the same way: a test puts a language in force first, then calls
// captionsShown(), which builds the dialogs afresh and takes the text of one button from each of
// the four.
class DialogTranslationsTest : public AppFixture {
protected:
    struct Captions {
        QString main, about, backups, password;
    };
    Captions captionsShown()
    {
        CVelmo2Dlg main;
        app->setMainWindow(&main);
        CAboutDlg about;
        CBackupsDlg backups;
        CPasswordSettingsDlg password;
        password.settings = &app->settings;
        Captions shown;
        // Ties a dialog to the id of one of its buttons and to the field that takes the caption.
        // The text is read after Create(), and the id must name a button, since the cast gives
        // null for another kind of widget.
        for (auto [dialog, id, text] : { std::tuple<Dialog*, int, QString*>{ &main, CVelmo2Dlg::QueueAliot, &shown.main },
                                         { &about, CAboutDlg::ShowWelcome, &shown.about },
                                         { &backups, CBackupsDlg::Close, &shown.backups },
                                         { &password, IDOK, &shown.password } }) {
            dialog->Create();
            *text = qobject_cast<QAbstractButton*>(dialog->item(id))->text();
        }
        // main is a local, so the application's pointer to it is cleared before it goes out of
        // scope.
        app->setMainWindow(nullptr);
        return shown;
    }
};

TEST_F(DialogTranslationsTest, HebrewCaptionsComeFromTheTranslationFile)
{
    useHebrew();
    const Captions hebrew = captionsShown();
    EXPECT_EQ(hebrew.main, QStringLiteral("תור עליות\nוכיבודים")); // line breaks kept
    EXPECT_EQ(hebrew.about, QStringLiteral("הצג מסך זה בעת הפעלת התוכנה"));
    EXPECT_EQ(hebrew.backups, QStringLiteral("סגירה"));
    EXPECT_EQ(hebrew.password, QStringLiteral("אישור"));
}

TEST_F(DialogTranslationsTest, EnglishTakesTheTranslationAwayAgain)
{
    // Hebrew goes in first so that there is a translation to take away. The installer comes after
    // the load, so it is given the language code as it stands then.
    useHebrew();
    LoadLanguageFile(program.file("Languages/English.xml"));
    installDialogTranslations(LanguageDocument::code);
    const Captions english = captionsShown();
    EXPECT_EQ(english.main, QStringLiteral("Aliot and Kibbudim\nQueue"));
    EXPECT_EQ(english.about, QStringLiteral("Show this screen on program startup"));
    EXPECT_EQ(english.backups, QStringLiteral("Close"));
    EXPECT_EQ(english.password, QStringLiteral("OK"));
}

} // namespace
