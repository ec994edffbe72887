// A data file refused when it was opened (found damaged), met through every
// window that works on its data: the window is not opened, and the words say
// why, with the refusal's own reason, rather than lists shown empty as if the
// congregation had no data and entries refused one by one. Nothing reaches
// the file.
#include "Journey.h"

#include "DamagedDataFile.h"

namespace {

class RefusedFileEntriesJourney : public JourneyTest {
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        startOnTheFileDamaged();
    }

    // The program started again on its file, damaged meanwhile in a session
    // that ended mid-write: the file is refused at the start.
    void startOnTheFileDamaged()
    {
        const QString file = app->databasePathOverride;
        main->EndDialog(IDCANCEL);
        app->setMainWindow(nullptr);
        main.reset();
        app->CloseSession();
        testsupport::DamageRowsPageOf(file, "members");
        testsupport::writeFileBytes(file + "-journal", QByteArray());
        Dialog::clearPreAnswers();
        Dialog::answerNextModal(IDOK);
        app->databasePathOverride = file;
        delete app->OpenDatabase();
        main = std::make_unique<CVelmo2Dlg>();
        app->setMainWindow(main.get());
        main->Create();
        Dialog::clearPreAnswers();
        ASSERT_TRUE(app->databaseRefused);
    }
    static QString refusal()
    {
        return Translate("Global", "WINDOW_REFUSED_NOT_OPENED") + u'\n' + Translate("Global", "DB_DAMAGED");
    }
    // The main window's button opens nothing, and one box says why.
    void expectNotOpened(int button)
    {
        SCOPED_TRACE(button);
        Dialog::clearPreAnswers();
        Dialog::answerNextModal(IDOK);
        EXPECT_FALSE(opens(button));
        EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "a box told it";
        EXPECT_EQ(Dialog::lastShownText(), refusal());
        Dialog::clearPreAnswers();
    }
};

TEST_P(RefusedFileEntriesJourney, EveryBookkeepingEntrySaysWhyTheFileTakesNothing)
{
    const QString file = app->currentDatabasePath();
    const QByteArray bytes = testsupport::fileBytes(file);
    // The payments, debts, expenses, transfers and the receipts' design are
    // all reached through it.
    expectNotOpened(CVelmo2Dlg::BookKeeping);
    EXPECT_EQ(testsupport::fileBytes(file), bytes);
}

TEST_P(RefusedFileEntriesJourney, TheHonourMemberAndPersonalDateEntriesSayWhyTheFileTakesNothing)
{
    const QString file = app->currentDatabasePath();
    const QByteArray bytes = testsupport::fileBytes(file);
    for (const int button : {CVelmo2Dlg::ManageQueues, CVelmo2Dlg::Members, CVelmo2Dlg::MemberPreferences})
        expectNotOpened(button);
    EXPECT_EQ(testsupport::fileBytes(file), bytes);
}

INSTANTIATE_TEST_SUITE_P(Languages, RefusedFileEntriesJourney,
    testing::Values(JourneyGround {false, true}, JourneyGround {true, true}), JourneyName);

} // namespace
