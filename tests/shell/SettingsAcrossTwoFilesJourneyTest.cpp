// Two offices' files in one language, and the settings window turned from
// one to the other while changes typed for the first, a new interface
// language among them, wait on its pages. Whatever the road (another folder,
// or another file opened for this run) and whatever is answered on the way,
// each file ends holding its own settings: what was typed for the first goes
// into the first, and the second keeps its own, also after the window was
// turned back. The program is run as it starts, through its passes.
#include "AppFixture.h"

#include "BoxesAsMet.h"
#include "ScopedSeam.h"

#include "app/DatabaseSchema.h"
#include "core/SettingsTable.h"
#include "platform/MemorySecretStore.h"
#include "shell/CSettingsMainDlg.h"
#include "shell/CSettingsPageDb.h"
#include "shell/CSettingsPageEmail.h"
#include "shell/CSettingsPageGeneral.h"
#include "shell/CSettingsPageInterface.h"
#include "shell/CSettingsPageVek.h"
#include "shell/CVelmo2Dlg.h"
#include "ui/BrowseForFolder.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/ChooseFileToOpen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

struct SwitchRoad {
    bool hebrew; // both files' language, which the first file is changed away from
    bool openExternal; // "Open external database..."; else "Change the folder..." answered No
};

std::string switchRoadName(const testing::TestParamInfo<SwitchRoad>& info)
{
    return std::string(info.param.hebrew ? "Hebrew" : "English")
        + (info.param.openExternal ? "OpenExternalDatabase" : "ChangeTheFolder");
}

// The settings the journey types or finds, as a file holds them.
struct SettingsOfAFile {
    QString giftAmount;
    QString giftComment;
    QString languageFile;
    QString emailAddress;
    QString emailServer;
    int readingMode = 0;
    bool operator==(const SettingsOfAFile&) const = default;
};

void PrintTo(const SettingsOfAFile& s, std::ostream* out)
{
    *out << "{" << s.giftAmount.toStdString() << ", " << s.giftComment.toStdString() << ", "
         << s.languageFile.toStdString() << ", " << s.emailAddress.toStdString() << ", " << s.emailServer.toStdString()
         << ", mode " << s.readingMode << "}";
}

class SettingsAcrossTwoFilesJourney : public AppFixture, public testing::WithParamInterface<SwitchRoad> {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        SecretStore::Install(std::make_unique<MemorySecretStore>());
        CVelmo2App::LanguageLoaded = [](const QString& code) { installDialogTranslations(code); };
        CVelmo2App::ShowMessageBox = [](QWidget* parent, const QString& text, int style) -> int {
            return CMessageBoxDlg(parent).Show(text, QString(), style);
        };
        app->CloseSession();
        firstFile = first.file("Velmora2.dat");
        secondFile = second.file("Velmora2.dat");
        firstsOwn = {"18.00", "First office's gift", language(), "office@first.example", "smtp.first.example", 0};
        secondsOwn = {"50.00", "Second office's gift", language(), "office@second.example", "smtp.second.example", 1};
        makeDataFile(firstFile, firstsOwn);
        makeDataFile(secondFile, secondsOwn);
        ASSERT_TRUE(Profile::WriteMachineString(QStringLiteral("Database Folder"), first.path()));
        Profile::WriteProfileString("LanguageFile", language());
        Profile::WriteProfileString("LanguageCode", GetParam().hebrew ? "he" : "en");
        app->SetMainWindowFactory([this] {
            ++passes;
            return std::make_unique<CVelmo2Dlg>();
        });
    }
    void TearDown() override
    {
        CVelmo2App::LanguageLoaded = nullptr;
        SecretStore::Install(nullptr);
        Profile::DeleteMachineValue(QStringLiteral("Database Folder"));
        AppFixture::TearDown();
    }

    QString language() const { return GetParam().hebrew ? "Hebrew.xml" : "English.xml"; }
    QString otherLanguage() const { return GetParam().hebrew ? "English.xml" : "Hebrew.xml"; }

    void makeDataFile(const QString& path, const SettingsOfAFile& own)
    {
        SQLite::Database db;
        ASSERT_EQ(db.Open(path), 0);
        CreateDatabaseTables(&db);
        db.Execute("replace into settings (name, value) values ('dbver', 52)");
        Velmo2Settings stored;
        stored.LanguageFile = own.languageFile;
        stored.LanguageCode = own.languageFile == "Hebrew.xml" ? "he" : "en";
        stored.Backup_Mode = 0;
        stored.Gift_Amount = Money::fromText(own.giftAmount);
        stored.Gift_Comment = own.giftComment;
        stored.EmailAccAddress = own.emailAddress;
        stored.EmailAccSmtp = own.emailServer;
        stored.Vek_Parsha_Mode = own.readingMode;
        ASSERT_TRUE(SaveSerializable("Velmo2Settings", &db, &stored));
    }
    static SettingsOfAFile storedIn(const QString& path)
    {
        SQLite::Database db;
        Velmo2Settings stored;
        if (db.Open(path, SQLite::Database::OpenMode::ReadOnly) == 0)
            LoadSerializable("Velmo2Settings", &db, &stored);
        return {stored.Gift_Amount.toString(), stored.Gift_Comment, stored.LanguageFile, stored.EmailAccAddress,
            stored.EmailAccSmtp, stored.Vek_Parsha_Mode};
    }
    // What the window's pages show, read as the user reads them.
    static SettingsOfAFile shownOn(CSettingsMainDlg& window)
    {
        SettingsOfAFile shown;
        shown.giftAmount = window.generalPage()->GetDlgItemText(CSettingsPageGeneral::GiftAmount);
        shown.giftComment = window.generalPage()->GetDlgItemText(CSettingsPageGeneral::GiftComment);
        if (auto* list = qobject_cast<QListWidget*>(window.interfacePage()->item(CSettingsPageInterface::Languages));
            list && list->currentItem())
            shown.languageFile = list->currentItem()->text();
        shown.emailAddress = window.emailPage()->GetDlgItemText(CSettingsPageEmail::Address);
        shown.emailServer = window.emailPage()->GetDlgItemText(CSettingsPageEmail::Server);
        for (int mode = 0; mode <= 2; ++mode)
            if (window.vekPage()->IsDlgButtonChecked(CSettingsPageVek::Combined + mode))
                shown.readingMode = mode;
        return shown;
    }
    // The same settings as the pages show them: a language by its own name.
    static SettingsOfAFile asShown(SettingsOfAFile s)
    {
        s.languageFile = s.languageFile == "Hebrew.xml" ? QStringLiteral("עברית") : QStringLiteral("English");
        return s;
    }

    // Types the values on their pages as a user does: into the fields, a
    // click on the language and on the reading mode.
    static void typeOn(CSettingsMainDlg& window, const SettingsOfAFile& typed)
    {
        typeInto(*window.generalPage(), CSettingsPageGeneral::GiftAmount, typed.giftAmount);
        typeInto(*window.generalPage(), CSettingsPageGeneral::GiftComment, typed.giftComment);
        auto* list = qobject_cast<QListWidget*>(window.interfacePage()->item(CSettingsPageInterface::Languages));
        ASSERT_NE(list, nullptr);
        const QString languageName = asShown(typed).languageFile;
        const QList<QListWidgetItem*> named = list->findItems(languageName, Qt::MatchExactly);
        ASSERT_EQ(named.size(), 1) << languageName.toStdString();
        list->setCurrentItem(named.first());
        typeInto(*window.emailPage(), CSettingsPageEmail::Address, typed.emailAddress);
        typeInto(*window.emailPage(), CSettingsPageEmail::Server, typed.emailServer);
        auto* mode
            = qobject_cast<QAbstractButton*>(window.vekPage()->item(CSettingsPageVek::Combined + typed.readingMode));
        ASSERT_NE(mode, nullptr);
        mode->click();
    }
    static void typeInto(Dialog& page, int id, const QString& text)
    {
        auto* edit = qobject_cast<QLineEdit*>(page.item(id));
        ASSERT_NE(edit, nullptr) << id;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        emit edit->editingFinished();
    }

    // Presses the database page's button of the road towards the folder or
    // file, and answers its boxes as they come: a folder's file is used as
    // it is (No to the move), and the question about the other pages'
    // changes gets Enter, its focused answer. The boxes met.
    QList<MetBox> switchTo(CSettingsMainDlg& window, const QString& folder, const QString& file)
    {
        const testsupport::ScopedSeam folderAnswer(
            BrowseForFolderAnswer, [folder] { return std::optional<QString>(folder); });
        const testsupport::ScopedSeam fileAnswer(ChooseFileToOpenAnswer, [file] { return file; });
        const QString otherPages = Translate("Settings", "OTHER_PAGES_NOT_SAVED");
        boxesAnsweredInStep = true;
        const auto answered = qScopeGuard([this] { boxesAnsweredInStep = false; });
        return meetBoxes(
            [&] {
                window.databasePage()->pressButton(
                    GetParam().openExternal ? CSettingsPageDb::OpenExternal : CSettingsPageDb::ChangeFolder);
            },
            [&](const MetBox& box) { return box.text == otherPages ? pressEnter : 1; }); // not moved: No
    }

    // The program's passes, as it runs them from its start; each step is
    // done in the window it is for as that window comes up, in order. Once
    // the steps are done the office exits.
    struct Step {
        bool inSettings; // else in the main window
        std::function<void(Dialog&)> act;
    };
    void runProgram(const QList<Step>& steps)
    {
        int next = 0;
        QList<QPointer<Dialog>> busy; // a step runs in them, or they were closed
        QTimer driver;
        driver.setInterval(0);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto* window = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!window || !window->isVisible() || window->isEnded() || busy.contains(window))
                return;
            if (auto* box = qobject_cast<CMessageBoxDlg*>(window)) {
                if (boxesAnsweredInStep)
                    return;
                unexpected << box->text();
                busy << window;
                window->EndDialog(IDCANCEL);
                return;
            }
            const bool settings = qobject_cast<CSettingsMainDlg*>(window) != nullptr;
            busy << window;
            if (next >= steps.size() || steps[next].inSettings != settings) {
                window->EndDialog(settings ? IDCANCEL : IDOK); // not where the journey goes: closed
                return;
            }
            const Step step = steps[next++];
            QTimer::singleShot(0, window, [&busy, window, step] {
                step.act(*window);
                if (!window->isEnded())
                    busy.removeAll(window); // the next step may be in it again
            });
        });
        driver.start();
        app->InitInstance({});
        driver.stop();
        EXPECT_EQ(next, steps.size()) << "every step was reached";
    }
    static Step inMain(const std::function<void(CVelmo2Dlg&)>& act)
    {
        return {false, [act](Dialog& window) { act(static_cast<CVelmo2Dlg&>(window)); }};
    }
    static Step inSettings(const std::function<void(CSettingsMainDlg&)>& act)
    {
        return {true, [act](Dialog& window) { act(static_cast<CSettingsMainDlg&>(window)); }};
    }
    static Step openSettings()
    {
        return inMain([](CVelmo2Dlg& main) { main.pressButton(CVelmo2Dlg::Settings); });
    }
    static void saveAndClose(CSettingsMainDlg& window)
    {
        window.pressButton(IDOK);
        EXPECT_TRUE(window.isEnded()) << "saved and closed";
    }

    testsupport::ScratchDir first;
    testsupport::ScratchDir second;
    QString firstFile;
    QString secondFile;
    int passes = 0;
    QStringList unexpected; // boxes the journey did not look for
    bool boxesAnsweredInStep = false;
    SettingsOfAFile firstsOwn;
    SettingsOfAFile secondsOwn;
};

INSTANTIATE_TEST_SUITE_P(Roads, SettingsAcrossTwoFilesJourney,
    testing::Values(
        SwitchRoad {true, false}, SwitchRoad {true, true}, SwitchRoad {false, false}, SwitchRoad {false, true}),
    switchRoadName);

} // namespace

// Changes typed for the first file, another language among them, saved into
// it by the question's Yes as the window turns to the second file: the
// window then shows the second file's own settings (the program opens again
// in that file's language), Save & Close leaves them as they were, and
// turning back to the first shows what was typed for it.
TEST_P(SettingsAcrossTwoFilesJourney, EachFileHoldsOnlyWhatWasTypedForItAfterSaveAndClose)
{
    const SettingsOfAFile typed {
        "36.00", "Typed for the first office", otherLanguage(), "typed@first.example", "smtp.typed.example", 2};
    SettingsOfAFile firstsShownAtStart;
    SettingsOfAFile shownAfterTheSwitch; // when the window stayed open over the second file
    bool windowClosedAtTheSwitch = false;
    SettingsOfAFile secondsShown;
    SettingsOfAFile firstsShownAgain;
    QList<int> passOfStep;
    const auto notePass = [&] { passOfStep << passes; };
    // In the language the program loaded for the file.
    const auto asked = [] { return Translate("Settings", "OTHER_PAGES_NOT_SAVED"); };
    runProgram({
        openSettings(),
        inSettings([&](CSettingsMainDlg& window) {
            notePass();
            firstsShownAtStart = shownOn(window);
            typeOn(window, typed);
            const QList<MetBox> met = switchTo(window, second.path(), secondFile);
            ASSERT_FALSE(met.isEmpty());
            EXPECT_EQ(met.last().text, asked()) << "asked last, once the change is sure";
            EXPECT_EQ(met.last().focused, 0) << "Yes, the focused answer, saves them into the file in use";
            windowClosedAtTheSwitch = window.isEnded();
            if (!windowClosedAtTheSwitch) {
                shownAfterTheSwitch = shownOn(window);
                saveAndClose(window);
            }
        }),
        openSettings(),
        inSettings([&](CSettingsMainDlg& window) {
            notePass();
            secondsShown = shownOn(window);
            saveAndClose(window);
        }),
        openSettings(),
        inSettings([&](CSettingsMainDlg& window) {
            notePass();
            for (const MetBox& box : switchTo(window, first.path(), firstFile))
                EXPECT_NE(box.text, asked()) << "nothing typed: nothing asked";
            if (!window.isEnded())
                saveAndClose(window);
        }),
        openSettings(),
        inSettings([&](CSettingsMainDlg& window) {
            notePass();
            firstsShownAgain = shownOn(window);
            saveAndClose(window);
        }),
    });

    EXPECT_EQ(firstsShownAtStart, asShown(firstsOwn));
    if (!windowClosedAtTheSwitch)
        EXPECT_EQ(shownAfterTheSwitch, asShown(secondsOwn)) << "left open, it shows the second file's own";
    EXPECT_EQ(secondsShown, asShown(secondsOwn)) << "the second file's own settings";
    EXPECT_EQ(firstsShownAgain, asShown(typed)) << "back on the first file, what was typed for it";
    EXPECT_EQ(storedIn(secondFile), secondsOwn) << "the second file holds its own settings";
    EXPECT_EQ(storedIn(firstFile), typed) << "the first file holds what was typed for it";
    EXPECT_EQ(passOfStep.size(), 4);
    if (passOfStep.size() == 4)
        EXPECT_LT(passOfStep[2], passOfStep[3]) << "the first file's language opened the program anew";
    EXPECT_EQ(LanguageDocument::code, GetParam().hebrew ? "en" : "he") << "the first file's language at the end";
    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(" | ").toStdString();
}
