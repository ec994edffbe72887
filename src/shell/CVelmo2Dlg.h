// The main window: a launcher of the program's working windows around the
// synagogue's picture and title. It also asks for the program password at
// start-up and after a time without input, confirms Exit with a second press,
// shows the welcome box, makes the automatic backup and reminds of member fees
// that are due for charging.
#pragma once

#include "app/DatabaseBackup.h"
#include "calendar/VekLocation.h"
#include "app/IMainWindow.h"
#include "ui/CSKDialog.h"

#include <QImage>
#include <QPointer>
#include <QStyle>

#include <initializer_list>
#include <memory>
#include <optional>

namespace Ui {
class CVelmo2Dlg;
}
class QAbstractButton;
class QLabel;
class QProgressBar;
class BackgroundBackup;
class CBalloonHelp;

class CVelmo2Dlg : public CSKDialog, public IMainWindow {
    Q_OBJECT
public:
    CVelmo2Dlg();
    ~CVelmo2Dlg() override;

    // Command ids of the window's buttons.
    enum Command : int {
        QueueAliot = 1301,
        ManageQueues = 1216,
        MemberPreferences = 1222,
        Diary = 1091,
        HebrewCalendar = 1201,
        Members = 1075,
        SeatsMapping = 1338,
        MembersIndex = 1225,
        Presentation = 1474,
        BookKeeping = 1043,
        BankAccounts = 1033,
        PrintSettings = 1403,
        Backups = 1032,
        Settings = 1342,
        About = 1000,
        Exit = 1113,
        Website = 1462,
        Help = 57670,
        PasswordSettings = 57671,
    };
    enum Timer : UINT { ExitTimer = 1, WelcomeTimer = 2, IdleTimer = 3 };
    enum Control : int { MainPicture = 1192, SynagogueTitle = 1385, Version = 1457 };
    static constexpr int AboutSystemCommand = 16;

    // IMainWindow
    QWidget* widget() override { return this; }
    int DoModal() override { return CSKDialog::DoModal(); }
    int& idleCounter() override { return idleCounter_; }
    bool restartRequested() const override { return restartRequested_; }
    void UpdateTitle(const QString& databasePath) override;
    void ShowDatabaseOpenError(const QString& text) override;

    void AskPassword();
    void LoadVekLocations();
    void ConfirmExit();
    void RemindFeeCharges();
    void RequestRestart() { restartRequested_ = true; }
    // A data file opened since this window was built (another folder's, a
    // file looked for, another file's backup restored) speaks another
    // language, or a restart was asked for and this window is still open:
    // every window over this one is closed, and the program opens again on
    // that file, in its language, rather than mix the two. True when it does
    // (or this window has ended for a restart already).
    bool FollowFileLanguage();
    // The synagogue's name heads the window and its title bar (after a
    // change of the details or a restore).
    void ShowSynagogueTitle();

    // Shared with other windows through the application's main window.
    QList<VekLocation> locations;
    std::optional<QImage>& receiptLogo() override { return receiptLogo_; }

    QString shownDatabasePath;
    bool exitArmed() const { return exitArmed_; }
    bool firstPrompt() const { return firstPrompt_; }
    // The balloon tip shown now (exit confirmation, reminder, errors), or null.
    QWidget* balloon() const { return balloon_; }

    // Shows a balloon tip at the top corner of a control (or the window); it
    // closes by itself after the timeout and tells this window when it goes.
    // icon is an IDI_ id, options the balloon's option bits.
    void ShowBalloon(
        QWidget* parent, const QString& title, const QString& text, int icon, unsigned options, int timeoutMs);
    // Close button, close on click and a fixed orientation.
    static constexpr unsigned BackupBalloonOptions = 0x801 | 0x200000;

    // The main picture when no artwork is installed.
    static QImage DefaultMainPicture();

    // The file the profile names was not taken up at the start: looked for
    // again, and asked about as at the start while it is still not to be
    // had; true when it is in use now and the window asked for may open.
    bool TakeUpMissingFile();
    // Asked from a window over this one: the file is looked for again once
    // that window has closed, as its pages hold no file's settings.
    void LookAgainOnceClosed() { lookAgainOnceClosed_ = true; }

protected:
    bool OnInitDialog() override;
    void OnOK() override { } // Enter never closes the main window
    void OnCancel() override; // the close box does
    void OnTimer(UINT id) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The window's menu on its caption band: the About item.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::optional<QImage> receiptLogo_;
    bool lookAgainOnceClosed_ = false;
    void lookAgainIfAsked();
    void bindCommands();
    void runCommand(int id, const QString& helpTopic, bool saveSettings, const std::function<void()>& open);
    // What a data file's first showing in the window asks and starts: its
    // password, idle lock, locations, automatic backup and reminders.
    void beginOnFile();
    void showAbout();
    void openSettings();
    void openPasswordSettings();
    void openBackups();
    void automaticBackup();
    void buildBackupProgress();
    void showBackupProgress(int done, int total);
    void automaticBackupEnded(
        const QString& databasePath, const QString& day, const QString& backup, BackupFailure failure);
    void disableWindowsNotBuilt();
    void installSystemMenu();
    void showPendingBalloons();
    // What the title adds for a file that takes no change; empty otherwise.
    static QString readOnlyMark();
    // A modal box of the program stands in front of this window.
    bool isCoveredByBox() const;

    std::unique_ptr<Ui::CVelmo2Dlg> ui_;
    int idleCounter_ = -1;
    bool firstPrompt_ = true;
    bool restartRequested_ = false;
    QString builtLanguage_; // the language code the window was built in
    bool exitArmed_ = false;
    QPointer<QWidget> balloon_;
    // Balloons of the start-up (a failed backup, the fee reminder) wait until
    // the window has its place on the screen.
    QList<QPointer<CBalloonHelp>> pendingBalloons_;
    // The automatic backup, made beside the window, and how far it has come.
    std::unique_ptr<BackgroundBackup> backup_;
    QWidget* backupProgress_ = nullptr;
    QProgressBar* backupBar_ = nullptr;
};

// Shows the label's text as a link that opens the address in the browser.
void ShowAsLink(QLabel* label, const QString& url);
// The product's web address as a link in the label; the label, and the
// captions that speak of it, hidden while the product has none.
void ShowProductWebsite(QLabel* label, std::initializer_list<QWidget*> captions = {});
// The help and padlock pictures of the main window's small buttons.
QPixmap HelpPicture(int size);
QPixmap PadlockPicture(int size);
// The settings button's gear.
QImage GearPicture(int size);
// Gives a button that shows only a picture its name, as a tooltip and for
// screen readers.
void NamePictureButton(QAbstractButton* button, const QString& name);
