// Two offices' files in two languages: "change folder" from the settings
// puts the program on the other file, and the windows then speak that file's
// language, right to left or left to right as it reads, never a mix of the
// two. The program is run as it starts, through its passes: the windows open
// over the first file are closed, and the program opens again on the file
// chosen, in its language, also where the first was named on the command
// line.
#include "AppFixture.h"

#include "ScopedSeam.h"

#include "app/DatabaseSchema.h"
#include "core/SettingsTable.h"
#include "shell/CSettingsMainDlg.h"
#include "shell/CSettingsPageDb.h"
#include "shell/CVelmo2Dlg.h"
#include "ui/BrowseForFolder.h"
#include "ui/CMessageBoxDlg.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace {

struct LanguagePair {
    bool firstHebrew; // the file the program starts on; the other is in the other language
    bool commandLine; // the first file given on the command line, else found by the profile
};

std::string languagePairName(const testing::TestParamInfo<LanguagePair>& info)
{
    return std::string(info.param.firstHebrew ? "FromHebrewToEnglish" : "FromEnglishToHebrew")
        + (info.param.commandLine ? "GivenOnTheCommandLine" : "");
}

class FileLanguageJourney : public AppFixture, public testing::WithParamInterface<LanguagePair> {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // As the program installs them at its start.
        CVelmo2App::LanguageLoaded = [](const QString& code) { installDialogTranslations(code); };
        CVelmo2App::ShowMessageBox = [](QWidget* parent, const QString& text, int style) -> int {
            return CMessageBoxDlg(parent).Show(text, QString(), style);
        };
        app->CloseSession();
        makeDataFile(first.file("Velmora2.dat"), GetParam().firstHebrew);
        makeDataFile(second.file("Velmora2.dat"), !GetParam().firstHebrew);
        ASSERT_TRUE(Profile::WriteMachineString(QStringLiteral("Database Folder"), first.path()));
        Profile::WriteProfileString("LanguageFile", GetParam().firstHebrew ? "Hebrew.xml" : "English.xml");
        Profile::WriteProfileString("LanguageCode", GetParam().firstHebrew ? "he" : "en");
        app->SetMainWindowFactory([] { return std::make_unique<CVelmo2Dlg>(); });
    }
    void TearDown() override
    {
        CVelmo2App::LanguageLoaded = nullptr;
        Profile::DeleteMachineValue(QStringLiteral("Database Folder"));
        AppFixture::TearDown();
    }

    static void makeDataFile(const QString& path, bool hebrew)
    {
        SQLite::Database db;
        ASSERT_EQ(db.Open(path), 0);
        CreateDatabaseTables(&db);
        db.Execute("replace into settings (name, value) values ('dbver', 52)");
        Velmo2Settings stored;
        stored.LanguageFile = hebrew ? "Hebrew.xml" : "English.xml";
        stored.LanguageCode = hebrew ? "he" : "en";
        stored.Backup_Mode = 0;
        ASSERT_TRUE(SaveSerializable("Velmo2Settings", &db, &stored));
    }

    // What a window showed of its language.
    struct Seen {
        bool rightToLeft = false;
        QString caption; // of a button whose words come from the window's form
    };
    static Seen seenOn(CVelmo2Dlg& main)
    {
        return {main.layoutDirection() == Qt::RightToLeft, main.GetDlgItemText(CVelmo2Dlg::Settings)};
    }

    testsupport::ScratchDir first;
    testsupport::ScratchDir second;
};

INSTANTIATE_TEST_SUITE_P(Languages, FileLanguageJourney,
    testing::Values(LanguagePair {false, true}, LanguagePair {true, false}), languagePairName);

} // namespace

TEST_P(FileLanguageJourney, AfterChangeFolderEveryWindowSpeaksTheNewFilesLanguage)
{
    const testsupport::ScopedSeam folderAnswer(
        BrowseForFolderAnswer, [&] { return std::optional<QString>(second.path()); });
    QList<Seen> mains;
    QPointer<CVelmo2Dlg> firstMain;
    QPointer<CSettingsMainDlg> settingsWindow;
    bool settingsEnded = false;
    bool settingsShown = false;
    bool pressed = false;
    bool changed = false; // the press has ended
    QString secondFile; // the file the program opened again on
    QTimer driver;
    driver.setInterval(0);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* main = qobject_cast<CVelmo2Dlg*>(modal); main && main->isVisible() && !main->isEnded()) {
            if (main == firstMain && changed) {
                main->EndDialog(IDOK); // left open over the new file: the office exits
                return;
            }
            mains << seenOn(*main);
            if (mains.size() == 1) {
                firstMain = main;
                QTimer::singleShot(0, main, [main] { main->pressButton(CVelmo2Dlg::Settings); });
            } else {
                secondFile = app->currentDatabasePath();
                main->EndDialog(IDOK); // the office exits
            }
        } else if (auto* settings = qobject_cast<CSettingsMainDlg*>(modal); settings && settings->isVisible()) {
            if (pressed) {
                if (changed)
                    settings->pressButton(IDCANCEL); // left open over the new file
                return;
            }
            pressed = true;
            settingsWindow = settings;
            QTimer::singleShot(0, settings, [&, settings] {
                Dialog::answerNextModal(IDNO); // not moved: the other folder's file is to be used
                settings->databasePage()->pressButton(CSettingsPageDb::ChangeFolder);
                settingsEnded = settings->isEnded();
                settingsShown = settings->isVisible();
                changed = true;
            });
        }
    });
    driver.start();
    app->InitInstance(GetParam().commandLine ? QStringList {first.file("Velmora2.dat")} : QStringList());
    driver.stop();

    EXPECT_TRUE(pressed);
    EXPECT_TRUE(settingsEnded) << "the settings of the first file's language are closed";
    EXPECT_FALSE(settingsShown);
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    ASSERT_EQ(mains.size(), 2) << "the program opened again on the file chosen";
    const bool hebrewNow = !GetParam().firstHebrew;
    EXPECT_EQ(mains[0].rightToLeft, GetParam().firstHebrew);
    EXPECT_EQ(mains[1].rightToLeft, hebrewNow) << "the main window reads as the new file's language does";
    EXPECT_EQ(mains[1].caption, hebrewNow ? QStringLiteral("הגדרות") : QStringLiteral("Settings"));
    EXPECT_EQ(LanguageDocument::code, hebrewNow ? "he" : "en");
    EXPECT_EQ(QDir::cleanPath(secondFile), QDir::cleanPath(second.file("Velmora2.dat")))
        << "on the file chosen, whatever the command line named";
    EXPECT_EQ(QDir::cleanPath(Profile::GetMachineString(QStringLiteral("Database Folder"))), QDir::cleanPath(second.path()));
}
