/*
 * Lets the user set label sizes, font and name format, and draws the labels page by page for the
 * print preview. The settings fill the controls at the start and are written back in OnOK.
 * OnPreview takes the sizes from the controls and runs the preview, whose messages lead to
 * OnBeginPrinting, which collects the labels and counts the pages, and to OnPrintPage, which draws
 * one page. Sizes, grid and labels are kept in members between these steps, so the sizes must be
 * read before the preview runs.
 */
#include "seating/CSeatsLabelsDlg.h"

#include "app/CVelmo2App.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "core/RegisteredMessages.h"
#include "core/SQLiteDatabase.h"
#include "platform/CDC.h"
#include "platform/widgets/CButtonST.h"
#include "seating/CSeatsMappingDlg.h"
#include "seating/CSeatsMappingWnd.h"
#include "seating/SeatPrintPreview.h"
#include "seating/SeatPrintRecords.h"
#include "settings/Velmo2Settings.h"
#include "platform/widgets/CColourPicker.h"
#include "ui/CDecimalSpinCtrl.h"
#include "platform/widgets/CFontPreviewCombo.h"
#include "ui/CPrintInfo.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/PrintJobName.h"
#include "ui/DrawTextInBox.h"
#include "ui_CSeatsLabelsDlg.h"

#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

const QString kDefaultFace = QStringLiteral("Tahoma");
constexpr int kNameModes = 4;
constexpr int kLineModes = 2;

// The settings' lengths (centimetres) in the order of the edits.
std::array<float*, 10> storedLengths(Velmo2Settings& s)
{
    // Entry i here, in sizeFields and in kLengths stands for the same length. Changing the order
    // in one of them alone would move values into the wrong edits.
    return {&s.SeatLabels_PageMargin_L, &s.SeatLabels_PageMargin_T, &s.SeatLabels_PageMargin_R,
        &s.SeatLabels_PageMargin_B, &s.SeatLabels_Label_W, &s.SeatLabels_Label_H, &s.SeatLabels_LabelMargin_L,
        &s.SeatLabels_LabelMargin_T, &s.SeatLabels_LabelMargin_R, &s.SeatLabels_LabelMargin_B};
}

std::array<float*, 10> sizeFields(SeatLabelSizes& s)
{
    // The pointers lead into the caller's struct, which must outlive the array.
    return {&s.pageLeft, &s.pageTop, &s.pageRight, &s.pageBottom, &s.width, &s.height, &s.left, &s.top, &s.right,
        &s.bottom};
}

} // namespace

const CSeatsLabelsDlg::LengthControls CSeatsLabelsDlg::kLengths[10] = {{1506, 1389}, {1503, 1386}, {1505, 1388},
    {1504, 1387}, {1507, 1390}, {1508, 1391}, {1518, 1519}, {1513, 1514}, {1522, 1517}, {1515, 1516}};

CSeatsLabelsDlg::CSeatsLabelsDlg(CSeatsMappingDlg* editor, AutoOpenDatabase* database)
    : CSKDialog(DialogTemplates::CSeatsLabelsDlg, editor), ui_(std::make_unique<Ui::CSeatsLabelsDlg>()),
      editor_(editor), database_(database), settings_(&AfxGetApp()->settings)
{
    ui_->setupUi(body());
    setWindowTitle(tr("Seat labels printing"));
    onCommand(Preview, &CSeatsLabelsDlg::OnPreview);
    // The preview passes its device context and print info as the two message parameters, so the
    // casts here must match the types it sends.
    onMessage(WM_PREVIEW_BEGIN_PRINTING, [this](WPARAM dc, LPARAM info) -> LRESULT {
        OnBeginPrinting(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info));
        return 0;
    });
    onMessage(WM_PREVIEW_PRINT, [this](WPARAM dc, LPARAM info) -> LRESULT {
        OnPrintPage(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info));
        return 0;
    });
}

CSeatsLabelsDlg::~CSeatsLabelsDlg() = default;

// Answers null when the id is not a decimal spin. The callers here use the result untested, so
// they must pass a spin id from kLengths or FontSizeSpin.
CDecimalSpinCtrl* CSeatsLabelsDlg::spin(int id) const { return dynamic_cast<CDecimalSpinCtrl*>(item(id)); }

bool CSeatsLabelsDlg::OnInitDialog()
{
    // CollectLabels reads the hall through the editor without testing it, so the dialog ends here,
    // before any control is set up, when there is none.
    if (!editor_) {
        EndDialog(3);
        return false;
    }
    SetSkin(1);
    ui_->previewButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    for (int id : {int(Preview), int(IDOK), int(IDCANCEL)})
        static_cast<CButtonST*>(item(id))->SetFaceColor(backgroundColor());
    for (const auto& length : kLengths) {
        CDecimalSpinCtrl* control = spin(length.spin);
        control->SetBuddy(qobject_cast<QLineEdit*>(item(length.edit)));
        control->precision = 2;
        control->trimZeros = true;
        // The edits hold centimetres, from 0 to 100 in steps of a millimetre.
        control->SetRange(0.0, 100.0, 0.1);
    }
    CDecimalSpinCtrl* size = spin(FontSizeSpin);
    size->SetBuddy(ui_->fontSizeEdit);
    size->precision = 2;
    size->trimZeros = true;
    size->SetRange(0.0, 150.0, 1.0);
    ui_->fontCombo->SetPreviewStyle(CFontPreviewCombo::NameThenSample);
    const QString sample = Translate(QStringLiteral("Global"), QStringLiteral("FONT_FACE_SAMPLE"));
    if (!sample.isEmpty())
        ui_->fontCombo->SetSampleText(sample);
    loadFromSettings();
    return true;
}

void CSeatsLabelsDlg::loadFromSettings()
{
    const auto stored = storedLengths(*settings_);
    for (std::size_t i = 0; i < stored.size(); ++i)
        spin(kLengths[i].spin)->SetValue(*stored[i]);
    spin(FontSizeSpin)->SetValue(settings_->SeatLabels_FontSize);
    ui_->fontCombo->SelectFontName(settings_->SeatLabels_FontFace);
    ui_->fontColourPicker->SetColour(settings_->SeatLabels_FontColor);
    CheckDlgButton(Bold, settings_->SeatLabels_FontBold);
    CheckDlgButton(Italic, settings_->SeatLabels_FontItalic);
    CheckDlgButton(Underline, settings_->SeatLabels_FontUnderline);
    // The radio ids run on from the first one, so the stored mode is added to it. The clamp keeps
    // a stray setting inside the group: a name mode of 7 becomes 3 and checks 1308, where 1312
    // would lie outside both groups.
    CheckDlgButton(FirstNameMode + std::clamp(settings_->SeatLabels_NameMode, 0, kNameModes - 1), BST_CHECKED);
    CheckDlgButton(FirstLineMode + std::clamp(settings_->SeatLabels_LineMode, 0, kLineModes - 1), BST_CHECKED);
}

// Answers the checked button's place in its group, the reverse of the sum in loadFromSettings.
// With none checked it answers 0, the first mode.
int CSeatsLabelsDlg::checkedRadio(int first, int count) const
{
    for (int i = 0; i < count; ++i) {
        if (IsDlgButtonChecked(first + i))
            return i;
    }
    return 0;
}

void CSeatsLabelsDlg::OnOK()
{
    const auto stored = storedLengths(*settings_);
    // The settings keep centimetres as the edits do, so nothing is converted here; readSizes makes
    // the millimetres.
    for (std::size_t i = 0; i < stored.size(); ++i)
        *stored[i] = float(spin(kLengths[i].spin)->GetValue());
    settings_->SeatLabels_FontSize = float(spin(FontSizeSpin)->GetValue());
    const QString face = ui_->fontCombo->GetSelectedFontName();
    settings_->SeatLabels_FontFace = face.isEmpty() ? kDefaultFace : face;
    settings_->SeatLabels_FontColor = ui_->fontColourPicker->GetColour();
    settings_->SeatLabels_FontBold = IsDlgButtonChecked(Bold) != 0;
    settings_->SeatLabels_FontItalic = IsDlgButtonChecked(Italic) != 0;
    settings_->SeatLabels_FontUnderline = IsDlgButtonChecked(Underline) != 0;
    settings_->SeatLabels_NameMode = checkedRadio(FirstNameMode, kNameModes);
    settings_->SeatLabels_LineMode = checkedRadio(FirstLineMode, kLineModes);
    // Printing goes through the preview; the window's note says so.
    CSKDialog::OnOK();
}

SeatLabelSizes CSeatsLabelsDlg::readSizes() const
{
    SeatLabelSizes sizes;
    const auto fields = sizeFields(sizes);
    // Centimetres become millimetres here: an edit showing 2.5 gives 25.
    for (std::size_t i = 0; i < fields.size(); ++i)
        *fields[i] = float(spin(kLengths[i].spin)->GetValue()) * 10;
    return sizes;
}

void CSeatsLabelsDlg::OnPreview()
{
    // The preview is made on first use and kept for later runs, so its guides and document name
    // are set anew each time.
    if (!preview_)
        preview_ = MakeSeatPrintPreview(this);
    sizes_ = readSizes();
    // The guides take tenths of a millimetre, cut to whole millimetres first: 12.7 becomes 12 and
    // then 120. The labels themselves are laid out from the uncut sizes.
    auto tenths = [](float mm) { return int(std::trunc(mm)) * 10; };
    preview_->SetMarginGuides(
        tenths(sizes_.pageLeft), tenths(sizes_.pageTop), tenths(sizes_.pageRight), tenths(sizes_.pageBottom), true);
    // The labels are measured from the corner of the printable area.
    preview_->SetPhysicalOffsetShift(false);
    // Each hall's labels a file of their own.
    preview_->SetDocumentName(DocumentHolding(windowTitle(), editor_ ? editor_->hallName() : QString()));
    preview_->DoModal();
}

void CSeatsLabelsDlg::CollectLabels()
{
    // The guard comes before the request for the database and lives to the end of the function, so
    // that it spans the reading of the members' names.
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    // Without the database the last run's labels stand.
    if (!SQLite::Database::IsOpen(db))
        return;
    SeatMemberNames names(db);
    labels_ = CollectSeatLabels(editor_->canvas()->hall(), names);
}

SeatLabelGrid CSeatsLabelsDlg::layOut(CDC* dc, const CPrintInfo* info) const
{
    // Dots per inch divided by 25.4 are dots per millimetre, the unit of sizes_: 300 dpi gives
    // about 11.8.
    return LayOutSeatLabels(info->m_rectDraw, dc->logPixelsX() / 25.4, dc->logPixelsY() / 25.4, sizes_);
}

void CSeatsLabelsDlg::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    // The page count needs both the labels and the grid, so both are renewed before it is set.
    CollectLabels();
    grid_ = layOut(dc, info);
    info->SetMaxPage(UINT(SeatLabelPageCount(int(labels_.size()), grid_.perPage())));
}

QFont CSeatsLabelsDlg::labelFont(CDC* dc) const
{
    const QString selected = ui_->fontCombo->GetSelectedFontName();
    // The size is in millimetres and the height in whole device pixels: 5 mm at 300 dpi is 59.06,
    // cut to 59. Size and style come from the controls, so the preview shows choices not yet saved
    // by OK.
    const int height = int(std::trunc(spin(FontSizeSpin)->GetValue() * (dc->logPixelsY() / 25.4)));
    QFont font = dc->CreateFont(height, IsDlgButtonChecked(Bold) ? FW_BOLD : FW_NORMAL, IsDlgButtonChecked(Italic),
        IsDlgButtonChecked(Underline), false, selected.isEmpty() ? kDefaultFace : selected);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void CSeatsLabelsDlg::OnPrintPage(CDC* dc, CPrintInfo* info)
{
    // The grid is worked out again for each page from the context and rectangle given for it, so
    // that positions fit the device being drawn on.
    grid_ = layOut(dc, info);
    const int perPage = grid_.perPage();
    // When no label fits the page there is nothing to place. Returning before SaveDC keeps the
    // save and restore paired.
    if (perPage <= 0)
        return;
    dc->SaveDC();
    dc->SelectFont(labelFont(dc));
    dc->SelectPen(CDC::CreatePen(PS_DOT, 1, RGB(0, 0, 0)));
    // The frame is drawn after the text, and a filled rectangle would cover the name.
    dc->SelectBrush(CDC::NullBrush());
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(ui_->fontColourPicker->GetColour());
    const bool oneLine = IsDlgButtonChecked(FirstLineMode) != 0;
    const int nameMode = checkedRadio(FirstNameMode, kNameModes);

    // Pages count from 1. With 24 labels to a page and 60 in all, page 3 starts at label 48 and
    // stops before 60, filling the grid's places 0 to 11. A page past the end draws nothing.
    const std::size_t first = std::size_t(info->m_nCurPage - 1) * std::size_t(perPage);
    const std::size_t last = std::min(labels_.size(), first + std::size_t(perPage));
    for (std::size_t i = first; i < last; ++i) {
        const QRect label = grid_.label(int(i - first));
        // A name too long for its label at the chosen size prints smaller, never into the next label.
        const int side = dc->PointsToPixels(1);
        // The text box is a point narrower than the label on each side, which keeps the name off
        // the frame.
        DrawTextInBox(*dc, SeatLabelText(labels_[i], nameMode, oneLine), label.adjusted(side, 0, -side, 0),
            DT_CENTER | DT_VCENTER);
        // The frames help to place the labels on screen; the label sheet has its own.
        if (info->m_bPreview)
            dc->Rectangle(label);
    }
    dc->RestoreDC(-1);
}
