// The receipt designer driven on a real data file: what it shows of a stored
// or missing layout, every control writing into the layout, the preview of
// the sample receipts (also printed to PDF), Save, Cancel and a failing save.
#include "../bookkeeping/BookkeepingFixture.h"
#include "../seating/PdfText.h"

#include "core/SettingsTable.h"
#include "platform/widgets/CColourPicker.h"
#include "platform/widgets/CFontPreviewCombo.h"
#include "receipts/CDesignReceiptsDlg.h"
#include "receipts/CReceiptDesignerDlg.h"
#include "receipts/DesignedReceiptPrintJob.h"
#include "settings/DesignedReceiptSettings.h"
#include "ui/CDecimalSpinCtrl.h"
#include "ui/CPrintPreviewDlg.h"

#include <QComboBox>
#include <QFile>
#include <QTest>

namespace {

// Fixture for the receipt designer. Tests put a layout into the data file or leave it out, open
// the dialog, work its controls, and compare three views: the texts on screen, the layout held in
// memory and the stored row. The label list decides which label the shared controls show and
// change.
class CReceiptDesignerDlgTest : public BookkeepingFixture {
protected:
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        LoadLanguageFile(program.file("Languages/English.xml"));
    }
    // Replaces the previous dialog, so calling it again shows what a fresh window makes of the
    // stored row.
    void open()
    {
        dialog = std::make_unique<CReceiptDesignerDlg>(nullptr, db());
        dialog->Create();
    }
    QString storedRow() { return text("SELECT value FROM settings WHERE name='DesignedReceiptConfiguration'"); }
    DesignedReceiptSettings stored()
    {
        DesignedReceiptSettings layout;
        LoadSerializable(DesignedReceiptSettings::RowName, db(), &layout);
        return layout;
    }
    bool checked(int id) const { return dialog->IsDlgButtonChecked(id) == BST_CHECKED; }
    QComboBox* labelList() const { return qobject_cast<QComboBox*>(dialog->item(CReceiptDesignerDlg::LabelList)); }
    void pick(int labelId)
    {
        // Looks the label up by the id kept as item data, not by its position: the id 1011 sits at
        // index 24.
        labelList()->setCurrentIndex(labelList()->findData(labelId));
    }
    // Prints the designer's preview into a PDF file; its pages' texts.
    QStringList printPreview()
    {
        const QString pdf = data.file("designer.pdf");
        // Removes the result of an earlier print, so old pages cannot be mistaken for new ones.
        QFile::remove(pdf);
        // Both answers are queued before the button is pressed, because the preview and its print
        // dialog run inside that press. The first chooses Print in the preview, the second names
        // the PDF file.
        Dialog::answerNextModal(CPrintPreviewDlg::ID_PRINT);
        CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
        dialog->pressButton(CReceiptDesignerDlg::PrintPreview);
        QStringList pages;
        // Pages are numbered from 1, so the last one is included.
        for (int page = 1; page <= pdfPageCount(pdf); ++page)
            pages << pdfPageText(pdf, page);
        return pages;
    }

    std::unique_ptr<CReceiptDesignerDlg> dialog;
};

TEST_F(CReceiptDesignerDlgTest, AFileWithoutALayoutShowsTheDefaults)
{
    open();
    // Runs parallel to the ids below: the same three groups in the same order, so a field added to
    // one list needs its partner in the other. The first group belongs to label 1, which is
    // current when the window opens.
    const QStringList expectedTexts[] = {
        {"8.4", "0.65", "0.2", "0.6", "6"}, // the title's width, height, left, top, font size
        {"1", "1", "1", "1"}, // page margins
        {"8.8", "8.8", "0.35", "0", "0.5", "0"}, // receipt width, height, top, bottom, left, right
    };
    const std::vector<int> ids[] = {
        {CReceiptDesignerDlg::LabelWidth, CReceiptDesignerDlg::LabelHeight, CReceiptDesignerDlg::LabelLeft,
            CReceiptDesignerDlg::LabelTop, CReceiptDesignerDlg::FontSize},
        {CReceiptDesignerDlg::PageTop, CReceiptDesignerDlg::PageBottom, CReceiptDesignerDlg::PageLeft,
            CReceiptDesignerDlg::PageRight},
        {CReceiptDesignerDlg::ReceiptWidth, CReceiptDesignerDlg::ReceiptHeight, CReceiptDesignerDlg::ReceiptTop,
            CReceiptDesignerDlg::ReceiptBottom, CReceiptDesignerDlg::ReceiptLeft, CReceiptDesignerDlg::ReceiptRight},
    };
    for (int group = 0; group < 3; ++group)
        for (size_t i = 0; i < ids[group].size(); ++i)
            EXPECT_EQ(expectedTexts[group][int(i)], dialog->GetDlgItemText(ids[group][i])) << ids[group][i];
    EXPECT_EQ(1, dialog->currentLabelId());
    EXPECT_EQ(25, labelList()->count());
    EXPECT_EQ(1, labelList()->currentData().toInt());
    EXPECT_EQ(1011, labelList()->itemData(24).toInt());
    EXPECT_EQ(Translate("ReceiptDesigner", "PAYMENT_DETAILS"), labelList()->itemText(10));
    EXPECT_EQ(QStringLiteral("David CLM"), dialog->layout().LabelSettings[1].FontFamily);
    EXPECT_EQ(RGB(0, 0, 0), dialog->findChild<CColourPicker*>()->GetColour());
    // The alignment buttons have consecutive ids, so AlignLeft plus the stored value is the ticked
    // one; here the value is 1. The casts give the list a single type.
    for (int id : {int(CReceiptDesignerDlg::AlignLeft + 1), int(CReceiptDesignerDlg::Bold),
             int(CReceiptDesignerDlg::OrderLeftToRight), int(CReceiptDesignerDlg::OriginalAndCopy),
             int(CReceiptDesignerDlg::DatesBoth)})
        EXPECT_TRUE(checked(id)) << id;
    for (int id : {int(CReceiptDesignerDlg::Hidden), int(CReceiptDesignerDlg::PrintTwice)})
        EXPECT_FALSE(checked(id)) << id;
    // The title is a built-in label, so it takes no text of its own.
    EXPECT_FALSE(dialog->item(CReceiptDesignerDlg::CustomText)->isEnabled());
}

TEST_F(CReceiptDesignerDlgTest, AStoredLayoutIsShownLabelByLabel)
{
    DesignedReceiptSettings layout;
    layout.PageTop = 2.5f;
    layout.ReceiptPrintOrderRTL = true;
    layout.DateMode = 2;
    // Label 1 gets an unusual width and label 4 keeps the default, so the last check can tell
    // whether picking another label reloads the fields.
    layout.LabelSettings[1].LabelWidth = 7.25f;
    layout.LabelSettings[4].FontBold = true;
    layout.LabelSettings[4].TextAlign = 2;
    layout.LabelSettings[4].FontColor = RGB(200, 10, 10);
    // Has to be stored before open(), as the dialog takes its layout from the data file.
    ASSERT_TRUE(SaveSerializable(DesignedReceiptSettings::RowName, db(), &layout));
    open();
    EXPECT_EQ(QStringLiteral("2.5"), dialog->GetDlgItemText(CReceiptDesignerDlg::PageTop));
    EXPECT_EQ(QStringLiteral("7.25"), dialog->GetDlgItemText(CReceiptDesignerDlg::LabelWidth));
    EXPECT_TRUE(checked(CReceiptDesignerDlg::OrderRightToLeft));
    // The date buttons follow the same scheme as the alignment: DatesBoth plus DateMode, here 2.
    EXPECT_TRUE(checked(CReceiptDesignerDlg::DatesBoth + 2));
    pick(4);
    EXPECT_EQ(4, dialog->currentLabelId());
    EXPECT_TRUE(checked(CReceiptDesignerDlg::Bold));
    EXPECT_TRUE(checked(CReceiptDesignerDlg::AlignLeft + 2));
    EXPECT_EQ(RGB(200, 10, 10), dialog->findChild<CColourPicker*>()->GetColour());
    // Back to the default 8.4: the 7.25 of label 1 must not stay in the box when label 4 is shown.
    EXPECT_EQ(QStringLiteral("8.4"), dialog->GetDlgItemText(CReceiptDesignerDlg::LabelWidth));
}

TEST_F(CReceiptDesignerDlgTest, OnlyCustomLabelsTakeAText)
{
    open();
    pick(4);
    EXPECT_FALSE(dialog->item(CReceiptDesignerDlg::CustomText)->isEnabled());
    pick(1004);
    EXPECT_TRUE(dialog->item(CReceiptDesignerDlg::CustomText)->isEnabled());
    dialog->SetDlgItemText(CReceiptDesignerDlg::CustomText, "With thanks");
    // The text is in the layout at once, without OK or a change of label.
    EXPECT_EQ(QStringLiteral("With thanks"), dialog->layout().LabelSettings[1004].CustomText);
    pick(4);
    // Label 4 has no text, so the box has to be emptied; otherwise it would show the text of label
    // 1004.
    EXPECT_EQ(QString(), dialog->GetDlgItemText(CReceiptDesignerDlg::CustomText));
}

TEST_F(CReceiptDesignerDlgTest, EveryControlWritesIntoTheLayoutAtOnce)
{
    open();
    // From here the label controls write to label 5, while the page and receipt fields belong to
    // the layout as a whole.
    pick(5);
    dialog->SetDlgItemText(CReceiptDesignerDlg::LabelWidth, "3.5");
    dialog->SetDlgItemText(CReceiptDesignerDlg::FontSize, "12");
    // These three inputs test the limits of typing: text that is no number becomes 0, while -3 and
    // 250 are taken as they are, with no clamping.
    dialog->SetDlgItemText(CReceiptDesignerDlg::LabelTop, "abc");
    dialog->SetDlgItemText(CReceiptDesignerDlg::ReceiptWidth, "-3");
    dialog->SetDlgItemText(CReceiptDesignerDlg::PageLeft, "250");
    dialog->pressButton(CReceiptDesignerDlg::Hidden);
    dialog->pressButton(CReceiptDesignerDlg::Italic);
    dialog->pressButton(CReceiptDesignerDlg::AlignLeft + 2);
    dialog->pressButton(CReceiptDesignerDlg::OrderRightToLeft);
    dialog->pressButton(CReceiptDesignerDlg::DatesBoth + 1);
    auto* fonts = dialog->findChild<CFontPreviewCombo*>();
    ASSERT_GT(fonts->count(), 0);
    // Takes the last font in the list, whatever it is called, because the fonts depend on the
    // machine.
    fonts->setCurrentIndex(fonts->count() - 1);
    auto* picker = dialog->findChild<CColourPicker*>();
    picker->ShowPopup();
    ASSERT_NE(nullptr, picker->popup());
    picker->popup()->choose(RGB(0, 0, 255));

    const DesignedReceiptSettings& l = dialog->layout();
    // A reference into the dialog's own layout, not a copy, so the later check after the spin's
    // step sees the new width without fetching it again.
    const ReceiptLabelSettings& label = l.LabelSettings.Labels().at(5);
    EXPECT_FLOAT_EQ(3.5f, label.LabelWidth);
    EXPECT_FLOAT_EQ(12.f, label.FontSize);
    EXPECT_FLOAT_EQ(0.f, label.LabelTop) << "text that is no number reads as the spin reads it";
    EXPECT_FLOAT_EQ(-3.f, l.ReceiptWidth) << "stored as typed";
    EXPECT_FLOAT_EQ(250.f, l.PageLeft);
    EXPECT_TRUE(label.IsHidden);
    EXPECT_TRUE(label.FontItalic);
    EXPECT_EQ(2, label.TextAlign);
    EXPECT_EQ(fonts->itemText(fonts->count() - 1), label.FontFamily);
    EXPECT_EQ(RGB(0, 0, 255), label.FontColor);
    EXPECT_TRUE(l.ReceiptPrintOrderRTL);
    EXPECT_EQ(1, l.DateMode);
    EXPECT_FLOAT_EQ(8.4f, l.LabelSettings.Labels().at(1).LabelWidth) << "the other labels stay";

    // One step adds 0.1 to the typed 3.5, which gives 3.6 and shows that the spin starts from the
    // edited value.
    dynamic_cast<CDecimalSpinCtrl*>(dialog->item(1390))->Step(+1); // the width's spin
    EXPECT_FLOAT_EQ(3.6f, label.LabelWidth) << "the spin's step";
}

TEST_F(CReceiptDesignerDlgTest, PrintTwiceGreysOriginalAndCopyButKeepsItsTick)
{
    open();
    dialog->pressButton(CReceiptDesignerDlg::PrintTwice);
    EXPECT_FALSE(dialog->item(CReceiptDesignerDlg::OriginalAndCopy)->isEnabled());
    // The disabled box keeps its tick and is stored that way, so the earlier choice returns when
    // printing twice is switched off.
    EXPECT_TRUE(checked(CReceiptDesignerDlg::OriginalAndCopy));
    dialog->pressButton(IDOK);
    const DesignedReceiptSettings layout = stored();
    EXPECT_TRUE(layout.PrintTwice);
    EXPECT_TRUE(layout.PrintOriginalAndCopy);

    // A fresh window has to derive the grey state from the stored layout, since no button has been
    // pressed in it yet.
    open();
    EXPECT_FALSE(dialog->item(CReceiptDesignerDlg::OriginalAndCopy)->isEnabled());
    dialog->pressButton(CReceiptDesignerDlg::PrintTwice);
    EXPECT_TRUE(dialog->item(CReceiptDesignerDlg::OriginalAndCopy)->isEnabled());
}

TEST_F(CReceiptDesignerDlgTest, CancelLeavesTheStoredLayoutAsItWas)
{
    DesignedReceiptSettings layout;
    layout.LabelSettings[2].LabelLeft = 3;
    ASSERT_TRUE(SaveSerializable(DesignedReceiptSettings::RowName, db(), &layout));
    // The raw text is compared, so a rewrite of the row that changed its content in some other way
    // would be noticed too.
    const QString before = storedRow();
    open();
    dialog->SetDlgItemText(CReceiptDesignerDlg::LabelWidth, "9");
    dialog->SetDlgItemText(CReceiptDesignerDlg::PageTop, "4");
    dialog->pressButton(IDCANCEL);
    EXPECT_EQ(before, storedRow());
}

TEST_F(CReceiptDesignerDlgTest, ThePreviewPrintsSixteenStampsWithTheirTotalsAndMarksNothing)
{
    // A real receipt with the same number as the printed sample, 112, and not yet printed. If the
    // preview marked receipts as printed, this row would change.
    execute("INSERT INTO receipts (id, member_id, credit_ids, amount, date, lname, fname, is_donation, printed, "
            "cancelled) VALUES (112, 0, '', 5, '2024-01-01', 'Real', 'Receipt', 1, 0, 0)");
    open();
    const QStringList pages = printPreview();
    ASSERT_EQ(4, pages.size()) << "four cells a page";
    const QString all = pages.join(u'\n');
    // Eight originals and eight copies make the 16 stamps; at four a page they fill the 4 pages.
    EXPECT_EQ(8, all.count(Translate("Accounting", "ORIGINAL")));
    EXPECT_EQ(8, all.count(Translate("Accounting", "COPY")));
    // Two appearances on each of the 16 stamps give 32.
    EXPECT_EQ(32, all.count("000112")) << "the number alone and after its caption";
    // The dot is escaped so that it matches just a dot, and again there are two hits per stamp, 2
    // x 16 = 32.
    EXPECT_EQ(32, all.count(QRegularExpression("292\\.00 "))) << "the amount and the table's total";
    EXPECT_EQ(16, all.count(Translate("Reports", "TOTAL_SUM")));
    EXPECT_EQ(16, all.count("150.00"));
    EXPECT_EQ(0, scalar("SELECT printed FROM receipts WHERE id=112")) << "the sample is never marked";

    dialog->pressButton(IDOK);
    const DesignedReceiptSettings layout = stored();
    // The same 25 labels as in the label list.
    EXPECT_EQ(25u, layout.LabelSettings.Labels().size()) << "every label the preview drew is stored";
}

TEST_F(CReceiptDesignerDlgTest, AFailedSaveIsToldAndTheWindowStaysOpenWithItsEdits)
{
    // The condition limits the failure to the layout's row, so other settings can still be
    // inserted.
    execute("CREATE TRIGGER no_layout BEFORE INSERT ON settings WHEN NEW.name='DesignedReceiptConfiguration' "
            "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    open();
    // A widget that was not shown reports itself as not visible, so without this the check that
    // the window stays open would fail.
    dialog->show();
    dialog->SetDlgItemText(CReceiptDesignerDlg::PageTop, "3");
    Dialog::answerNextModal(IDOK);
    dialog->pressButton(IDOK);
    EXPECT_EQ(Translate("Global", "SAVE_FAILED"), Dialog::lastShownText());
    EXPECT_TRUE(dialog->isVisible());
    // The edit is still in memory, so the user can press OK again without typing it anew.
    EXPECT_FLOAT_EQ(3.f, dialog->layout().PageTop);
    // No partial row was left behind by the failed save.
    EXPECT_EQ(QStringLiteral("<none>"), storedRow());
}

TEST_F(CReceiptDesignerDlgTest, TheLookOptionsOpenTheDesigner)
{
    CDesignReceiptsDlg options(nullptr, db());
    options.Create();
    EXPECT_TRUE(options.item(CDesignReceiptsDlg::EditDesign)->isEnabled());
    // The designer opens as a modal window inside the press and is cancelled by this answer.
    Dialog::answerNextModal(IDCANCEL);
    options.pressButton(CDesignReceiptsDlg::EditDesign);
    // No answer left over means that a modal window did open and took it.
    EXPECT_EQ(0, Dialog::pendingPreAnswers());
}

} // namespace
