/*
 * Edits the default look of reports by copying each field of DefaultReportSettings to a control
 * and back. OnInitDialog runs InitControls, which joins the spins to their edits and sets ranges,
 * font samples and translated labels; LoadFromSettings and TakeInto rely on that setup. The small
 * helpers turn a control id into a typed control, and their callers use the result without a null
 * test, so the ids must match the form. The two font combos are reached through the form object
 * instead.
 */
#include "shell/CSettingsPageReports.h"

#include "app/ProductTitle.h"
#include "settings/Velmo2Settings.h"
#include "platform/CDC.h"
#include "ui/CDecimalSpinCtrl.h"
#include "ui_CSettingsPageReports.h"

#include "platform/widgets/CColourPicker.h"
#include "platform/widgets/CFontPreviewCombo.h"

namespace {

// Each spin with the edit it steps.
const struct {
    // The spin ids are those that Control names HeaderSize, LineSize and the four margins. A new
    // spin needs a row here, or it gets neither an edit nor a range.
    int spin;
    int edit;
} spins[] = {{1570, 1559}, {1393, 1565}, {1594, 1593}, {1598, 1597}, {1602, 1601}, {1606, 1605}};

} // namespace

CSettingsPageReports::CSettingsPageReports(AutoOpenDatabase* database, Velmo2Settings* settings, QWidget* parent)
    : CSettingsPage(SettingsPageTemplates::Reports, database, settings, parent),
      ui_(std::make_unique<Ui::CSettingsPageReports>()),
      m_texts(FindLanguageSection(QStringLiteral("SettingsPageReports")))
{
    ui_->setupUi(body());
}

CSettingsPageReports::~CSettingsPageReports() = default;

bool CSettingsPageReports::OnInitDialog()
{
    CSettingsPage::OnInitDialog();
    InitControls();
    return true;
}

// Gives null when the id is missing or belongs to another kind of control. Callers dereference it
// at once, so pass only ids from the spins table.
CDecimalSpinCtrl* CSettingsPageReports::spin(int id) const { return dynamic_cast<CDecimalSpinCtrl*>(item(id)); }

void CSettingsPageReports::InitControls()
{
    for (const auto& pair : spins) {
        CDecimalSpinCtrl* control = spin(pair.spin);
        control->SetBuddy(qobject_cast<QLineEdit*>(item(pair.edit)));
        control->precision = 2;
        control->trimZeros = true;
        // One range serves both uses: 0 to 150 in steps of 1, for font sizes in points as well as
        // margins in millimetres.
        control->SetRange(0.0, 150.0, 1.0);
    }
    const QString sample = Translate(QStringLiteral("Global"), QStringLiteral("FONT_FACE_SAMPLE"));
    for (CFontPreviewCombo* combo : {ui_->headingFontCombo, ui_->lineFontCombo}) {
        combo->SetPreviewStyle(CFontPreviewCombo::NameThenSample);
        // With no translated sample the combo keeps the one it has.
        if (!sample.isEmpty())
            combo->SetSampleText(sample);
    }
    // One translated text can serve several controls: FONT_SIZE labels both 1578 and 1579, and
    // BG_COLOR labels the heading, line and alternate-line backgrounds.
    const struct {
        const char* key;
        std::initializer_list<int> ids;
    } labels[] = {
        {"GROUP_HEADING", {1575}},
        {"GROUP_LINE", {1576}},
        {"GROUP_ALTLINE", {1577}},
        {"MM", {1580}},
        {"MM2", {1581}},
        {"FONT_SIZE", {1578, 1579}},
        {"FONT_COLOR", {1582, 1583, 1584}},
        {"BG_COLOR", {1585, 1586, 1587}},
        {"BOLD", {1561, 1567}},
        {"ITALIC", {1562, 1568}},
        {"UNDERLINE", {1563, 1569}},
    };
    for (const auto& label : labels) {
        const QString text = m_texts.TranslateInSection(QString::fromLatin1(label.key));
        // A key without a translation leaves the text that the form already has, rather than
        // blanking the label.
        if (text.isEmpty())
            continue;
        for (int id : label.ids) {
            // A group box shows its text as a title, which is set through QGroupBox; other
            // controls take the ordinary item text.
            if (auto* group = qobject_cast<QGroupBox*>(item(id)))
                group->setTitle(text);
            else
                SetDlgItemText(id, text);
        }
    }
    // Hiding an address the product does not have would change nothing.
    ShowDlgItem(HideWebsite, !QLatin1String(ProductWebsite).isEmpty());
}

// As with spin, the id must be that of a colour button, because ButtonColor and SetButtonColor use
// the pointer directly.
CColourPicker* CSettingsPageReports::picker(int id) const { return qobject_cast<CColourPicker*>(item(id)); }

COLORREF CSettingsPageReports::ButtonColor(int id) const { return picker(id)->GetColour(); }

void CSettingsPageReports::SetButtonColor(int id, COLORREF color) { picker(id)->SetColour(color); }

// A face that is not installed stays as stored.
static QString chosenFace(const CFontPreviewCombo* combo, const QString& stored)
{
    // An empty name means that the combo has no selected face. Returning the stored name then
    // keeps a report font from another computer from being lost when the page is saved here.
    const QString face = combo->GetSelectedFontName();
    return face.isEmpty() ? stored : face;
}

void CSettingsPageReports::LoadFromSettings()
{
    // Reads the settings by reference and changes only controls. Every field set here has its
    // counterpart in TakeInto, so a new field has to be added to both.
    const ReportSettings& r = m_settings->DefaultReportSettings;
    ui_->headingFontCombo->SelectFontName(r.HeaderFontFace);
    spin(HeaderSize)->SetValue(r.HeaderFontSize);
    CheckDlgButton(HeaderBold, r.HeaderFontBold);
    CheckDlgButton(HeaderItalic, r.HeaderFontItalic);
    CheckDlgButton(HeaderUnderline, r.HeaderFontUnderline);
    SetButtonColor(HeaderColor, r.HeaderFontColor);
    SetButtonColor(HeaderBackground, r.HeaderBgColor);
    ui_->lineFontCombo->SelectFontName(r.LineFontFace);
    spin(LineSize)->SetValue(r.LineFontSize);
    CheckDlgButton(LineBold, r.LineFontBold);
    CheckDlgButton(LineItalic, r.LineFontItalic);
    CheckDlgButton(LineUnderline, r.LineFontUnderline);
    SetButtonColor(LineColor, r.LineFontColor);
    SetButtonColor(LineBackground, r.LineBgColor);
    // The alternate line has two colours but no face, size or style of its own on this page.
    SetButtonColor(AltLineColor, r.AltLineFontColor);
    SetButtonColor(AltLineBackground, r.AltLineBgColor);
    spin(MarginLeft)->SetValue(r.PageMarginLeft);
    spin(MarginTop)->SetValue(r.PageMarginTop);
    spin(MarginRight)->SetValue(r.PageMarginRight);
    spin(MarginBottom)->SetValue(r.PageMarginBottom);
    // Set even when InitControls has hidden the check box, so that TakeInto reads the stored
    // choice back instead of clearing it.
    CheckDlgButton(HideWebsite, r.HideSoftwareWebsiteUrl);
}

void CSettingsPageReports::TakeInto(Velmo2Settings& s)
{
    // The fields of `s` are also read here, as the fallback for the two font faces. An object
    // other than the page's own settings should therefore hold the stored faces before the call.
    ReportSettings& r = s.DefaultReportSettings;
    r.HeaderFontFace = chosenFace(ui_->headingFontCombo, r.HeaderFontFace);
    r.HeaderFontSize = float(spin(HeaderSize)->GetValue());
    r.HeaderFontBold = IsDlgButtonChecked(HeaderBold);
    r.HeaderFontItalic = IsDlgButtonChecked(HeaderItalic);
    r.HeaderFontUnderline = IsDlgButtonChecked(HeaderUnderline);
    r.HeaderFontColor = ButtonColor(HeaderColor);
    r.HeaderBgColor = ButtonColor(HeaderBackground);
    r.LineFontFace = chosenFace(ui_->lineFontCombo, r.LineFontFace);
    r.LineFontSize = float(spin(LineSize)->GetValue());
    r.LineFontBold = IsDlgButtonChecked(LineBold);
    r.LineFontItalic = IsDlgButtonChecked(LineItalic);
    r.LineFontUnderline = IsDlgButtonChecked(LineUnderline);
    r.LineFontColor = ButtonColor(LineColor);
    r.LineBgColor = ButtonColor(LineBackground);
    r.AltLineFontColor = ButtonColor(AltLineColor);
    r.AltLineBgColor = ButtonColor(AltLineBackground);
    r.PageMarginLeft = float(spin(MarginLeft)->GetValue());
    r.PageMarginTop = float(spin(MarginTop)->GetValue());
    r.PageMarginRight = float(spin(MarginRight)->GetValue());
    r.PageMarginBottom = float(spin(MarginBottom)->GetValue());
    r.HideSoftwareWebsiteUrl = IsDlgButtonChecked(HideWebsite);
}
