/*
 * Loads `text` into the editor pane when the dialog starts and writes it back in OnOK, so leaving
 * by Cancel keeps the caller's value as it was. In between, a right click in the editor opens a
 * menu built afresh each time, and the chosen command goes to InsertFieldReference, which turns it
 * back into a field number. Menu and insertion share one numbering, kFirstFieldCommand plus the
 * field number, and one limit, kCalendarFieldCount, so the two must change together.
 */
#include "display/CPresentorRichEditDlg.h"

#include "core/LanguageDocument.h"
#include "display/CalendarFields.h"
#include "ui/CMenu.h"
#include "ui/CRichTextBox.h"
#include "ui/CWndMenuST.h"
#include "ui/DialogTemplates.h"
#include "ui/RichTextEditPane.h"
#include "ui_CPresentorRichEditDlg.h"

#include <QCloseEvent>
#include <QTextCursor>

namespace {

QString presentorText(const QString& key) { return Translate(QStringLiteral("Presentor"), key); }

// The editor, the two colour tools and the font and size boxes take their numbers from the Control
// enum, so a change there carries over to the pane.
RichTextPaneIds paneIds()
{
    return {CPresentorRichEditDlg::Editor,
        {{RichTextTool::Cut, 8013}, {RichTextTool::Copy, 8014}, {RichTextTool::Paste, 8015},
            {RichTextTool::Undo, 8026}, {RichTextTool::Redo, 8027}, {RichTextTool::Bold, 8003},
            {RichTextTool::Italic, 8004}, {RichTextTool::Underline, 8005}, {RichTextTool::StrikeOut, 8010},
            {RichTextTool::AlignLeft, 8006}, {RichTextTool::AlignCenter, 8007}, {RichTextTool::AlignRight, 8008},
            {RichTextTool::RightToLeft, 8011}, {RichTextTool::LeftToRight, 8012}, {RichTextTool::Bullets, 8009},
            {RichTextTool::TextColour, CPresentorRichEditDlg::TextColour},
            {RichTextTool::BackColour, CPresentorRichEditDlg::BackColour}},
        CPresentorRichEditDlg::FontBox, CPresentorRichEditDlg::SizeBox};
}

} // namespace

CPresentorRichEditDlg::CPresentorRichEditDlg(QWidget* parent)
    : CSKDialog(DialogTemplates::CPresentorRichEditDlg, parent), ui_(std::make_unique<Ui::CPresentorRichEditDlg>())
{
    ui_->setupUi(body());
    setWindowTitle(tr("Edit Text"));
    ui_->editorPane->SetIds(paneIds());
    onCommand(OkButton, &CPresentorRichEditDlg::OnOK);
    // Without this policy Qt does not emit customContextMenuRequested, and the field menu would
    // not open.
    editor()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editor(), &QWidget::customContextMenuRequested, this, [this](QPoint at) { ShowFieldMenu(at); });
}

// Defaulted here rather than in the header, because unique_ptr needs the complete Ui type to
// delete it.
CPresentorRichEditDlg::~CPresentorRichEditDlg() = default;

CRichTextBox* CPresentorRichEditDlg::editor() const { return ui_->editorPane->editor(); }

RichTextEditPane* CPresentorRichEditDlg::editorPane() const { return ui_->editorPane; }

bool CPresentorRichEditDlg::OnInitDialog()
{
    SetSkin(1);
    setProperty(CWndMenuST::kWindowProperty, 1); // its menus share the program's menu look
    for (auto* button : {ui_->okButton, ui_->cancelButton})
        button->SetFaceColor(backgroundColor());
    RichTextEditPane* pane = ui_->editorPane;
    pane->SetFontSample(Translate(QStringLiteral("Global"), QStringLiteral("FONT_FACE_SAMPLE")));
    pane->SetPaletteTexts(
        Translate(QStringLiteral("Letters"), QStringLiteral("COLOUR_DEFAULT")),
        Translate(QStringLiteral("Letters"), QStringLiteral("COLOUR_CUSTOM")));
    if (!text.isEmpty())
        editor()->SetRtf(text);
    // An empty item starts in the default face and size, in the reading
    // order of the user's language.
    if (editor()->document()->isEmpty())
        pane->ResetContent(isRightToLeft());
    // Done after the loading, so that Undo cannot take away the text the dialog opened with.
    editor()->document()->clearUndoRedoStacks();
    editor()->setFocus();
    pane->UpdateFormatButtons();
    return true;
}

void CPresentorRichEditDlg::OnOK()
{
    text = editor()->GetRtf();
    EndDialog(IDOK);
}

// The close box does nothing: the text is kept with OK and given up with Cancel.
void CPresentorRichEditDlg::closeEvent(QCloseEvent* event)
{
    // An ended or hidden dialog still closes in the usual way; only a visible, running one
    // refuses.
    if (isEnded() || !isVisible()) {
        CSKDialog::closeEvent(event);
        return;
    }
    event->ignore();
}

QString CPresentorRichEditDlg::FieldCaption(int n)
{
    return presentorText(QStringLiteral("FIELD_%1").arg(n));
}

int CPresentorRichEditDlg::ShowFieldMenu(QPoint editorPoint)
{
    CMenu fields;
    fields.CreatePopupMenu();
    for (int n = 0; n < kCalendarFieldCount; ++n)
        fields.AppendMenu(MF_STRING, kFirstFieldCommand + UINT(n), FieldCaption(n));
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_POPUP, std::move(fields), presentorText(QStringLiteral("PARAMETERS")));
    // TPM_RETURNCMD makes the call below return the chosen command, with 0 when the menu is
    // dismissed.
    UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON;
    if (isRightToLeft())
        flags |= TPM_LAYOUTRTL | TPM_RIGHTALIGN;
    const QPoint at = editor()->viewport()->mapToGlobal(editorPoint);
    const int chosen = menu.TrackPopupMenu(flags, at.x(), at.y(), this);
    // A dismissed menu needs no test here: 0 lies below the first field command and inserts
    // nothing.
    InsertFieldReference(UINT(chosen));
    return chosen;
}

void CPresentorRichEditDlg::InsertFieldReference(UINT command)
{
    // Both limits are needed before the subtraction below: 30864 gives "[4]", while 30859 would
    // wrap round as an unsigned number.
    if (command < kFirstFieldCommand || command >= kFirstFieldCommand + UINT(kCalendarFieldCount))
        return;
    // One step of its own in the undo list, never merged with the typing around it.
    QTextCursor caret = editor()->textCursor();
    caret.beginEditBlock();
    caret.insertText(QString::asprintf("[%d]", int(command - kFirstFieldCommand)));
    caret.endEditBlock();
    editor()->setTextCursor(caret);
    editor()->setFocus();
}
