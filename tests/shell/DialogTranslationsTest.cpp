// The Hebrew captions of the forms come from the translation file, which is in
// force while the language is Hebrew and taken away again for English.
#include "AppFixture.h"

#include "shell/CAboutDlg.h"
#include "shell/CBackupsDlg.h"
#include "shell/CPasswordSettingsDlg.h"
#include "shell/CSettingsMainDlg.h"
#include "shell/CSynagogueDetailsDlg.h"
#include "shell/CVelmo2Dlg.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace {

// Both tests follow one path: put a language in force, build four forms from nothing, and compare
// one button caption of each with the exact words expected in that language.
class DialogTranslationsTest : public AppFixture {
protected:
    struct Captions {
        QString main, about, backups, password;
    };
    // Builds the forms anew at each call and reads the captions straight after Create, without
    // running any form modally. The caller therefore has to put the language in force first.
    Captions captionsShown()
    {
        CVelmo2Dlg main;
        // The application points at a local form, so the pointer is cleared below before that form
        // goes out of scope.
        app->setMainWindow(&main);
        CAboutDlg about;
        CBackupsDlg backups;
        CPasswordSettingsDlg password;
        password.settings = &app->settings;
        Captions shown;
        // Only the first entry spells out the tuple type; the list's type is deduced from it, and
        // the other braces convert to it. The last element points into shown, so each pass fills
        // its own field.
        for (auto [dialog, id, text] : {std::tuple<Dialog*, int, QString*> {&main, CVelmo2Dlg::QueueAliot, &shown.main},
                 {&about, CAboutDlg::ShowWelcome, &shown.about}, {&backups, CBackupsDlg::Close, &shown.backups},
                 {&password, IDOK, &shown.password}}) {
            // Each id has to name a button, because the caption is read through QAbstractButton.
            dialog->Create();
            *text = qobject_cast<QAbstractButton*>(dialog->item(id))->text();
        }
        app->setMainWindow(nullptr);
        return shown;
    }
};

TEST_F(DialogTranslationsTest, HebrewCaptionsComeFromTheTranslationFile)
{
    useHebrew();
    const Captions hebrew = captionsShown();
    EXPECT_EQ(hebrew.main, QStringLiteral("תור עליות\nוכיבודים")); // line breaks kept
    EXPECT_EQ(hebrew.about, QStringLiteral("הצגת מסך זה בהפעלת התוכנה"));
    EXPECT_EQ(hebrew.backups, QStringLiteral("סגירה"));
    EXPECT_EQ(hebrew.password, QStringLiteral("אישור"));
}

TEST_F(DialogTranslationsTest, EnglishTakesTheTranslationAwayAgain)
{
    // Hebrew goes in first, so that the English captions prove a translation was removed and not
    // merely that none was ever installed.
    useHebrew();
    LoadLanguageFile(program.file("Languages/English.xml"));
    installDialogTranslations(LanguageDocument::code);
    const Captions english = captionsShown();
    // The doubled ampersand is Qt's escape for a literal one: text() returns both characters,
    // while the button draws "Aliyot & Kibbudim".
    EXPECT_EQ(english.main, QStringLiteral("Aliyot && Kibbudim\nQueue"));
    EXPECT_EQ(english.about, QStringLiteral("Show this screen on program startup"));
    EXPECT_EQ(english.backups, QStringLiteral("Close"));
    EXPECT_EQ(english.password, QStringLiteral("OK"));
}

// What Qt itself shows: the first entry of an edit box's right-click menu in a
// real form, the labels of the colour chooser (each between "|") and the
// file chooser's folder label.
struct QtTexts {
    QString editMenu, colourChooser, fileChooser;
};

QtTexts qtTextsShown()
{
    CSynagogueDetailsDlg details(nullptr, &AfxGetApp()->database);
    details.Create();
    QtTexts shown;
    // The caller owns the menu Qt makes here. Declared after the form, it is destroyed before the
    // edit box it was made for.
    const std::unique_ptr<QMenu> menu(details.findChild<QLineEdit*>()->createStandardContextMenu());
    // For example, "&Undo" followed by a tab and "Ctrl+Z" is cut to "&Undo", which keeps the
    // comparison free of the platform's shortcut.
    shown.editMenu = menu->actions().value(0)->text().section(u'\t', 0, 0); // the shortcut follows a tab
    details.EndDialog(IDCANCEL);
    QColorDialog colours;
    // The labels belong to Qt's own widgets; a chooser drawn by the platform would have none to
    // find.
    colours.setOption(QColorDialog::DontUseNativeDialog);
    shown.colourChooser = QStringLiteral("|");
    // With a bar on both sides of each label, a search for "|&Basic colors|" matches a whole label
    // and not a part of a longer one.
    for (const QLabel* label : colours.findChildren<QLabel*>())
        shown.colourChooser += label->text() + u'|';
    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    // Looked up by the object name Qt gives the label inside its own file chooser, so it depends
    // on the non-native option set above.
    shown.fileChooser = files.findChild<QLabel*>(QStringLiteral("lookInLabel"))->text();
    return shown;
}

TEST_F(DialogTranslationsTest, QtsOwnTextsFollowTheLanguage)
{
    useHebrew();
    // The texts are copied into strings from widgets that are gone on return, so the English round
    // below reads newly built ones.
    const QtTexts hebrew = qtTextsShown();
    EXPECT_EQ(hebrew.editMenu, QStringLiteral("&בטל"));
    EXPECT_TRUE(hebrew.colourChooser.contains(QStringLiteral("|&צבעים בסיסיים|"))) << hebrew.colourChooser.toStdString();
    EXPECT_EQ(hebrew.fileChooser, QStringLiteral("מיקום:"));
    LoadLanguageFile(program.file("Languages/English.xml"));
    installDialogTranslations(LanguageDocument::code);
    const QtTexts english = qtTextsShown();
    EXPECT_EQ(english.editMenu, QStringLiteral("&Undo"));
    EXPECT_TRUE(english.colourChooser.contains(QStringLiteral("|&Basic colors|"))) << english.colourChooser.toStdString();
    EXPECT_EQ(english.fileChooser, QStringLiteral("Look in:"));
}

// One caption of every settings form: the dialog itself, each of its pages
// (found through the dialog, whose children they are) and the synagogue
// details, which the settings open.
struct SettingsCaption {
    bool synagogueDetails;
    // The object name of the widget, as findChild looks it up.
    const char* control;
    QString hebrew, english;
};

// Captions are compared whole, so the blanks around " Database Maintenance " and the doubled
// ampersand of "Save && Close" count.
const SettingsCaption settingsCaptions[] = {
    {false, "saveButton", QStringLiteral("שמירה וסגירה"), QStringLiteral("Save && Close")},
    {false, "adarGroup", QStringLiteral("אזכרות לנפטרי אדר בשנה מעוברת"), QStringLiteral("Memorials of Adar in a leap year")},
    {false, "resetSizesButton", QStringLiteral("איפוס גודל החלונות ורוחב העמודות"),
        QStringLiteral("Reset all windows'/columns' sizes")},
    {false, "maintenanceGroup", QStringLiteral(" תחזוקת מסד הנתונים "), QStringLiteral(" Database Maintenance ")},
    {false, "daylight3Radio", QStringLiteral("שעון קיץ - 3 שעות"), QStringLiteral("Daylight saving clock - 3 hours")},
    {false, "serverLabel", QStringLiteral("שרת SMTP:"), QStringLiteral("SMTP server:")},
    {false, "marginsGroup", QStringLiteral("שולי העמוד (מ\"מ)"), QStringLiteral("Page margins (mm)")},
    {false, "leftMarginLabel", QStringLiteral("שמאל:"), QStringLiteral("Left:")},
    {true, "logoLettersCheck", QStringLiteral("הדפסת סמל במכתבים"), QStringLiteral("Print logo in letters")},
};

// Searches all descendants of the form, which is how a control on a page is reached from the
// dialog. The type decides the getter: text for buttons and labels, title for group boxes.
QString captionOf(const QWidget* form, const char* control)
{
    const auto* widget = form->findChild<QWidget*>(QString::fromLatin1(control));
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title();
    // Reached when the name finds nothing, as the casts of a null pointer give null, and also when
    // the widget is of another kind. The test then fails with, say, "<no control saveButton>"
    // instead of crashing.
    return QStringLiteral("<no control %1>").arg(QString::fromLatin1(control));
}

class SettingsTranslationsTest : public AppFixture {
protected:
    // The pointer to member picks the column of the table to compare with, so one loop serves both
    // languages.
    void expectCaptions(QString SettingsCaption::*language)
    {
        CSettingsMainDlg settings(nullptr, &app->database);
        settings.Create();
        CSynagogueDetailsDlg details(nullptr, &app->database);
        details.Create();
        for (const SettingsCaption& caption : settingsCaptions) {
            // The cast gives both branches a common type, since pointers to two different dialog
            // classes would not combine by themselves.
            const QWidget* form = caption.synagogueDetails ? static_cast<QWidget*>(&details) : &settings;
            EXPECT_EQ(captionOf(form, caption.control), caption.*language) << caption.control;
        }
        details.EndDialog(IDCANCEL);
        settings.EndDialog(IDCANCEL);
    }
};

TEST_F(SettingsTranslationsTest, HebrewCaptionsComeFromTheTranslationFile)
{
    useHebrew();
    expectCaptions(&SettingsCaption::hebrew);
}

TEST_F(SettingsTranslationsTest, EnglishTakesTheTranslationAwayAgain)
{
    // As in the test of the other forms, Hebrew has to be in force before English can be seen to
    // replace it.
    useHebrew();
    LoadLanguageFile(program.file("Languages/English.xml"));
    installDialogTranslations(LanguageDocument::code);
    expectCaptions(&SettingsCaption::english);
}

} // namespace
