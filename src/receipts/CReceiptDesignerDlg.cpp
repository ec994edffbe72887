/*
 * Edits a receipt layout held in memory, with a print preview to show the result. Handlers
 * connected in the constructor write control changes straight into m_layout: page values into the
 * layout itself, label values into the entry of m_currentId, which SelectLabel changes. While
 * m_showing is set, the program is filling controls and the text and list handlers write nothing
 * back. The preview asks for pages by messages, which the dialog passes to m_job; that job reads
 * the same m_layout, so unsaved edits show. OK saves the layout to the database.
 */
#include "receipts/CReceiptDesignerDlg.h"

#include "app/CVelmo2App.h"
#include "app/HelpTopicStack.h"
#include "core/LanguageDocument.h"
#include "core/RegisteredMessages.h"
#include "core/SQLiteDatabase.h"
#include "core/SettingsTable.h"
#include "platform/CDC.h"
#include "platform/widgets/CButtonST.h"
#include "platform/widgets/CColourPicker.h"
#include "platform/widgets/CFontPreviewCombo.h"
#include "receipts/DesignedReceiptPrintJob.h"
#include "settings/DesignedReceiptSettings.h"
#include "ui/CDecimalSpinCtrl.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/SaveFailureNotice.h"
#include "ui/CPrintInfo.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/DialogTemplates.h"
#include "ui_CReceiptDesignerDlg.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// The labels in the order the list offers them, with their caption keys.
const struct {
    // The key into LabelSettings, carried as item data in the list. Rows may be reordered freely,
    // but a changed id would point at another label's settings.
    int id;
    const char* key;
} kLabels[] = {
    {1, "SYNAGOGUE_TITLE"},
    {2, "SOURCE_OR_COPY"},
    {3, "RECEIPT_NO_WITHOUT_LABEL"},
    {15, "RECEIPT_NO_WITH_LABEL"},
    {4, "RECEIVED_FROM"},
    {5, "AMOUNT"},
    {6, "RECEIPT_DATE"},
    {7, "PRINTING_DATE"},
    {8, "COMMENT"},
    {9, "ADDRESS"},
    {10, "PAYMENT_DETAILS"},
    {11, "ASSOC_NO"},
    {12, "NPO"},
    {13, "GREETING"},
    {14, "TEXT_LINE_1"},
    {1002, "CUSTOM_TEXT_1"},
    {1003, "CUSTOM_TEXT_2"},
    {1004, "CUSTOM_TEXT_3"},
    {1005, "CUSTOM_TEXT_4"},
    {1006, "CUSTOM_TEXT_5"},
    {1007, "CUSTOM_TEXT_6"},
    {1008, "CUSTOM_TEXT_7"},
    {1009, "CUSTOM_TEXT_8"},
    {1010, "CUSTOM_TEXT_9"},
    {1011, "CUSTOM_TEXT_10"},
};

// Both ends belong to the range: 1002 is CUSTOM_TEXT_1 and 1011 is CUSTOM_TEXT_10.
bool isCustomLabel(int id) { return id >= 1002 && id <= 1011; }

// Measures of the layout: edit, spin, field.
const struct {
    int edit;
    // Spin ids do not follow the order of the rows: PageLeft has 1389 but PageRight 1388, and
    // ReceiptLeft 1400 but ReceiptRight 1399. A spin therefore has to be looked up here and cannot
    // be computed from its edit.
    int spin;
    float DesignedReceiptSettings::*field;
} kLayoutMeasures[] = {
    {CReceiptDesignerDlg::PageTop, 1386, &DesignedReceiptSettings::PageTop},
    {CReceiptDesignerDlg::PageBottom, 1387, &DesignedReceiptSettings::PageBottom},
    {CReceiptDesignerDlg::PageLeft, 1389, &DesignedReceiptSettings::PageLeft},
    {CReceiptDesignerDlg::PageRight, 1388, &DesignedReceiptSettings::PageRight},
    {CReceiptDesignerDlg::ReceiptWidth, 1395, &DesignedReceiptSettings::ReceiptWidth},
    {CReceiptDesignerDlg::ReceiptHeight, 1396, &DesignedReceiptSettings::ReceiptHeight},
    {CReceiptDesignerDlg::ReceiptTop, 1397, &DesignedReceiptSettings::ReceiptTop},
    {CReceiptDesignerDlg::ReceiptBottom, 1398, &DesignedReceiptSettings::ReceiptBottom},
    {CReceiptDesignerDlg::ReceiptLeft, 1400, &DesignedReceiptSettings::ReceiptLeft},
    {CReceiptDesignerDlg::ReceiptRight, 1399, &DesignedReceiptSettings::ReceiptRight},
};

// Measures of the current label: edit, spin, field, upper bound and step.
const struct {
    int edit;
    int spin;
    // The print job takes the box measures as centimetres but FontSize as millimetres, which is
    // why the font row has its own maximum and step.
    float ReceiptLabelSettings::*field;
    double maximum;
    double step;
} kLabelMeasures[] = {
    {CReceiptDesignerDlg::LabelWidth, 1390, &ReceiptLabelSettings::LabelWidth, 100, 0.1},
    {CReceiptDesignerDlg::LabelHeight, 1391, &ReceiptLabelSettings::LabelHeight, 100, 0.1},
    {CReceiptDesignerDlg::LabelLeft, 1393, &ReceiptLabelSettings::LabelLeft, 100, 0.1},
    {CReceiptDesignerDlg::LabelTop, 1394, &ReceiptLabelSettings::LabelTop, 100, 0.1},
    {CReceiptDesignerDlg::FontSize, 1392, &ReceiptLabelSettings::FontSize, 150, 1},
};

// The three font style boxes.
const struct {
    int id;
    bool ReceiptLabelSettings::*field;
} kStyles[] = {
    {CReceiptDesignerDlg::Bold, &ReceiptLabelSettings::FontBold},
    {CReceiptDesignerDlg::Italic, &ReceiptLabelSettings::FontItalic},
    {CReceiptDesignerDlg::Underline, &ReceiptLabelSettings::FontUnderline},
};

// Selects constants and reads no table, so the preview needs no stored receipt. The column names
// are those the print job asks for. printed is 0, so that the original-and-copy option shows both
// its cells; id 112 must match the key OnPrintPreview gives the payment lines.
QString sampleReceiptsQuery()
{
    if (LanguageDocument::code == u"he")
        return QStringLiteral(
            "SELECT 112 AS id, '' AS prefix, '' AS suffix, 'פלוני' AS fname, 'אלמוני' AS lname, 292.0 AS amount, "
            "'1999-09-19' AS date, 'הערות לתשלום או לקבלה כאן' AS comment, 0 AS cancelled, 1 AS is_donation, 0 AS "
            "printed");
    return QStringLiteral("SELECT 112 AS id, '' AS prefix, '' AS suffix, 'John' AS fname, 'Doe' AS lname, 292.0 AS "
                          "amount, '1999-09-19' AS date, 'Comments or payment context here' AS comment, 0 AS cancelled, "
                          "1 AS is_donation, 0 AS printed");
}

// The two lines add up to the sample receipt: 150 + 142 = 292. A change to one amount calls for a
// change to the others.
const QString samplePaymentQueries[] = {
    QStringLiteral("SELECT 0 AS means, '10000001' AS reference, '100' AS branch, '99' AS bank, '123456' AS accountno, "
                   "'1999-10-01' AS pay_date, 150 AS amount"),
    QStringLiteral("SELECT 0 AS means, '10000001' AS reference, '100' AS branch, '99' AS bank, '123456' AS accountno, "
                   "'1999-11-01' AS pay_date, 142 AS amount"),
};

} // namespace

// The job keeps the raw pointer to m_layout, so that object is filled in place later and must not
// be exchanged for another. m_layout is declared before m_job and is therefore built before it and
// destroyed after it.
CReceiptDesignerDlg::CReceiptDesignerDlg(QWidget* parent, SQLite::Database* db)
    : CSKDialog(DialogTemplates::CReceiptDesignerDlg, parent), ui_(std::make_unique<Ui::CReceiptDesignerDlg>()),
      m_db(db), m_layout(std::make_unique<DesignedReceiptSettings>()),
      m_job(std::make_unique<DesignedReceiptPrintJob>(m_layout.get(), db))
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    // Needs the controls setupUi has just made. The handlers are live before OnInitDialog fills
    // anything, which is why the filling there runs under m_showing.
    connectControls();
    // The message carries two pointers as integers, so the casts must name the very types the
    // sender passed.
    onMessage(WM_PREVIEW_BEGIN_PRINTING, [this](WPARAM dc, LPARAM info) -> LRESULT {
        OnBeginPrinting(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info));
        return 0;
    });
    onMessage(WM_PREVIEW_PRINT, [this](WPARAM dc, LPARAM info) -> LRESULT {
        OnPrint(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info));
        return 0;
    });
}

CReceiptDesignerDlg::~CReceiptDesignerDlg() = default;

// Looked up anew at each call, so handlers connected once write to whichever label is current when
// they run. The subscript adds an entry for a label the layout does not hold yet.
ReceiptLabelSettings& CReceiptDesignerDlg::label() const { return m_layout->LabelSettings[m_currentId]; }

// Searches both tables and keeps the spin id of the matching row: PageLeft gives 1389. Callers use
// the result untested, so edit must be listed in one of the tables.
CDecimalSpinCtrl* CReceiptDesignerDlg::spinOf(int edit) const
{
    int spin = 0;
    for (const auto& m : kLayoutMeasures)
        spin = m.edit == edit ? m.spin : spin;
    for (const auto& m : kLabelMeasures)
        spin = m.edit == edit ? m.spin : spin;
    return dynamic_cast<CDecimalSpinCtrl*>(item(spin));
}

void CReceiptDesignerDlg::connectControls()
{
    // Shared wiring for the measure edits: the text change is just the signal, and the number
    // comes from the spin. write is copied into the connection because that outlives this
    // function; the lambdas below capture field by value for the same reason.
    auto edited = [this](int edit, auto write) {
        connect(qobject_cast<QLineEdit*>(item(edit)), &QLineEdit::textChanged, this, [this, edit, write] {
            if (!m_showing)
                write(float(spinOf(edit)->GetValue()));
        });
    };
    for (const auto& m : kLayoutMeasures)
        edited(m.edit, [this, field = m.field](float value) { (*m_layout).*field = value; });
    for (const auto& m : kLabelMeasures)
        edited(m.edit, [this, field = m.field](float value) { label().*field = value; });
    connect(ui_->customTextEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_showing)
            label().CustomText = text;
    });
    // The id is taken from the item data, not from the position. An index of -1, as after clear(),
    // yields 0 and is passed over.
    connect(ui_->labelCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        const int id = ui_->labelCombo->itemData(index).toInt();
        if (!m_showing && id > 0)
            SelectLabel(id);
    });
    connect(ui_->fontCombo, &QComboBox::currentIndexChanged, this, [this] {
        // An empty name, meaning no face is selected, must not wipe the label's stored family.
        const QString face = ui_->fontCombo->GetSelectedFontName();
        if (!m_showing && !face.isEmpty())
            label().FontFamily = face;
    });
    connect(ui_->fontColourPicker, &CColourPicker::colourChosen, this, [this](COLORREF colour) {
        label().FontColor = colour;
    });
    onCommand(Hidden, [this] { label().IsHidden = IsDlgButtonChecked(Hidden) == BST_CHECKED; });
    for (const auto& style : kStyles)
        onCommand(style.id, [this, style] { label().*style.field = IsDlgButtonChecked(style.id) == BST_CHECKED; });
    // Consecutive ids again: 1017, 1018 and 1019 store 0, 1 and 2, which drawLabel reads as left,
    // centre and right.
    for (int i = 0; i < 3; ++i)
        onCommand(AlignLeft + i, [this, i] { label().TextAlign = i; });
    onCommand(OrderLeftToRight, [this] { m_layout->ReceiptPrintOrderRTL = false; });
    onCommand(OrderRightToLeft, [this] { m_layout->ReceiptPrintOrderRTL = true; });
    for (int i = 0; i < 3; ++i)
        onCommand(DatesBoth + i, [this, i] { m_layout->DateMode = i; });
    onCommand(OriginalAndCopy,
        [this] { m_layout->PrintOriginalAndCopy = IsDlgButtonChecked(OriginalAndCopy) == BST_CHECKED; });
    onCommand(PrintTwice, [this] {
        m_layout->PrintTwice = IsDlgButtonChecked(PrintTwice) == BST_CHECKED;
        // Paginate tests PrintTwice first, so the other option has no effect while it is on. The
        // box is greyed but its value stays in the layout and counts again once PrintTwice is
        // cleared.
        EnableDlgItem(OriginalAndCopy, !m_layout->PrintTwice);
    });
    onCommand(PrintPreview, &CReceiptDesignerDlg::OnPrintPreview);
}

bool CReceiptDesignerDlg::OnInitDialog()
{
    CSKDialog::OnInitDialog();
    PushHelpTopic();
    m_helpTopicPushed = true;
    AfxGetApp()->helpTopic = QStringLiteral("Receipt Designer.htm");
    SetSkin(1);
    for (CButtonST* button : {ui_->previewButton, ui_->saveButton, ui_->cancelButton})
        button->SetFaceColor(backgroundColor());

    // Held over the whole filling. Without it, setting up spins and lists could fire the change
    // handlers and put control contents into the layout before the stored one is loaded.
    m_showing = true;
    for (const auto& m : kLayoutMeasures) {
        CDecimalSpinCtrl* spin = dynamic_cast<CDecimalSpinCtrl*>(item(m.spin));
        spin->SetBuddy(qobject_cast<QLineEdit*>(item(m.edit)));
        spin->precision = 2;
        spin->trimZeros = true;
        spin->SetRange(0.0, 100.0, 0.1);
    }
    for (const auto& m : kLabelMeasures) {
        CDecimalSpinCtrl* spin = dynamic_cast<CDecimalSpinCtrl*>(item(m.spin));
        spin->SetBuddy(qobject_cast<QLineEdit*>(item(m.edit)));
        spin->precision = 2;
        spin->trimZeros = true;
        spin->SetRange(0.0, m.maximum, m.step);
    }
    ui_->fontCombo->SetPreviewStyle(CFontPreviewCombo::NameThenSample);
    ui_->fontCombo->Init();
    const QString sample = Translate(QStringLiteral("Global"), QStringLiteral("FONT_FACE_SAMPLE"));
    if (!sample.isEmpty())
        ui_->fontCombo->SetSampleText(sample);
    ui_->fontColourPicker->SetPopupTexts(Translate(QStringLiteral("Letters"), QStringLiteral("COLOUR_DEFAULT")),
        Translate(QStringLiteral("Letters"), QStringLiteral("COLOUR_CUSTOM")));
    fillLabelList();

    // Loaded into the existing object, since m_job points to it. Without an open database the
    // layout keeps its initial values.
    if (SQLite::Database::IsOpen(m_db))
        LoadSerializable(DesignedReceiptSettings::RowName, m_db, m_layout.get());
    showLayout();
    m_showing = false;
    // Needed although the list already stands on its first entry: that selection was made under
    // m_showing, so its handler did nothing and the label controls are still unfilled.
    SelectLabel(1);
    return true;
}

void CReceiptDesignerDlg::fillLabelList()
{
    QComboBox* list = ui_->labelCombo;
    list->clear();
    for (const auto& entry : kLabels)
        list->addItem(Translate(QStringLiteral("ReceiptDesigner"), QLatin1String(entry.key)), entry.id);
    list->setCurrentIndex(0);
}

// Setting the spin changes the text of its edit, so callers hold m_showing. That keeps the shown
// rounding out of the layout: a stored 1.234 shows as 1.23 but stays 1.234 until the field is
// edited.
void CReceiptDesignerDlg::showMeasure(int edit, float value) { spinOf(edit)->SetValue(double(value)); }

void CReceiptDesignerDlg::showLayout()
{
    const DesignedReceiptSettings& l = *m_layout;
    for (const auto& m : kLayoutMeasures)
        showMeasure(m.edit, l.*m.field);
    CheckDlgButton(l.ReceiptPrintOrderRTL ? OrderRightToLeft : OrderLeftToRight, BST_CHECKED);
    // A stored mode outside 0 to 2 is shown as the first choice; 3, for example, checks DatesBoth.
    const int dates = l.DateMode >= 0 && l.DateMode < 3 ? l.DateMode : 0;
    CheckDlgButton(DatesBoth + dates, BST_CHECKED);
    CheckDlgButton(OriginalAndCopy, l.PrintOriginalAndCopy ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(PrintTwice, l.PrintTwice ? BST_CHECKED : BST_UNCHECKED);
    EnableDlgItem(OriginalAndCopy, !l.PrintTwice);
}

// The label being left needs no saving, as its handlers wrote at each change. m_currentId must
// change before label() is called, or the controls would show the old entry. On return m_showing
// is false whatever it was before, so call this after any wider filling, not within it.
void CReceiptDesignerDlg::SelectLabel(int id)
{
    m_currentId = id;
    const ReceiptLabelSettings& l = label();
    m_showing = true;
    const int index = ui_->labelCombo->findData(id);
    if (index >= 0)
        ui_->labelCombo->setCurrentIndex(index);
    CheckDlgButton(Hidden, l.IsHidden ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(CustomText, l.CustomText);
    // drawLabel prints CustomText for custom labels and takes the text of the others from the
    // receipt, so the edit is closed for those.
    EnableDlgItem(CustomText, isCustomLabel(id));
    for (const auto& m : kLabelMeasures)
        showMeasure(m.edit, l.*m.field);
    ui_->fontCombo->SelectFontName(l.FontFamily);
    for (const auto& style : kStyles)
        CheckDlgButton(style.id, l.*style.field ? BST_CHECKED : BST_UNCHECKED);
    // Falls back to left for any value but 1 and 2, just as drawLabel does, so the checked button
    // agrees with the print.
    const int align = l.TextAlign == 1 || l.TextAlign == 2 ? l.TextAlign : 0;
    CheckDlgButton(AlignLeft + align, BST_CHECKED);
    ui_->fontColourPicker->SetColour(l.FontColor);
    m_showing = false;
}

void CReceiptDesignerDlg::OnPrintPreview()
{
    // Created at the first preview and reused afterwards.
    if (!m_preview) {
        m_preview = std::make_unique<CPrintPreviewDlg>(this);
        m_preview->SetProgramTexts(LanguageDocument::rightToLeft != 0);
    }
    SQLite::TablePtr receipts = m_db ? m_db->Query(sampleReceiptsQuery()) : SQLite::TablePtr();
    // Each round doubles the table: 1, 2, 4, then 8 rows. The copy is taken first so that Append
    // does not read from the table it is growing.
    for (int copy = 0; receipts && copy < 3; ++copy) {
        const SQLite::Table whole = *receipts;
        receipts->Append(whole);
    }
    std::map<qint64, SQLite::TablePtr> payments;
    if (m_db) {
        SQLite::TablePtr lines = m_db->Query(samplePaymentQueries[0]);
        SQLite::TablePtr second = m_db->Query(samplePaymentQueries[1]);
        if (lines && second)
            lines->Append(*second);
        // Filed under the sample receipt's id, by which drawPaymentLines looks it up; the eight
        // rows share this one entry. A failed query leaves a null table here, which the job skips.
        payments[112] = std::move(lines);
    }
    // Comes before DoModal because the preview's messages use what is attached here. Attaching at
    // every preview also gives the margin guides the present page margins.
    m_job->Attach(m_preview.get(), std::move(receipts), std::move(payments));
    m_preview->DoModal();
}

void CReceiptDesignerDlg::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    m_job->Paginate(dc, info);
    // With no receipts Paginate reports 0 pages; raising that to 1 leaves the preview one sheet to
    // show, on which DrawPage finds nothing to draw.
    if (info->GetMaxPage() == 0)
        info->SetMaxPage(1);
}

void CReceiptDesignerDlg::OnPrint(CDC* dc, CPrintInfo* info) { m_job->DrawPage(dc, info); }

void CReceiptDesignerDlg::OnOK()
{
    // A database that is not open takes the same way as a refused save: the dialog stays open and
    // the edits stay in m_layout.
    if (!SQLite::Database::IsOpen(m_db)
        || !SaveSerializable(DesignedReceiptSettings::RowName, m_db, m_layout.get())) {
        // A file that takes no change has told why; the disk is not to blame.
        if (const QString failure = SaveFailureText("SAVE_FAILED"); !failure.isEmpty())
            CMessageBoxDlg(this).Show(failure, QString(), CMessageBoxDlg::Ok);
        return;
    }
    EndDialog(IDOK);
}

void CReceiptDesignerDlg::done(int result)
{
    // The flag keeps pushes and pops paired if the dialog ends without having been initialised.
    if (m_helpTopicPushed) {
        PopHelpTopic();
        m_helpTopicPushed = false;
    }
    CSKDialog::done(result);
}
