#include "AppFixture.h"

#include "platform/MemorySecretStore.h"
#include "settings/Velmo2Settings.h"
#include "shell/CPasswordSettingsDlg.h"
#include "shell/CSettingsMainDlg.h"
#include "shell/CSynagogueDetailsDlg.h"
#include "ui/SaveFailureNotice.h"

#include <QFileInfo>

#include <functional>

namespace {

// The dialogs whose OK stores the settings: when the file cannot be written,
// they say so, stay open, and the settings in use stay as they were.
class FailedSavesTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        SecretStore::Install(std::make_unique<MemorySecretStore>());
    }
    void TearDown() override
    {
        SQLite::Database::OpenAllReadOnly = false;
        SecretStore::Install(nullptr);
        AppFixture::TearDown();
    }
    QString storedSettings()
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        std::optional<QString> text;
        app->database.GetDatabase()->QueryScalar("select value from settings where name='Velmo2Settings'", text);
        return text.value_or("<none>");
    }
};

TEST_F(FailedSavesTest, ADialogWhoseSettingsCannotBeStoredSaysSoAndStaysOpen)
{
    const struct {
        const char* name;
        std::function<std::unique_ptr<Dialog>()> open;
    } dialogs[] = {
        {"password",
            [this] {
                auto dialog = std::make_unique<CPasswordSettingsDlg>();
                dialog->settings = &app->settings;
                dialog->Create();
                dialog->SetDlgItemText(CPasswordSettingsDlg::Password, "Secret");
                dialog->SetDlgItemText(CPasswordSettingsDlg::Confirmation, "Secret");
                dialog->SetDlgItemText(CPasswordSettingsDlg::IdleSeconds, "300");
                return std::unique_ptr<Dialog>(std::move(dialog));
            }},
        {"synagogue details",
            [this] {
                auto dialog = std::make_unique<CSynagogueDetailsDlg>(nullptr, &app->database);
                dialog->Create();
                dialog->SetDlgItemText(CSynagogueDetailsDlg::Address, "1 Herzl Street");
                return std::unique_ptr<Dialog>(std::move(dialog));
            }},
        {"settings",
            [this] {
                auto dialog = std::make_unique<CSettingsMainDlg>(nullptr, &app->database);
                dialog->Create();
                return std::unique_ptr<Dialog>(std::move(dialog));
            }},
    };
    ASSERT_TRUE(app->SaveSettings());
    const QString before = storedSettings();
    const Velmo2Settings inUse = app->settings;
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        // Every connection from now on can only read, as for a file the
        // user may not write.
        SQLite::Database::OpenAllReadOnly = true;
        std::unique_ptr<Dialog> dialog = d.open();
        Dialog::answerNextModal(IDOK);
        dialog->pressButton(IDOK);
        EXPECT_FALSE(dialog->isEnded());
        EXPECT_EQ(Dialog::lastShownText(),
            Translate("Settings", "NOTHING_SAVED") + ' ' + Translate("Global", "REFUSED_FILE_READ_ONLY"))
            << "the file takes no write, not a word of room on the disk";
        EXPECT_TRUE(app->settings == inUse);
        EXPECT_FALSE(app->settings.HasIdlePassword()) << "no password that the next start would not ask for";

        SQLite::Database::OpenAllReadOnly = false;
        EXPECT_EQ(storedSettings(), before);
        dialog->pressButton(IDOK);
        EXPECT_TRUE(dialog->isEnded()) << "once the file can be written, OK stores and closes";
        app->settings = inUse;
        ASSERT_TRUE(app->SaveSettings());
    }
}

// A window's save that did not reach the file is told by its cause, as the
// connection met it, while the window holds the file and after it let it
// go: a full disk and a file that takes no write each in their words, and
// only what is not known in the general ones, or in the window's own.
TEST_F(FailedSavesTest, AFailedSaveOfAWindowIsToldByItsCause)
{
    const QString folder = QFileInfo(app->currentDatabasePath()).absolutePath();
    const QString ownWords = Translate("Letters", "LETTER_SAVE_ERROR");
    const struct {
        const char* what;
        std::function<void(SQLite::Database&)> before;
        const char* statement;
        QString said;
    } cases[] = {
        {"a full disk",
            [](SQLite::Database& db) {
                std::optional<QString> pages;
                db.QueryScalar("pragma page_count", pages);
                db.Execute(QStringLiteral("pragma max_page_count = %1").arg(pages.value_or("0")));
            },
            "insert into members (id, fname) values (90, hex(zeroblob(400000)))",
            WriteFailureText("NOTHING_SAVED", WriteFailure::NoRoom, folder)},
        {"a file that takes no write", {}, "insert into members (id, fname) values (91, 'Levi')",
            Translate("Settings", "NOTHING_SAVED") + ' ' + Translate("Global", "REFUSED_FILE_READ_ONLY")},
        {"a refusal of no known cause",
            [](SQLite::Database& db) {
                db.Execute("create temp trigger refused before insert on members begin select raise(abort, 'no'); end");
            },
            "insert into members (id, fname) values (92, 'Levi')", Translate("Global", "DB_ACCESS_ERROR")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SQLite::Database::OpenAllReadOnly = c.before == nullptr;
        {
            AutoOpenDatabase::AutoIncrement guard(&app->database);
            SQLite::Database* db = app->database.GetDatabase();
            ASSERT_TRUE(SQLite::Database::IsOpen(db));
            if (c.before)
                c.before(*db);
            ASSERT_NE(db->Execute(c.statement), 0);
            EXPECT_EQ(SaveFailureText(), c.said);
            const bool known = c.said != Translate("Global", "DB_ACCESS_ERROR");
            EXPECT_EQ(SaveFailureTextOr(ownWords), known ? c.said : ownWords) << "a window with words of its own";
        }
        // A window that tells after its guard let the file go tells the same.
        EXPECT_EQ(app->database.GetDatabase(), nullptr);
        EXPECT_EQ(SaveFailureText(), c.said) << "told after the connection closed";
        SQLite::Database::OpenAllReadOnly = false;
        EXPECT_EQ(scalar("select count(*) from members where id >= 90"), 0) << "nothing was written";
    }
}

} // namespace
