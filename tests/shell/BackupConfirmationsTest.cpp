// Restoring and deleting a backup cannot be undone: the questions name the
// backup by its date and time, and a restore that succeeded says so.
#include "AppFixture.h"

#include "core/DirectionalIsolate.h"
#include "shell/Backups.h"
#include "shell/CBackupsDlg.h"
#include "ui/CDoubleListBox.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QThread>

namespace {

// Drives a real backups window over a folder holding one copied database file, and checks the
// words it puts up. Answers are queued before a button is pressed, because the press opens its
// message boxes and uses those answers up before it returns; the last text shown is read
// afterwards. A successful restore adds a copy to the top of the list, so tests that restore
// repeatedly pick the original backup as the last item. Tests that switch to Hebrew build the
// window anew after the switch.
class BackupConfirmationsTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        folder = data.file("Backups");
        app->settings.Backup_Folder_Path = folder;
        QDir().mkpath(folder);
        // A copy of the open database, so that a restore from it can succeed. The moment in the
        // file name, 2024_03_15_09_30_00, is what the list and the questions show as 2024-03-15
        // 09:30:00.
        QFile::copy(app->databasePathOverride, folder + "/2024_03_15_09_30_00 Velmora2.dat");
        dialog = std::make_unique<CBackupsDlg>();
        // The settings must be in place before Create, after which the list is already filled and
        // its first item can be selected.
        dialog->settings = &app->settings;
        dialog->Create();
        dialog->list()->SetCurSel(0);
    }

    QString folder;
    std::unique_ptr<CBackupsDlg> dialog;
};

TEST_F(BackupConfirmationsTest, DeletingAsksAboutTheBackupByItsDateAndNoKeepsIt)
{
    Dialog::answerNextModal(IDNO);
    dialog->pressButton(CBackupsDlg::Delete);
    EXPECT_TRUE(Dialog::lastShownText().contains(QStringLiteral("2024-03-15\u00a009:30:00")))
        << Dialog::lastShownText().toStdString();
    EXPECT_TRUE(QFile::exists(folder + "/2024_03_15_09_30_00 Velmora2.dat"));
}

TEST_F(BackupConfirmationsTest, ASuccessfulRestoreSaysSo)
{
    Dialog::answerNextModal(IDYES);
    Dialog::answerNextModal(IDOK);
    dialog->pressButton(CBackupsDlg::Restore);
    // Zero left means both answers were used: Yes by the question and OK by the report. Without
    // the report, the OK would still be waiting.
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    EXPECT_EQ(Dialog::lastShownText(),
        Translate(QStringLiteral("Backup"), QStringLiteral("RESTORE_DONE"))
            .arg(QStringLiteral("2024-03-15\u00a009:30:00")));
}

// The copy a restore makes of the data it replaces heads the list: it says
// what it is, to the eye and to a screen reader, and keeps saying so after the
// next restore and in the window opened again; the questions about it still
// name it by date and time.
TEST_F(BackupConfirmationsTest, TheSafetyCopyOfARestoreSaysWhatItIs)
{
    // Counts safety copies over both passes, since the copy from the English pass is still in the
    // folder during the Hebrew one.
    int restores = 0;
    for (const bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        if (hebrew) {
            useHebrew();
            dialog = std::make_unique<CBackupsDlg>();
            dialog->settings = &app->settings;
            dialog->Create();
            // The last item is the 2024 backup; the copy made by the English pass stands above it.
            dialog->list()->SetCurSel(dialog->list()->itemCount() - 1);
        }
        const int before = dialog->list()->itemCount();
        Dialog::answerNextModal(IDYES);
        Dialog::answerNextModal(IDOK);
        dialog->pressButton(CBackupsDlg::Restore);
        ++restores;
        CDoubleListBox* list = dialog->list();
        ASSERT_EQ(list->itemCount(), before + 1);
        const QString note = Translate(QStringLiteral("Backup"), QStringLiteral("SAFETY_BACKUP_NOTE"));
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(list);
        ASSERT_GE(heard->childCount(), list->itemCount());
        for (int item = 0; item < list->itemCount(); ++item) {
            // Copies fill the top rows, one per restore. After the second restore the list has
            // three items: 0 and 1 carry the note, 2 does not.
            EXPECT_EQ(list->firstText(item).endsWith(QStringLiteral(" - ") + note), item < restores)
                << list->firstText(item).toStdString();
            EXPECT_EQ(heard->child(item)->role(), QAccessible::ListItem);
            EXPECT_EQ(heard->child(item)->text(QAccessible::Name), list->firstText(item));
        }

        // Drops the direction marks around the row's text, then keeps its first 19 characters, the
        // date and time without the note.
        const QString moment
            = list->firstText(0).remove(QChar(0x2066)).remove(QChar(0x2069)).left(QStringLiteral("2024-03-15 09:30:00").size());
        list->SetCurSel(0);
        Dialog::answerNextModal(IDNO);
        dialog->pressButton(CBackupsDlg::Delete);
        // The question isolates date and time separately and joins them with a no-break space,
        // while the row has a plain space, so the expected text is rebuilt from the two parts.
        EXPECT_EQ(Dialog::lastShownText(),
            Translate(QStringLiteral("Backup"), QStringLiteral("DELETE_BACKUP_PROMPT"))
                .arg(IsolateLeftToRight(moment.section(u' ', 0, 0)) + QChar(0x00A0)
                    + IsolateLeftToRight(moment.section(u' ', 1, 1))));
        QThread::sleep(1); // the next copy gets a name of its own
    }
}

TEST_F(BackupConfirmationsTest, InHebrewTheRestoreQuestionReadsTheDateAndThenTheTime)
{
    useHebrew();
    dialog = std::make_unique<CBackupsDlg>();
    dialog->settings = &app->settings;
    dialog->Create();
    dialog->list()->SetCurSel(0);
    Dialog::answerNextModal(IDNO);
    dialog->pressButton(CBackupsDlg::Restore);
    const QString asked = Dialog::lastShownText().section(u'\n', 0, 0);
    const int date = asked.indexOf(QStringLiteral("2024-03-15"));
    const int time = asked.indexOf(QStringLiteral("09:30:00"));
    ASSERT_TRUE(date >= 0 && time >= 0) << asked.toStdString();
    QTextLayout layout(asked, QApplication::font());
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough to keep the whole question on one line, as positions across are comparable only
    // within a line.
    line.setLineWidth(4000);
    layout.endLayout();
    // read from the right: what is read first stands further right
    EXPECT_GT(line.cursorToX(date), line.cursorToX(time)) << asked.toStdString();
}

// A line of the box never ends between a backup's date and its time, in the
// questions and in what a restore says.
TEST_F(BackupConfirmationsTest, TheDateAndTheTimeOfABackupStayOnOneLine)
{
    for (const bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        if (hebrew)
            useHebrew();
        dialog = std::make_unique<CBackupsDlg>();
        dialog->settings = &app->settings;
        dialog->Create();
        const struct {
            const char* what;
            int button;
            // Answers in the order the boxes appear. The last box answered is the one whose text
            // is examined, so Yes then OK reaches the report.
            QList<int> answers;
        } cases[] = {
            {"the delete question", CBackupsDlg::Delete, {IDNO}},
            {"the restore question", CBackupsDlg::Restore, {IDNO}},
            {"the restore's report", CBackupsDlg::Restore, {IDYES, IDOK}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            dialog->list()->SetCurSel(dialog->list()->itemCount() - 1);
            for (const int answer : c.answers)
                Dialog::answerNextModal(answer);
            dialog->pressButton(c.button);
            const QString told = Dialog::lastShownText();
            // A missing date gives -1 + 10 = 9, which the check for at least 10 below catches.
            const qsizetype dateEnd = told.indexOf(QStringLiteral("2024-03-15")) + 10;
            const qsizetype timeStart = told.indexOf(QStringLiteral("09:30:00"));
            ASSERT_TRUE(dateEnd >= 10 && timeStart > dateEnd) << told.toStdString();
            QTextBoundaryFinder lines(QTextBoundaryFinder::Line, told);
            // Both ends are included, so a break right after the date or right before the time
            // fails too, as does one beside any direction mark between them.
            for (qsizetype at = dateEnd; at <= timeStart; ++at) {
                lines.setPosition(at);
                EXPECT_FALSE(lines.isAtBoundary()) << "a line may end at " << at << " of " << told.toStdString();
            }
        }
    }
}

} // namespace
