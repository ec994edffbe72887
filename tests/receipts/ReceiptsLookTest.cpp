// The receipts tab, the receipt look options and the open-format export in
// English and in Hebrew:
// no text cut off, no controls over each other.
#include "ReceiptsFixture.h"
#include "ClippedText.h"

#include "receipts/CDesignReceiptsDlg.h"
#include "receipts/ITAExportDlg.h"

namespace {

// Shows a window in the language the bool parameter picks, true for Hebrew, and collects what
// FindClippedText finds wrong in it. An empty list passes; otherwise the faults are joined into
// the failure message. The language is set in SetUp, before a test creates its window. The tab
// goes through the fixture's openWindow, while the two dialogs are built directly over the same
// database.
class ReceiptsLookTest : public ReceiptsFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ReceiptsFixture::SetUp();
        if (GetParam())
            useHebrew();
        else
            LoadLanguageFile(program.file("Languages/English.xml"));
    }
};

TEST_P(ReceiptsLookTest, TheReceiptsTabShowsEveryTextWhole)
{
    openWindow();
    // Handles the events still queued from opening, so that the controls are measured after those
    // have taken effect.
    QApplication::processEvents();
    const QStringList faults = FindClippedText(window.get());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

TEST_P(ReceiptsLookTest, TheLookOptionsShowEveryTextWhole)
{
    CDesignReceiptsDlg dialog(nullptr, db());
    dialog.Create();
    QApplication::processEvents();
    const QStringList faults = FindClippedText(&dialog);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

TEST_P(ReceiptsLookTest, TheOpenFormatExportShowsEveryTextWholeAfterARun)
{
    // The export folder is set and created before the dialog exists, which keeps the run's output
    // among the test's own data.
    app->settings.ITA_Export_DrivePath = data.file("exports");
    QDir().mkpath(data.file("exports"));
    ITAExportDlg dialog(nullptr, db());
    dialog.Create();
    dialog.pressButton(ITAExportDlg::Generate);
    QApplication::processEvents();
    const QStringList faults = FindClippedText(&dialog);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ReceiptsLookTest, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "Hebrew" : "English"; });

} // namespace
