#include "shell/CVelmo2Dlg.h"
#include "shell/MissingDataFile.h"

#include "aliyot/CManageQueuesDlg.h"
#include "aliyot/CQueueAliotDlg.h"
#include "bookkeeping/CBankAccountsDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "calendar/VekLocationRows.h"
#include "calendar_window/CVEKDlg.h"
#include "display/CPresentorEditDlg.h"
#include "members/CMemberPreferencesDlg.h"
#include "members/CMembersDlg.h"
#include "members/CMembersIndexDlg.h"
#include "ui/CInputBoxDlg.h"
#include "app/CVelmo2App.h"
#include "core/DirectionalIsolate.h"
#include "core/LanguageDocument.h"
#include "app/ProductTitle.h"
#include "core/SQLiteDatabase.h"
#include "settings/Velmo2Settings.h"
#include "platform/widgets/CBalloonHelp.h"
#include "platform/widgets/CButtonST.h"
#include "platform/Profile.h"
#include "schedule/CDiaryDlg.h"
#include "seating/CSeatsMappingDlg.h"
#include "shell/Backups.h"
#include "shell/CAboutDlg.h"
#include "shell/CBackupsDlg.h"
#include "ui/CFontStatic.h"
#include "shell/GetVersionString.h"
#include "shell/CPasswordSettingsDlg.h"
#include "shell/CSettingsMainDlg.h"
#include "shell/CSynagogueDetailsDlg.h"
#include "ui/DialogTemplates.h"
#include "shell/FeeReminder.h"
#include "shell/FileChangeRefusal.h"
#include "shell/ProgramLock.h"
#include "ui/ListHelpers.h"
#include "ui_CVelmo2Dlg.h"

#include <array>
#include <utility>
#include <QApplication>
#include <QDesktopServices>
#include <QToolButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace {

CVelmo2App* app() { return AfxGetApp(); }

} // namespace

CVelmo2Dlg::CVelmo2Dlg()
    : CSKDialog(DialogTemplates::CVelmo2Dlg, nullptr), ui_(std::make_unique<Ui::CVelmo2Dlg>()),
      backup_(std::make_unique<BackgroundBackup>())
{
    ui_->setupUi(body());
    builtLanguage_ = LanguageDocument::code;
    buildBackupProgress();
    bindCommands();
    onMessage(CBalloonHelp::destroyedMessage(), [this](WPARAM, LPARAM) -> LRESULT {
        exitArmed_ = false;
        return 0;
    });
}

CVelmo2Dlg::~CVelmo2Dlg()
{
    if (balloon_)
        balloon_->deleteLater();
}

namespace {

// The buttons whose windows are not built yet, one a line: each stays
// disabled, with a tooltip saying so, until its line leaves this list and
// its command is bound below.
constexpr std::array<int, 0> notBuiltYet {};

} // namespace

void CVelmo2Dlg::disableWindowsNotBuilt()
{
    for (int id : notBuiltYet) {
        EnableDlgItem(id, false);
        item(id)->setToolTip(Translate(QStringLiteral("MainWindow"), QStringLiteral("NOT_BUILT_YET")));
    }
}

void CVelmo2Dlg::bindCommands()
{
    onCommand(SeatsMapping, [this] {
        runCommand(SeatsMapping, QStringLiteral("Seats Mapping.htm"), true,
            [this] { CSeatsMappingDlg(this, &app()->database).DoModal(); });
    });
    onCommand(Diary, [this] {
        runCommand(Diary, QStringLiteral("Diary.htm"), true, [this] {
            CDiaryDlg(this, &app()->database).DoModal();
            ShowSynagogueTitle(); // the details may have changed from the diary
        });
    });
    onCommand(Presentation, [this] {
        // The designer works on the open connection, kept until the settings are saved.
        AutoOpenDatabase::AutoIncrement guard(&app()->database);
        runCommand(Presentation, QStringLiteral("Presentation.htm"), true,
            [this] { CPresentorEditDlg(this, app()->database.GetDatabase()).DoModal(); });
    });
    onCommand(Members, [this] {
        runCommand(Members, QStringLiteral("Members Entry.htm"), true,
            [this] { CMembersDlg(this, &app()->database).DoModal(); });
    });
    onCommand(MembersIndex, [this] {
        runCommand(MembersIndex, QStringLiteral("Members Index.htm"), true,
            [this] { CMembersIndexDlg(this, &app()->database).DoModal(); });
    });
    onCommand(ManageQueues, [this] {
        runCommand(ManageQueues, QStringLiteral("Manage Aliot.htm"), true,
            [this] { CManageQueuesDlg(this, &app()->database).DoModal(); });
    });
    onCommand(QueueAliot, [this] {
        runCommand(QueueAliot, QStringLiteral("Queue Aliot.htm"), true,
            [this] { CQueueAliotDlg(this, &app()->database).DoModal(); });
    });
    onCommand(MemberPreferences, [this] {
        runCommand(MemberPreferences, QStringLiteral("Personal Preferences.htm"), true,
            [this] { CMemberPreferencesDlg(this, &app()->database).DoModal(); });
    });
    onCommand(HebrewCalendar, [this] {
        runCommand(HebrewCalendar, QStringLiteral("VEK.htm"), true, [this] { CVEKDlg(this, 0).DoModal(); });
    });
    onCommand(BookKeeping, [this] {
        runCommand(BookKeeping, QStringLiteral("Book Keeping.htm"), true,
            [this] { CBookKeepingDlg(this, &app()->database).DoModal(); });
    });
    onCommand(BankAccounts, [this] {
        runCommand(BankAccounts, QString(), true, [this] { CBankAccountsDlg(this, &app()->database).DoModal(); });
    });
    onCommand(PrintSettings, [this] {
        runCommand(PrintSettings, QString(), true, [this] {
            AutoOpenDatabase::AutoIncrement guard(&app()->database);
            if (CSynagogueDetailsDlg(this, &app()->database).DoModal() == IDOK)
                ShowSynagogueTitle(); // the name typed there heads this window at once
        });
    });
    onCommand(Settings, &CVelmo2Dlg::openSettings);
    onCommand(PasswordSettings, [this] {
        openPasswordSettings();
        lookAgainIfAsked();
    });
    onCommand(Backups, &CVelmo2Dlg::openBackups);
    onCommand(About,
        [this] { runCommand(About, QStringLiteral("Welcome.htm"), false, [this] { CAboutDlg(this).DoModal(); }); });
    onCommand(Exit, &CVelmo2Dlg::ConfirmExit);
    onCommand(Help, [] { app()->OnHelp(); });
}

void CVelmo2Dlg::runCommand(int command, const QString& helpTopic, bool saveSettings, const std::function<void()>& open)
{
    // The windows that keep their settings in the data file show its data:
    // without the file they would show the congregation as having none. The
    // settings stay open to the user, who opens the file where it is now.
    if (command != Settings && saveSettings && app()->fileMissing() && !TakeUpMissingFile())
        return;
    // Nor are they opened on a file gone from its place, or empty on a file
    // another program holds.
    if (command != Settings && saveSettings && TellWindowNotOpened(this))
        return;
    if (!helpTopic.isEmpty())
        app()->helpTopic = helpTopic;
    open();
    if (!helpTopic.isEmpty())
        app()->helpTopic = QStringLiteral("Main.htm");
    lookAgainIfAsked();
    if (saveSettings)
        app()->SaveSettings();
    FollowFileLanguage();
}

bool CVelmo2Dlg::FollowFileLanguage()
{
    if (restartRequested_ && isEnded())
        return true;
    // A restart still owed (a language saved from the settings on their way
    // to another file) is done now too: the windows left open would show the
    // file left behind and write its settings into the one now in use.
    if (!restartRequested_ && LanguageDocument::code == builtLanguage_)
        return false;
    // Closed rather than left showing the other file's language around the
    // new one's texts; each returns to its caller, which shows nothing more.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<Dialog*>(window); dialog && dialog != this && dialog->isVisible())
            dialog->EndDialog(IDCANCEL);
    RequestRestart();
    EndDialog(IDOK);
    return true;
}

bool CVelmo2Dlg::OnInitDialog()
{
    setFrameButtons(true, false, false); // a minimise box, no maximise box
    SetSkin(0);
    SetCaptionElision(Qt::ElideMiddle); // a long database path keeps both its ends
    app()->helpTopic = QStringLiteral("Main.htm");

    const QImage picture(QStringLiteral(":/bitmaps/119.png"));
    ui_->mainPicture->setPixmap(QPixmap::fromImage(picture.isNull() ? DefaultMainPicture() : picture));
    ui_->synagogueTitle->hasBackground = true;
    ui_->synagogueTitle->backgroundColor = backgroundColor();
    ui_->synagogueTitle->SetFontStyle(
        QStringLiteral("Tahoma"), 20, RGB(0, 0, 0), CFontStatic::Bold | CFontStatic::Antialiased);
    SetDlgItemText(Version, GetVersionString(QStringLiteral("ProductVersion")));
    // Image buttons a shade darker than the background, as the skin wants.
    const QColor face
        = QColor(backgroundColor() & 0xFF, (backgroundColor() >> 8) & 0xFF, (backgroundColor() >> 16) & 0xFF)
              .darker(110);
    for (auto* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(RGB(face.red(), face.green(), face.blue()));
    ui_->helpButton->setIcon(HelpPicture(28));
    ui_->helpButton->setIconSize(QSize(28, 28));
    ui_->passwordButton->setIcon(PadlockPicture(40));
    ui_->passwordButton->setIconSize(QSize(40, 40));
    for (QToolButton* button : {ui_->helpButton, ui_->passwordButton}) {
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
    }
    NamePictureButton(ui_->helpButton, Translate(QStringLiteral("MainWindow"), QStringLiteral("HELP")));
    NamePictureButton(
        ui_->passwordButton, Translate(QStringLiteral("MainWindow"), QStringLiteral("PASSWORD_SETTINGS")));
    ui_->settingsButton->SetBitmap(GearPicture(32)); // 40 would crowd its caption out of the button
    disableWindowsNotBuilt();
    ShowProductWebsite(ui_->websiteLink, {ui_->visitLabel, ui_->updatesLabel});

    ShowSynagogueTitle();
    if (app()->fileMissing())
        AskAboutMissingFile(*this);
    // The file found, restored or made may be of another language.
    if (FollowFileLanguage())
        return true;
    if (!isEnded())
        beginOnFile();
    return true;
}

void CVelmo2Dlg::lookAgainIfAsked()
{
    if (std::exchange(lookAgainOnceClosed_, false) && app()->fileMissing() && !isEnded())
        TakeUpMissingFile();
}

bool CVelmo2Dlg::TakeUpMissingFile()
{
    LookAgainForMissingFile(*this);
    if (app()->fileMissing() || isEnded())
        return false;
    firstPrompt_ = true; // the file is shown for the first time in this run
    beginOnFile();
    return !isEnded();
}

void CVelmo2Dlg::beginOnFile()
{
    AskPassword();
    // A password set later in this session is asked at the idle lock, not at a start.
    firstPrompt_ = false;
    if (isEnded())
        return;
    if (app()->settings.IdleLockSeconds() >= 1) {
        idleCounter_ = 0;
        SetTimer(IdleTimer, 1000);
    }
    LoadVekLocations();
    if (!app()->welcomeShown && Profile::GetProfileInt(QStringLiteral("ShowWelcome"), 1) != 0) {
        app()->welcomeShown = true;
        SetTimer(WelcomeTimer, 100);
    }
    automaticBackup();
    if (shownDatabasePath.isEmpty() && app()->settings.FeesRemind)
        RemindFeeCharges();
}

void CVelmo2Dlg::ShowSynagogueTitle()
{
    SetDlgItemText(SynagogueTitle, GetSynagogueTitle());
    UpdateTitle(shownDatabasePath);
}

void CVelmo2Dlg::UpdateTitle(const QString& databasePath)
{
    shownDatabasePath = databasePath;
    // The task bar names the synagogue first, so that it tells two copies apart.
    const QString product = app()->settings.SynagogueName.trimmed().isEmpty()
        ? GetProductName()
        : QStringLiteral("%1 - %2").arg(GetSynagogueTitle().trimmed(), GetProductName());
    // A file that takes no change says so where the user always sees it,
    // first, so that a long path shortened in its middle keeps it.
    const QString readOnly = readOnlyMark();
    const auto marked = [&readOnly](const QString& title) {
        return readOnly.isEmpty() ? title : QStringLiteral("%1 - %2").arg(readOnly, title);
    };
    if (databasePath.isEmpty() && readOnly.isEmpty()) {
        SetCaption(QString(), true);
        SetWindowText(product);
    } else if (databasePath.isEmpty()) {
        SetCaption(marked(GetProductName()), true);
        SetWindowText(marked(product));
    } else {
        const QString title = QStringLiteral("%1 - %2").arg(GetProductName(), IsolateLeftToRight(databasePath));
        SetCaption(marked(title), false);
        SetWindowText(marked(QStringLiteral("%1 - %2").arg(product, IsolateLeftToRight(databasePath))));
    }
}

QString CVelmo2Dlg::readOnlyMark()
{
    switch (app()->writeRefusal()) {
    case CVelmo2App::WriteRefusal::Damaged:
        return Translate(QStringLiteral("Global"), QStringLiteral("TITLE_READ_ONLY_DAMAGED"));
    case CVelmo2App::WriteRefusal::HeldByAnotherCopy:
        return Translate(QStringLiteral("Global"), QStringLiteral("TITLE_READ_ONLY_OTHER_COPY"));
    case CVelmo2App::WriteRefusal::OpenedReadOnly:
        return Translate(QStringLiteral("Global"), QStringLiteral("TITLE_READ_ONLY_ASKED"));
    case CVelmo2App::WriteRefusal::None:
        break;
    }
    return QString();
}

void CVelmo2Dlg::ShowDatabaseOpenError(const QString& text)
{
    ShowBalloon(this, QString(), text, IDI_ERROR, CBalloonHelp::unSHOW_CLOSE_BUTTON, 10000);
}

void CVelmo2Dlg::AskPassword()
{
    const Velmo2Settings& settings = app()->settings;
    if (!settings.HasIdlePassword())
        return;
    CInputBoxDlg box(nullptr);
    box.password = true;
    QString prompt = Translate(QStringLiteral("Security"),
        firstPrompt_ ? QStringLiteral("ASK_PASSWORD_FIRST") : QStringLiteral("ASK_PASSWORD_IDLE"));
    const ProgramLock lock;
    for (;;) {
        box.value.clear();
        if (box.Show(prompt, QString(), QString()) != IDOK) {
            ProgramLock::EndEveryWindow(IDCANCEL);
            EndDialog(IDCANCEL);
            return;
        }
        if (settings.CheckIdlePassword(box.value))
            return;
        // An empty box shown again looks like a prompt that did not take the keys.
        prompt = Translate(QStringLiteral("Security"), QStringLiteral("PASSWORD_WRONG"));
    }
}

void CVelmo2Dlg::LoadVekLocations()
{
    AutoOpenDatabase::AutoIncrement guard(&app()->database);
    locations = ::LoadVekLocations(app()->database.GetDatabase());
}

void CVelmo2Dlg::OnTimer(UINT id)
{
    switch (id) {
    case ExitTimer:
        KillTimer(ExitTimer);
        exitArmed_ = false;
        break;
    case WelcomeTimer:
        // The notice of a damaged file comes first and nothing covers it: the
        // welcome waits while the pages are read and while a box is up, and
        // is not shown over a damaged file.
        if (app()->pagesBeingChecked() || isCoveredByBox())
            break;
        KillTimer(WelcomeTimer);
        if (app()->fileDamaged())
            break;
        showNormal();
        if (screen())
            move(screen()->availableGeometry().center() - rect().center());
        showAbout();
        break;
    case IdleTimer:
        if (idleCounter_ >= app()->settings.IdleLockSeconds()) {
            idleCounter_ = -1;
            AskPassword();
            idleCounter_ = 0;
        } else if (idleCounter_ != -1) {
            ++idleCounter_;
        }
        break;
    }
}

bool CVelmo2Dlg::isCoveredByBox() const
{
    const QWidget* front = QApplication::activeModalWidget();
    return front && front != this;
}

void CVelmo2Dlg::showAbout()
{
    app()->helpTopic = QStringLiteral("Welcome.htm");
    CAboutDlg(this).DoModal();
    app()->helpTopic = QStringLiteral("Main.htm");
}

void CVelmo2Dlg::ConfirmExit()
{
    if (exitArmed_) {
        EndDialog(IDOK);
        return;
    }
    ShowBalloon(item(Exit), QString(), Translate(QStringLiteral("Velmo2"), QStringLiteral("EXIT_VELMORA_CONFIRM")),
        IDI_QUESTION, CBalloonHelp::unSHOW_CLOSE_BUTTON | CBalloonHelp::unCLOSE_ON_LBUTTON_UP, 5000);
    SetTimer(ExitTimer, 5000);
    exitArmed_ = true;
}

void CVelmo2Dlg::ShowBalloon(
    QWidget* parent, const QString& title, const QString& text, int icon, unsigned options, int timeoutMs)
{
    if (LanguageDocument::rightToLeft)
        options |= CBalloonHelp::unRTL_LAYOUT;
    auto* balloon = CBalloonHelp::LaunchBalloon(
        title, text, QPoint(0, 0), icon, options, parent ? parent : this, QString(), unsigned(timeoutMs), this);
    balloon_ = balloon;
    // Held back only while its window is hidden: a window opened before the
    // main window shows (at a start without the file) shows its own at once.
    if (!(parent ? parent : this)->isVisible()) {
        balloon->Postpone();
        pendingBalloons_ << balloon;
    }
}

void CVelmo2Dlg::showEvent(QShowEvent* event)
{
    CSKDialog::showEvent(event);
    // After the platform has placed the window.
    if (!pendingBalloons_.isEmpty())
        QTimer::singleShot(0, this, &CVelmo2Dlg::showPendingBalloons);
}

void CVelmo2Dlg::showPendingBalloons()
{
    const QList<QPointer<CBalloonHelp>> pending = std::exchange(pendingBalloons_, {});
    for (const QPointer<CBalloonHelp>& balloon : pending) {
        if (balloon)
            balloon->ShowAt(QPoint(0, 0));
    }
}

void CVelmo2Dlg::openSettings()
{
    runCommand(Settings, QStringLiteral("Settings.htm"), true, [this] {
        CSettingsMainDlg dialog(this, &app()->database);
        if (dialog.DoModal() != IDOK)
            return;
        // The synagogue's name or its pattern may have changed; another
        // language reopens everything in it.
        ShowSynagogueTitle();
        if (restartRequested_)
            EndDialog(IDOK);
    });
}

void CVelmo2Dlg::openPasswordSettings()
{
    AutoOpenDatabase::AutoIncrement guard(&app()->database);
    CPasswordSettingsDlg dialog(this);
    dialog.database = app()->database.GetDatabase();
    dialog.settings = &app()->settings;
    if (dialog.DoModal() == IDOK) {
        if (app()->settings.IdleLockSeconds() <= 0) {
            KillTimer(IdleTimer);
            idleCounter_ = -1;
        } else {
            SetTimer(IdleTimer, 1000);
            idleCounter_ = 0;
        }
    }
    app()->SaveSettings();
}

void CVelmo2Dlg::openBackups()
{
    runCommand(Backups, QStringLiteral("Backups.htm"), false, [this] {
        CBackupsDlg dialog(this);
        dialog.settings = &app()->settings;
        dialog.DoModal();
    });
}

void CVelmo2Dlg::automaticBackup()
{
    const Velmo2Settings& settings = app()->settings;
    // A refused file (not ours, damaged) gets no automatic backup: it would
    // take its place among the good copies. A file this copy only reads
    // cannot keep the date of its backup, and would get one at every start.
    if (app()->newDatabaseFile || app()->databaseRefused || app()->databaseReadOnly || app()->fileMissing())
        return;
    const CivilDate today = TodayCivilDate();
    if (!AutomaticBackupDue(settings.Backup_Mode, settings.Backup_Last, today))
        return;
    const QString day = QStringLiteral("%1-%2-%3")
                            .arg(today.year, 4, 10, QLatin1Char('0'))
                            .arg(today.month, 2, 10, QLatin1Char('0'))
                            .arg(today.day, 2, 10, QLatin1Char('0'));
    // A large file takes seconds to copy and check: the window is shown and
    // answers first, and the copy is made beside it.
    QTimer::singleShot(0, this, [this, day] {
        const QString databasePath = CurrentDatabasePath();
        StartBackup(
            *backup_, [this](int done, int total) { showBackupProgress(done, total); },
            [this, databasePath, day](const QString& backup, BackupFailure failure) {
                automaticBackupEnded(databasePath, day, backup, failure);
            });
        showBackupProgress(0, 1);
    });
}

void CVelmo2Dlg::buildBackupProgress()
{
    backupProgress_ = new QWidget(body());
    backupProgress_->setObjectName(QStringLiteral("backupProgress"));
    auto* layout = new QVBoxLayout(backupProgress_);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(Translate(QStringLiteral("Backup"), QStringLiteral("BACKUP_UNDER_WAY")));
    label->setAlignment(Qt::AlignCenter);
    backupBar_ = new QProgressBar;
    layout->addWidget(label);
    layout->addWidget(backupBar_);
    // Beside the Backups button, between About and Exit (mirrored with the
    // rest of the window for a right-to-left language).
    backupProgress_->setGeometry(324, 424, 102, 46);
    backupProgress_->hide();
}

void CVelmo2Dlg::showBackupProgress(int done, int total)
{
    backupProgress_->show();
    // While the copy is read back and checked, no count of pages tells how far it is.
    backupBar_->setRange(0, total);
    backupBar_->setValue(done);
}

void CVelmo2Dlg::automaticBackupEnded(
    const QString& databasePath, const QString& day, const QString& backup, BackupFailure failure)
{
    backupProgress_->hide();
    if (!backup.isEmpty()) {
        // The settings now may be those of another file, opened meanwhile.
        if (CurrentDatabasePath() == databasePath)
            app()->settings.Backup_Last = day;
        return;
    }
    ShowBalloon(this, Translate(QStringLiteral("Global"), QStringLiteral("ERROR")), BackupFailureText(failure),
        IDI_ERROR, BackupBalloonOptions, 5000);
}

void CVelmo2Dlg::RemindFeeCharges()
{
    AutoOpenDatabase::AutoIncrement guard(&app()->database);
    const QList<DueFee> fees = FindDueFees(app()->database.GetDatabase(), TodayCivilDate());
    if (fees.isEmpty())
        return;
    ShowBalloon(this, Translate(QStringLiteral("Velmo2"), QStringLiteral("REMINDER")), FeeReminderText(fees),
        IDI_INFORMATION, BackupBalloonOptions, 5000);
}

void CVelmo2Dlg::OnCancel()
{
    // Only the close box and the system menu get here: Esc is kept out below.
    EndDialog(IDCANCEL);
}

void CVelmo2Dlg::contextMenuEvent(QContextMenuEvent* event)
{
    const QString about = Translate(QStringLiteral("Global"), QStringLiteral("ABOUT_VELMORA2"));
    if (about.isEmpty() || event->pos().y() >= frameWidths().top()) {
        CSKDialog::contextMenuEvent(event);
        return;
    }
    QMenu menu(this);
    menu.addAction(about, this, [this] { showAbout(); });
    menu.exec(event->globalPos());
}

void CVelmo2Dlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    CSKDialog::keyPressEvent(event);
}

QImage CVelmo2Dlg::DefaultMainPicture()
{
    QImage image(220, 180, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A synagogue front: walls, a domed roof, arched windows and a door.
    p.setPen(QPen(QColor(90, 70, 40), 2));
    p.setBrush(QColor(235, 220, 185));
    p.drawRect(30, 70, 160, 100);
    p.setBrush(QColor(160, 120, 70));
    QPainterPath roof;
    roof.moveTo(20, 72);
    roof.lineTo(110, 28);
    roof.lineTo(200, 72);
    roof.closeSubpath();
    p.drawPath(roof);
    p.setBrush(QColor(70, 110, 170));
    for (int x : {50, 150})
        p.drawRoundedRect(x, 95, 20, 35, 10, 10);
    p.setBrush(QColor(120, 80, 40));
    p.drawRoundedRect(95, 120, 30, 50, 15, 15);
    // A six-pointed star above the door.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 70, 150), 2));
    const QPointF c(110, 88);
    const double r = 12;
    for (int t = 0; t < 2; ++t) {
        QPolygonF tri;
        for (int k = 0; k < 3; ++k) {
            const double a = (t * 60 + k * 120 - 90) * M_PI / 180;
            tri << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        }
        p.drawPolygon(tri);
    }
    return image;
}

void ShowProductWebsite(QLabel* label, std::initializer_list<QWidget*> captions)
{
    const QUrl address = QUrl(QLatin1String(ProductWebsite));
    label->setVisible(!address.isEmpty());
    for (QWidget* caption : captions)
        caption->setVisible(!address.isEmpty());
    if (address.isEmpty()) {
        label->clear();
        return;
    }
    label->setText(address.host());
    ShowAsLink(label, address.toString());
}

void ShowAsLink(QLabel* label, const QString& url)
{
    label->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), label->text().toHtmlEscaped()));
    label->setTextFormat(Qt::RichText);
    // A link in a label draws no focus of its own: it is opened by the mouse
    // and stays out of the Tab order.
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    label->setFocusPolicy(Qt::NoFocus);
    label->setOpenExternalLinks(true);
}

namespace {

// A transparent square picture drawn sharp at the screen's pixel ratio.
QPixmap blankPicture(int size)
{
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

void NamePictureButton(QAbstractButton* button, const QString& name)
{
    button->setToolTip(name);
    button->setAccessibleName(name);
}

QPixmap HelpPicture(int size)
{
    QPixmap pixmap = blankPicture(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 60, 140), 1.5));
    p.setBrush(QColor(60, 110, 200));
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(size * 2 / 3);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("?"));
    return pixmap;
}

QPixmap PadlockPicture(int size)
{
    QPixmap pixmap = blankPicture(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size;
    p.setPen(QPen(QColor(110, 110, 120), w / 10));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(w * 0.28, w * 0.08, w * 0.44, w * 0.5), 0, 180 * 16);
    p.drawLine(QPointF(w * 0.28, w * 0.33), QPointF(w * 0.28, w * 0.45));
    p.drawLine(QPointF(w * 0.72, w * 0.33), QPointF(w * 0.72, w * 0.45));
    p.setPen(QPen(QColor(140, 100, 20), 1.5));
    p.setBrush(QColor(230, 180, 50));
    p.drawRoundedRect(QRectF(w * 0.16, w * 0.44, w * 0.68, w * 0.5), w * 0.08, w * 0.08);
    p.setBrush(QColor(90, 60, 10));
    p.drawEllipse(QPointF(w * 0.5, w * 0.64), w * 0.06, w * 0.06);
    p.drawRect(QRectF(w * 0.48, w * 0.66, w * 0.04, w * 0.14));
    return pixmap;
}

QImage GearPicture(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size / 2.0, size / 2.0);
    const double outer = size * 0.47;
    const double inner = size * 0.36;
    QPainterPath wheel;
    constexpr int teeth = 8;
    for (int k = 0; k < teeth * 2; ++k) {
        // each tooth a flat top between two flanks
        const double a0 = (k - 0.25) * M_PI / teeth;
        const double a1 = (k + 0.25) * M_PI / teeth;
        const double r = k % 2 == 0 ? outer : inner;
        const QPointF from = c + QPointF(r * std::cos(a0), r * std::sin(a0));
        const QPointF to = c + QPointF(r * std::cos(a1), r * std::sin(a1));
        if (k == 0)
            wheel.moveTo(from);
        else
            wheel.lineTo(from);
        wheel.lineTo(to);
    }
    wheel.closeSubpath();
    wheel.addEllipse(c, size * 0.14, size * 0.14);
    QLinearGradient steel(0, 0, 0, size);
    steel.setColorAt(0, QColor(0xa9, 0xb4, 0xc2));
    steel.setColorAt(1, QColor(0x5a, 0x66, 0x78));
    p.setPen(QPen(QColor(0x3c, 0x46, 0x55), 1));
    p.setBrush(steel);
    p.drawPath(wheel);
    return image;
}
