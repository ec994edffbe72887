// Windows that save at once, met in Hebrew on a data file that a copy still
// running keeps: the save is refused, the refusal box says why, and no
// "could not open the database" box follows it to tell another story.
#include "AppFixture.h"
#include "LiveCopyMark.h"

#include "aliyot/CManageQueuesDlg.h"
#include "aliyot/CQueueAliotDlg.h"
#include "app/DatabaseFileClaim.h"
#include "bookkeeping/CDebtTypesDlg.h"
#include "members/CAddPrefDlg.h"
#include "members/CChildrenDlg.h"
#include "members/CMemberFeesDlg.h"
#include "ui/CMessageBoxDlg.h"

#include <QLineEdit>
#include <QProcess>
#include <QSysInfo>
#include <QTest>

#include <functional>

namespace {

class RefusedSavesTellOnceTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        useHebrew();
        // The program's own box, as it tells the refusal.
        CVelmo2App::ShowMessageBox = [](QWidget* parent, const QString& text, int style) -> int {
            return CMessageBoxDlg(parent).Show(text, QString(), style);
        };
        execute("insert into members (id, fname, lname, sex, deleted) values(1, 'Avraham', 'Cohen', 0, 0)");
        execute("insert into member_fees (id, desc, amount) values(1, 'Yearly fee', 500)");
        holdByAnotherCopy();
    }
    void TearDown() override
    {
        running.kill();
        running.waitForFinished();
        AppFixture::TearDown();
    }

    // A copy alive on this computer marks the file as its own; this copy
    // then opens it, as a second start does, and only reads.
    void holdByAnotherCopy()
    {
        const QString file = app->databasePathOverride;
        // This copy gives the file up first, as a copy that was closed.
        app->CloseSession();
        app->databasePathOverride = data.file("elsewhere.dat");
        delete app->OpenDatabase();
        app->CloseSession();
        MarkAsHeldByALiveCopy(running, file);
        if (HasFatalFailure())
            return;
        app->databasePathOverride = file;
        Dialog::answerNextModal(IDOK);
        delete app->OpenDatabase();
        Dialog::clearPreAnswers();
        ASSERT_EQ(app->writeRefusal(), CVelmo2App::WriteRefusal::HeldByAnotherCopy);
    }

    SQLite::Database* db() { return app->database.GetDatabase(); }

    QProcess running;
};

TEST_F(RefusedSavesTellOnceTest, ARefusedSaveIsToldOnceWithItsReason)
{
    AutoOpenDatabase::AutoIncrement guard(&app->database);
    const struct {
        const char* window;
        std::function<void()> save;
    } cases[] = {
        {"debt types",
            [this] {
                CDebtTypesDlg dialog(nullptr, db());
                dialog.Create();
                dialog.SetDlgItemText(CDebtTypesDlg::NameEdit, QStringLiteral("קידוש"));
                dialog.pressButton(CDebtTypesDlg::Add);
            }},
        {"member fees",
            [this] {
                CMemberFeesDlg dialog(nullptr, db());
                dialog.Create();
                dialog.pressButton(IDOK);
                EXPECT_FALSE(dialog.isEnded());
            }},
        {"preference",
            [this] {
                CAddPrefDlg dialog(nullptr, &app->database);
                dialog.memberId = 1;
                dialog.Create();
                auto* date = qobject_cast<QLineEdit*>(dialog.item(CAddPrefDlg::CivilDateEdit));
                date->setFocus();
                date->selectAll();
                QTest::keyClicks(date, QStringLiteral("23042024"));
                emit date->editingFinished();
                dialog.pressButton(IDOK);
                EXPECT_FALSE(dialog.isEnded());
            }},
        {"children",
            [this] {
                CChildrenDlg dialog(nullptr, &app->database);
                dialog.fatherId = 1;
                dialog.Create();
                dialog.SetDlgItemText(CChildrenDlg::FirstName, QStringLiteral("יצחק"));
                dialog.pressButton(CChildrenDlg::Add);
            }},
        {"queues: recalculation",
            [this] {
                CManageQueuesDlg dialog(nullptr, &app->database);
                dialog.Create();
                dialog.pressButton(CManageQueuesDlg::Recalculate);
            }},
        {"queue of aliyot: changed options",
            [this] {
                CQueueAliotDlg dialog(nullptr, &app->database);
                dialog.Create();
                dialog.SetDlgItemText(CQueueAliotDlg::Cohens, QStringLiteral("5"));
                dialog.pressButton(IDCANCEL);
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        QCoreApplication::processEvents(); // the refusal told before is over
        Dialog::clearPreAnswers();
        Dialog::answerNextModal(IDOK);
        Dialog::answerNextModal(IDOK); // taken only by a second box
        c.save();
        EXPECT_EQ(Dialog::pendingPreAnswers(), 1) << "told once";
        EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "SAVE_REFUSED_OTHER_COPY"));
    }
    Dialog::clearPreAnswers();
}

// Closed as opened, the window asked for no save: nothing is told.
TEST_F(RefusedSavesTellOnceTest, AQueueWindowClosedUnchangedTellsNothing)
{
    AutoOpenDatabase::AutoIncrement guard(&app->database);
    Dialog::clearPreAnswers();
    Dialog::answerNextModal(IDOK);
    CQueueAliotDlg dialog(nullptr, &app->database);
    dialog.Create();
    dialog.pressButton(IDCANCEL);
    EXPECT_TRUE(dialog.isEnded());
    EXPECT_EQ(Dialog::pendingPreAnswers(), 1) << "no box";
    Dialog::clearPreAnswers();
}

} // namespace
