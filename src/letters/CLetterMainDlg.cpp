/*
 * Edits and stores letter templates, and turns the ticked members into the recipients of one print
 * or e-mail run. Choosing another subject, starting a new letter and closing the window first pass
 * through AskToSave, which acts on modified_. A filter change runs the query again and refills the
 * list, where each entry carries its row number in recipientsTable_; table and list must therefore
 * be replaced together. CollectRecipients copies the ticked members, the subject and the body into
 * the run's fields, and the placeholder methods then work from those copies instead of the
 * controls.
 */
#include "letters/CLetterMainDlg.h"

#include "app/CVelmo2App.h"
#include "app/HelpTopicStack.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "core/RegisteredMessages.h"
#include "core/SQLiteDatabase.h"
#include "letters/CLetterSignatureDlg.h"
#include "letters/LetterTemplates.h"
#include "letters/StoredLetterText.h"
#include "members/AliaTypeList.h"
#include "platform/widgets/CBalloonHelp.h"
#include "platform/widgets/CButtonST.h"
#include "rtf/RtfTextDocumentBuilder.h"
#include "rtf/RtfWriter.h"
#include "ui/AskToSave.h"
#include "ui/CChkListBox.h"
#include "ui/CMenu.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/CRichTextBox.h"
#include "ui/ListHelpers.h"
#include "ui/RichTextEditPane.h"
#include "ui/SaveFailureNotice.h"
#include "ui_CLetterMainDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTextDocument>

#include <algorithm>
#include <map>
#include "core/SectionTexts.h"

namespace {

// As long as the entry windows give a failed save: its words name the cause
// and what to do, more than a glance reads.
constexpr int kFailureShownMs = 10000;

RichTextPaneIds paneIds()
{
    return {CLetterMainDlg::Editor,
        {{RichTextTool::Cut, 1494}, {RichTextTool::Copy, 1495}, {RichTextTool::Paste, 1496},
            {RichTextTool::Undo, 1499}, {RichTextTool::Redo, 1500}, {RichTextTool::Bold, 1484},
            {RichTextTool::Italic, 1485}, {RichTextTool::Underline, 1486}, {RichTextTool::StrikeOut, 1491},
            {RichTextTool::AlignLeft, 1487}, {RichTextTool::AlignCenter, 1488}, {RichTextTool::AlignRight, 1489},
            {RichTextTool::RightToLeft, 1492}, {RichTextTool::LeftToRight, 1493}, {RichTextTool::Bullets, 1490},
            {RichTextTool::TextColour, CLetterMainDlg::TextColour},
            {RichTextTool::BackColour, CLetterMainDlg::BackColour}},
        CLetterMainDlg::FontBox, CLetterMainDlg::SizeBox};
}

} // namespace

CLetterMainDlg::CLetterMainDlg(QWidget* parent, SQLite::Database* database)
    : CSKDialog(DialogTemplates::CLetterMainDlg, parent), ui_(std::make_unique<Ui::CLetterMainDlg>()),
      database_(database)
{
    ui_->setupUi(body());
    setWindowTitle(tr("Letters"));
    ui_->editorPane->SetIds(paneIds());
    onCommand(NewLetter, &CLetterMainDlg::OnNewLetter);
    onCommand(DeleteLetter, &CLetterMainDlg::OnDeleteLetter);
    onCommand(Save, [this] { SaveLetter(); });
    onCommand(Signature, [this] { CLetterSignatureDlg(this).DoModal(); });
    // The hook is set from outside and may be empty; calling an empty std::function would throw.
    onCommand(SynagogueDetails, [this] {
        if (OpenSynagogueDetails)
            OpenSynagogueDetails(this);
    });
    onCommand(Male, [this] { onFilterClicked(Male, Female); });
    onCommand(Female, [this] { onFilterClicked(Female, Male); });
    onCommand(Married, [this] { onFilterClicked(Married, Unmarried); });
    onCommand(Unmarried, [this] { onFilterClicked(Unmarried, Married); });
    onCommand(EmailOnly, &CLetterMainDlg::LoadRecipients);
    // EmailOnly is not among the ticks set here, so it keeps its state and still narrows the
    // reloaded list.
    onCommand(RemoveFilter, [this] {
        for (int id : {Male, Female, Married, Unmarried})
            CheckDlgButton(id, BST_CHECKED);
        LoadRecipients();
    });
    onCommand(SelectAll, [this] { setAllTicks(true); });
    onCommand(ClearSelection, [this] { setAllTicks(false); });
    onCommand(AttachStatement, &CLetterMainDlg::OnAttachStatement);
    onCommand(StatementSettings, &CLetterMainDlg::OnStatementSettings);
    onCommand(Print, &CLetterMainDlg::OnPrint);
    onCommand(Email, &CLetterMainDlg::OnSendEmail);
    onCommand(Help, [] { AfxGetApp()->OnHelp(); });
    // Both pointers travel as integers in the message parameters, so the casts must name the types
    // the sender passed, in the same order.
    onMessage(WM_PREVIEW_BEGIN_PRINTING, [this](WPARAM dc, LPARAM info) -> LRESULT {
        OnBeginPrinting(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info));
        return 0;
    });
    onMessage(WM_PREVIEW_PRINT, [this](WPARAM dc, LPARAM info) -> LRESULT {
        OnPrintPage(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info));
        return 0;
    });
    onMessage(WM_PREVIEW_END_PRINTING, [this](WPARAM, LPARAM) -> LRESULT {
        OnEndPrinting();
        return 0;
    });
    // Qt emits activated only for a choice made by the user, so selecting an entry from code does
    // not load a letter.
    connect(ui_->subjectCombo, &QComboBox::activated, this, &CLetterMainDlg::OnSubjectSelected);
    // textChanged also fires when code fills the editor. Whoever loads content must therefore set
    // modified_ afterwards, not before.
    connect(editor(), &QTextEdit::textChanged, this, [this] { modified_ = true; });
    // With this policy the editor emits customContextMenuRequested instead of opening its standard
    // menu.
    editor()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editor(), &QWidget::customContextMenuRequested, this, [this](QPoint at) { ShowPlaceholderMenu(at); });
}

// Defined here because the header only declares several types held by unique_ptr, and deleting
// them needs the complete types.
CLetterMainDlg::~CLetterMainDlg() = default;

CRichTextBox* CLetterMainDlg::editor() const { return ui_->editorPane->editor(); }
RichTextEditPane* CLetterMainDlg::editorPane() const { return ui_->editorPane; }
QComboBox* CLetterMainDlg::subjectBox() const { return ui_->subjectCombo; }
CChkListBox* CLetterMainDlg::recipientList() const { return ui_->recipientsList; }

bool CLetterMainDlg::OnInitDialog()
{
    SetSkin(1);
    for (auto* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    ui_->helpButton->SetFaceColor(backgroundColor());
    // The ticks must be on before LoadRecipients, which builds its query from them.
    for (int id : {Male, Female, Married, Unmarried})
        CheckDlgButton(id, BST_CHECKED);
    LoadRecipients();
    LoadSubjects();
    showStatementOption();
    LoadReceiptLogo(database_);
    RichTextEditPane* pane = ui_->editorPane;
    pane->SetFontSample(Translate(QStringLiteral("Global"), QStringLiteral("FONT_FACE_SAMPLE")));
    pane->SetPaletteTexts(lettersText("COLOUR_DEFAULT"), lettersText("COLOUR_CUSTOM"));
    pane->ResetContent(isRightToLeft());
    // ResetContent may have raised the flag through textChanged; a freshly opened window must not
    // ask to save.
    modified_ = false;
    UpdateFormatButtons();
    BuildAliaTypeList(aliyahKinds_, database_);
    aliyahKinds_.emplace_back(-1, QString());
    return true;
}

// --- letter templates ---

int CLetterMainDlg::selectedSubjectIndex() const
{
    // The box can be edited, so its current index may still point to an entry while other text
    // stands in the field. With "Dues" selected and "Dues 2" typed the answer is -1, and so it is
    // for "dues", since the comparison respects case.
    const int index = ui_->subjectCombo->currentIndex();
    return index >= 0 && ui_->subjectCombo->itemText(index) == ui_->subjectCombo->currentText() ? index : -1;
}

void CLetterMainDlg::selectSubject(int index)
{
    // The box's signals are held back, so a selection made by code is not announced as a change.
    QSignalBlocker quiet(ui_->subjectCombo);
    ui_->subjectCombo->setCurrentIndex(index);
}

// The box keeps its entries in alphabetical order, as a sorted list does.
int CLetterMainDlg::insertSubject(const QString& subject)
{
    // Walks past each entry that sorts before or equal to the new one, which needs a box already
    // in order. With "Dues" and "Thanks" present, "Fees" passes the first, stops at the second and
    // goes in at 1. The index is returned so that the caller can select the entry.
    QComboBox* box = ui_->subjectCombo;
    int at = 0;
    while (at < box->count() && box->itemText(at).compare(subject, Qt::CaseInsensitive) <= 0)
        ++at;
    QSignalBlocker quiet(box);
    box->insertItem(at, subject);
    return at;
}

void CLetterMainDlg::LoadSubjects()
{
    // Qt selects the first entry put into an empty box and shows it in the edit field. The typed
    // text is therefore kept aside, the selection cleared, and the text put back last, because
    // clearing the selection empties the field too. The box is not emptied here, so a second call
    // would list the subjects twice.
    const QString typed = ui_->subjectCombo->currentText();
    for (const QString& subject : LoadLetterSubjects(database_))
        insertSubject(subject);
    selectSubject(-1);
    ui_->subjectCombo->setEditText(typed);
}

void CLetterMainDlg::OnSubjectSelected(int index)
{
    if (!SQLite::Database::IsOpen(database_))
        return;
    if (AskToSave()) {
        // The box already shows the new entry by now, so a stopped change has to put the earlier
        // selection back.
        selectSubject(currentSubjectIndex_);
        return;
    }
    currentSubjectIndex_ = index;
    if (index < 0)
        return;
    const std::optional<StoredLetter> letter = LoadLetter(database_, ui_->subjectCombo->itemText(index));
    if (!letter)
        return;
    if (letter->plain) {
        const QString shown = BrokenIntoLines(letter->body);
        editor()->setPlainText(shown);
        // A difference means that lines were broken for display. The stored row stays as it was
        // until the letter is saved, hence the notice.
        if (shown != letter->body)
            showSaveBalloon("LETTER_LINES_BROKEN", IDI_WARNING);
    } else {
        showRichBody(letter->body);
    }
    // Filling the editor has raised the flag through textChanged. Clearing it here also covers
    // broken lines and the excerpt of an unreadable body, so merely leaving such a letter does not
    // ask to store what is shown in its place.
    modified_ = false;
    statement_ = letter->statement;
    showStatementOption();
    UpdateFormatButtons();
}

// The body is read apart from the editor, which would lay a paragraph or a
// word of a million characters out at once, and reaches it only in bounded
// paragraphs; one that needs no breaking reaches it as it was stored.
void CLetterMainDlg::showRichBody(const QString& rtf)
{
    // A clone made without a parent belongs to the caller, so the unique_ptr deletes it on each
    // way out.
    const std::unique_ptr<QTextDocument> read(editor()->document()->clone());
    if (bool whole = true; !RtfConversionTools::RtfTextDocumentBuilder::Load(read.get(), rtf, &whole) || !whole) {
        // A body the reader refuses, or reads only in part, still shows the
        // start of its text: saving what was read would lose the rest unseen.
        editor()->setPlainText(UnreadableBodyExcerpt(rtf));
        showSaveBalloon("LETTER_BODY_UNREADABLE", IDI_WARNING);
        return;
    }
    if (!BreakLongLines(read.get())) {
        editor()->SetRtf(rtf);
        return;
    }
    // The stored text still holds the long paragraphs, so the editor is given RTF written anew
    // from the broken document.
    editor()->SetRtf(RtfConversionTools::RtfWriter::Write(*read));
    showSaveBalloon("LETTER_LINES_BROKEN", IDI_WARNING);
}

void CLetterMainDlg::showStatementOption()
{
    // Shows statement_ in the controls, so it must be called after each replacement of statement_.
    CheckDlgButton(AttachStatement, statement_.HasReport ? BST_CHECKED : BST_UNCHECKED);
    EnableDlgItem(StatementSettings, statement_.HasReport);
}

void CLetterMainDlg::showSaveBalloon(const char* key, int icon)
{
    // The balloon points at the middle of the Save button, and its layout is mirrored when the
    // interface reads from right to left.
    unsigned options = 0;
    if (isRightToLeft())
        options |= CBalloonHelp::unRTL_LAYOUT;
    QWidget* anchor = item(Save);
    CBalloonHelp::LaunchBalloon(Translate(QStringLiteral("Global"), QStringLiteral("ERROR")), lettersText(key),
        QPoint(anchor->width() / 2, anchor->height() / 2), icon, options, anchor, QString(), 5000);
}

bool CLetterMainDlg::SaveLetter()
{
    // The subject is the text in the edit field, not the selected entry, so typing a new subject
    // stores a letter under it. The copy is needed further down, where removing an entry can
    // change the field.
    const QString subject = ui_->subjectCombo->currentText();
    if (subject.isEmpty()) {
        showSaveBalloon("REQUIRE_SUBJECT", IDI_WARNING);
        return false;
    }
    // Zero means the row was stored. On any other result modified_ stays set, so the change is
    // still asked about later.
    if (SaveLetterRow(database_, subject, editor()->GetRtf(), statement_) != 0) {
        ShowSaveFailure(item(Save), kFailureShownMs, lettersText("LETTER_SAVE_ERROR"));
        return false;
    }
    modified_ = false;
    // Reached when the saved subject is not the selected entry in the same spelling. The first
    // entry that differs at most in case is dropped, then an exact match is looked for, and
    // without one the subject is inserted in order. With "Dues" listed and "dues" saved, "Dues"
    // goes, no exact match is found, and "dues" takes its place.
    if (selectedSubjectIndex() < 0) {
        QComboBox* box = ui_->subjectCombo;
        for (int i = 0; i < box->count(); ++i) {
            if (box->itemText(i).compare(subject, Qt::CaseInsensitive) == 0) {
                QSignalBlocker quiet(box);
                box->removeItem(i);
                break;
            }
        }
        int at = box->findText(subject, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (at < 0)
            at = insertSubject(subject);
        selectSubject(at);
        currentSubjectIndex_ = at;
    }
    return true;
}

void CLetterMainDlg::OnNewLetter()
{
    if (AskToSave())
        return;
    // The order matters: resetting the editor comes before the flag is set, and clearing the
    // selection before the field is emptied. The statement options return to their defaults as
    // well, so the new letter does not inherit those of the last one.
    ui_->editorPane->ResetContent(isRightToLeft());
    modified_ = true; // emptying the editor is a change, as typing is
    selectSubject(-1);
    ui_->subjectCombo->setEditText(QString());
    currentSubjectIndex_ = -1;
    statement_ = LetterAccountReportSettings();
    showStatementOption();
    UpdateFormatButtons();
}

void CLetterMainDlg::OnDeleteLetter()
{
    // Deleting needs a listed subject in its exact spelling; with other text in the field nothing
    // happens and nothing is asked.
    const int index = selectedSubjectIndex();
    if (index < 0)
        return;
    if (!CMessageBoxDlg::AskBeforeLoss(this, lettersText("CONFIRM_DELETE")))
        return;
    if (DeleteLetterRow(database_, ui_->subjectCombo->itemText(index)) != 0) {
        ShowSaveFailure(item(DeleteLetter), kFailureShownMs, global("SAVE_FAILED"));
        return;
    }
    // Removing the current entry makes Qt move to a neighbour and show its text. The typed subject
    // is put back, so that the letter still in the editor can be saved again under it.
    const QString typed = ui_->subjectCombo->currentText();
    {
        QSignalBlocker quiet(ui_->subjectCombo);
        ui_->subjectCombo->removeItem(index);
        ui_->subjectCombo->setCurrentIndex(-1);
        ui_->subjectCombo->setEditText(typed);
    }
    currentSubjectIndex_ = -1;
    modified_ = true; // the editor holds a letter that is no longer stored
}

bool CLetterMainDlg::AskToSave()
{
    if (!modified_)
        return false;
    // The helper tells whether the action may go on, and the negation turns that into "must stop".
    // The second function clears the flag for changes the user gives up, so they are not asked
    // about again.
    return !AskToSaveBeforeGoingOn(this, [this] { return SaveLetter(); }, [this] { modified_ = false; });
}

void CLetterMainDlg::close()
{
    // OnOK and OnCancel both end here, so the dialog's result is IDOK either way and does not tell
    // them apart.
    if (!AskToSave())
        EndDialog(IDOK);
}

void CLetterMainDlg::OnOK() { close(); }

void CLetterMainDlg::OnCancel() { close(); }

// --- recipients ---

RecipientFilters CLetterMainDlg::filters() const
{
    RecipientFilters f;
    f.male = IsDlgButtonChecked(Male);
    f.female = IsDlgButtonChecked(Female);
    f.married = IsDlgButtonChecked(Married);
    f.unmarried = IsDlgButtonChecked(Unmarried);
    f.emailOnly = IsDlgButtonChecked(EmailOnly);
    return f;
}

void CLetterMainDlg::onFilterClicked(int clicked, int other)
{
    bool clickedOn = IsDlgButtonChecked(clicked);
    bool otherOn = IsDlgButtonChecked(other);
    // Settles the pair after a click. Only the other box is written back, so the one just clicked
    // keeps the state the user gave it. The list is reloaded last, because its query reads the
    // ticks.
    KeepOneOfPair(clickedOn, otherOn);
    CheckDlgButton(other, otherOn ? BST_CHECKED : BST_UNCHECKED);
    LoadRecipients();
}

void CLetterMainDlg::LoadRecipients()
{
    // Without an open database the table is an empty one, so the list is emptied too instead of
    // keeping old names.
    recipientsTable_ = SQLite::Database::IsOpen(database_) ? database_->QueryTable(RecipientsQuery(filters()))
                                                            : SQLite::Table();
    struct Entry {
        QString text;
        int row;
    };
    std::vector<Entry> entries;
    entries.reserve(recipientsTable_.GetRowCount());
    // ResetRow goes to the first row and fails on an empty table, which is why the loop may read a
    // row before it asks for the next.
    if (recipientsTable_.ResetRow()) {
        int row = 0;
        do
            entries.push_back({recipientsTable_.Value(QStringLiteral("lname")) + u' '
                    + recipientsTable_.Value(QStringLiteral("fname")),
                row++});
        while (recipientsTable_.NextRow());
    }
    // Row numbers were given in query order before this sort and travel with the names. If row 0
    // sorts behind row 1, the list shows row 1 first, with 1 as its item data. Being stable, the
    // sort leaves equal names in query order.
    std::stable_sort(entries.begin(), entries.end(),
        [](const Entry& a, const Entry& b) { return a.text.localeAwareCompare(b.text) < 0; });
    CChkListBox* list = ui_->recipientsList;
    // Repainting is held back while the list is refilled. Ticks are not carried over from the old
    // entries.
    list->setUpdatesEnabled(false);
    list->ResetContent();
    for (const Entry& entry : entries)
        list->AddString(entry.text, entry.row);
    list->setUpdatesEnabled(true);
}

void CLetterMainDlg::setAllTicks(bool ticked)
{
    CChkListBox* list = ui_->recipientsList;
    for (int i = 0; i < list->GetCount(); ++i)
        list->SetCheck(i, ticked);
}

void CLetterMainDlg::CollectRecipients()
{
    recipients_.clear();
    // Holds table row numbers in the order of the list, which is the order the letters will
    // follow.
    std::vector<int> tickedRows;
    const CChkListBox* list = ui_->recipientsList;
    for (int i = 0; i < list->GetCount(); ++i) {
        if (list->GetCheck(i))
            tickedRows.push_back(int(list->GetItemData(i)));
    }
    // The map lets one walk through the table fill in the ticked rows, whatever their order. For
    // ticked rows 5 and 2 the walk meets 2 first, but the loop over tickedRows then stores 5
    // before 2, as the list shows them.
    std::map<int, LetterRecipient> byRow;
    for (int row : tickedRows)
        byRow.emplace(row, LetterRecipient());
    if (!byRow.empty() && recipientsTable_.ResetRow()) {
        int row = 0;
        do {
            if (auto it = byRow.find(row); it != byRow.end())
                it->second = MakeLetterRecipient(recipientsTable_);
            ++row;
        } while (recipientsTable_.NextRow());
        for (int ticked : tickedRows) {
            // After the walk row equals the number of rows read, so a number outside the table is
            // left out and not given an empty recipient.
            if (ticked >= 0 && ticked < row)
                recipients_.push_back(byRow[ticked]);
        }
    }
    // Subject and body are copied even when nobody is ticked. Later typing does not reach the run
    // until this method is called again.
    runSubject_ = ui_->subjectCombo->currentText();
    runBody_ = editor()->GetRtf();
    subjectHasPlaceholders_ = HasPlaceholders(runSubject_);
    bodyHasPlaceholders_ = HasPlaceholders(runBody_);
}

void CLetterMainDlg::ReplacePlaceholders(int recipient, QString& text, PlaceholderTarget target)
{
    // Works over the window's own connection; the private method takes the connection as a
    // parameter, so that another one can be used.
    replacePlaceholders(database_, recipient, text, target);
}

void CLetterMainDlg::replacePlaceholders(SQLite::Database* db, int recipient, QString& text, PlaceholderTarget target)
{
    // The leading :: is needed: without it the name would find the member function, which takes
    // other parameters.
    text = ::ReplacePlaceholders(text, target, placeholderValues(db, recipient));
}

QString CLetterMainDlg::subjectOf(SQLite::Database* db, int recipient)
{
    return FilledLine(runSubject_, placeholderValues(db, recipient));
}

std::function<QString(int n)> CLetterMainDlg::placeholderValues(SQLite::Database* db, int recipient)
{
    // A recipient number outside the run gives a null pointer instead of reading past the vector.
    // Otherwise the pointer leads into recipients_, so the returned function must not be used
    // after CollectRecipients has refilled the list.
    LetterRecipient* who
        = recipient >= 0 && recipient < int(recipients_.size()) ? &recipients_[std::size_t(recipient)] : nullptr;
    // The balance is passed as a function, so it is worked out only if PlaceholderValue calls it.
    // That call dereferences who and must therefore not be made when there is no recipient.
    return [db, who](int n) { return PlaceholderValue(n, who, [&] { return GetRecipientBalance(*who, db); }); };
}

// --- the editor ---

void CLetterMainDlg::UpdateFormatButtons() { ui_->editorPane->UpdateFormatButtons(); }

void CLetterMainDlg::InsertPlaceholder(int n)
{
    // Number 3 becomes "[3]" at the cursor and replaces selected text, if there is any.
    editor()->textCursor().insertText(QStringLiteral("[%1]").arg(n));
    editor()->setFocus();
}

int CLetterMainDlg::ShowPlaceholderMenu(QPoint editorPoint)
{
    CMenu menu;
    menu.CreatePopupMenu();
    for (int n = 0; n < kLetterPlaceholderCount; ++n)
        menu.AppendMenu(MF_STRING, kFirstPlaceholderCommand + n, lettersText(QStringLiteral("MENU_ITEM_%1").arg(n).toLatin1().constData()));
    // TPM_RETURNCMD makes the menu return the chosen command instead of sending it to the window,
    // so the insertion can be done below.
    UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON;
    if (isRightToLeft())
        flags |= TPM_LAYOUTRTL | TPM_RIGHTALIGN;
    // A scrolling Qt widget reports the menu position relative to its viewport, so the viewport
    // has to convert it, not the editor.
    const QPoint at = editor()->viewport()->mapToGlobal(editorPoint);
    const int chosen = menu.TrackPopupMenu(flags, at.x(), at.y(), this);
    // Turns the command back into a placeholder number: 30170 less 30168 is 2. A menu closed
    // without a choice returns 0, which becomes negative here and inserts nothing.
    const int n = chosen - int(kFirstPlaceholderCommand);
    if (n >= 0 && n < kLetterPlaceholderCount)
        InsertPlaceholder(n);
    return chosen;
}

void OpenLettersWindow(QWidget* parent, AutoOpenDatabase* database)
{
    // Declared first, so it is released last: the connection stays held while the modal window
    // runs and until that window is destroyed. The help topic is pushed before it is replaced and
    // popped after the window closes, which gives the caller its own topic back.
    AutoOpenDatabase::AutoIncrement guard(database);
    PushHelpTopic();
    AfxGetApp()->helpTopic = QStringLiteral("Letters.htm");
    CLetterMainDlg(parent, database ? database->GetDatabase() : nullptr).DoModal();
    PopHelpTopic();
}
