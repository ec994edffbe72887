#include "ui/RichTextEditPane.h"

#include "core/LanguageDocument.h"
#include "core/RegisteredMessages.h"
#include "platform/CDC.h"
#include "platform/WindowMessages.h"
#include "platform/widgets/CColourPopup.h"
#include "ui/CColourSplitButton.h"
#include "platform/widgets/CFontPreviewCombo.h"
#include "ui/CRichTextBox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

struct ToolShape {
    RichTextTool tool;
    bool checkable;
};

// The bar's buttons in their order, with a gap before each group.
const ToolShape kTools[] = {
    {RichTextTool::Cut, false},
    {RichTextTool::Copy, false},
    {RichTextTool::Paste, false},
    {RichTextTool::Undo, false},
    {RichTextTool::Redo, false},
    {RichTextTool::Bold, true},
    {RichTextTool::Italic, true},
    {RichTextTool::Underline, true},
    {RichTextTool::StrikeOut, true},
    {RichTextTool::AlignLeft, true},
    {RichTextTool::AlignCenter, true},
    {RichTextTool::AlignRight, true},
    {RichTextTool::RightToLeft, true},
    {RichTextTool::LeftToRight, true},
    {RichTextTool::Bullets, true},
};

bool startsGroup(RichTextTool tool)
{
    return tool == RichTextTool::Undo || tool == RichTextTool::Bold || tool == RichTextTool::AlignLeft
        || tool == RichTextTool::RightToLeft || tool == RichTextTool::Bullets;
}

// The language file's key of each button's name, which a screen reader says
// and the pointer shows: the buttons carry pictures only.
QString toolKey(RichTextTool tool)
{
    switch (tool) {
    case RichTextTool::Cut: return QStringLiteral("TOOL_CUT");
    case RichTextTool::Copy: return QStringLiteral("TOOL_COPY");
    case RichTextTool::Paste: return QStringLiteral("TOOL_PASTE");
    case RichTextTool::Undo: return QStringLiteral("TOOL_UNDO");
    case RichTextTool::Redo: return QStringLiteral("TOOL_REDO");
    case RichTextTool::Bold: return QStringLiteral("TOOL_BOLD");
    case RichTextTool::Italic: return QStringLiteral("TOOL_ITALIC");
    case RichTextTool::Underline: return QStringLiteral("TOOL_UNDERLINE");
    case RichTextTool::StrikeOut: return QStringLiteral("TOOL_STRIKE_OUT");
    case RichTextTool::AlignLeft: return QStringLiteral("TOOL_ALIGN_LEFT");
    case RichTextTool::AlignCenter: return QStringLiteral("TOOL_ALIGN_CENTRE");
    case RichTextTool::AlignRight: return QStringLiteral("TOOL_ALIGN_RIGHT");
    case RichTextTool::RightToLeft: return QStringLiteral("TOOL_RIGHT_TO_LEFT");
    case RichTextTool::LeftToRight: return QStringLiteral("TOOL_LEFT_TO_RIGHT");
    case RichTextTool::Bullets: return QStringLiteral("TOOL_BULLETS");
    case RichTextTool::TextColour: return QStringLiteral("TOOL_TEXT_COLOUR");
    case RichTextTool::BackColour: return QStringLiteral("TOOL_BACK_COLOUR");
    }
    return {};
}

void nameTool(QAbstractButton* button, RichTextTool tool)
{
    const QString name = Translate(QStringLiteral("Letters"), toolKey(tool));
    button->setToolTip(name);
    button->setAccessibleName(name);
}

const QString kDefaultFace = QStringLiteral("Arial");
constexpr int kDefaultTwips = 240;

} // namespace

RichTextEditPane::RichTextEditPane(QWidget* parent)
    : QWidget(parent), editor_(new CRichTextBox(this)), fontBox_(new CFontPreviewCombo(this)),
      sizeBox_(new QComboBox(this))
{
    auto* bar = new QHBoxLayout;
    bar->setSpacing(1);
    bar->setContentsMargins(0, 0, 0, 0);
    for (const ToolShape& shape : kTools) {
        if (startsGroup(shape.tool))
            bar->addSpacing(6);
        bar->addWidget(addButton(shape.tool, shape.checkable));
    }
    bar->addSpacing(6);
    for (RichTextTool tool : {RichTextTool::TextColour, RichTextTool::BackColour}) {
        auto* colour = new CColourSplitButton(this);
        colour->SetBitmap(RichTextToolPicture(tool));
        colour->setAutomaticFace(tool == RichTextTool::TextColour ? 0 : RGB(255, 255, 255));
        colour->setFocusPolicy(Qt::TabFocus);
        nameTool(colour, tool);
        connect(colour, &QAbstractButton::clicked, this, [this, tool] { act(tool); });
        connect(colour, &CColourSplitButton::dropDown, this, [this, tool] { OpenPalette(tool); });
        buttons_[tool] = colour;
        bar->addWidget(colour);
    }
    bar->addSpacing(6);
    fontBox_->SetPreviewStyle(CFontPreviewCombo::NameThenSample);
    fontBox_->setMinimumContentsLength(10);
    bar->addWidget(fontBox_, 1);
    sizeBox_->setEditable(true);
    sizeBox_->setInsertPolicy(QComboBox::NoInsert);
    sizeBox_->addItems(SizeList());
    sizeBox_->setMinimumContentsLength(4);
    sizeBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    bar->addWidget(sizeBox_);

    // No label stands by the boxes or the text: without a name a reader would
    // say only the face or size they show, or nothing.
    fontBox_->setObjectName(QStringLiteral("fontBox"));
    sizeBox_->setObjectName(QStringLiteral("sizeBox"));
    editor_->setObjectName(QStringLiteral("textBox"));
    fontBox_->setAccessibleName(Translate(QStringLiteral("Letters"), QStringLiteral("TOOL_FONT")));
    sizeBox_->setAccessibleName(Translate(QStringLiteral("Letters"), QStringLiteral("TOOL_FONT_SIZE")));
    editor_->setAccessibleName(Translate(QStringLiteral("Letters"), QStringLiteral("TOOL_TEXT")));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    column->addLayout(bar);
    column->addWidget(editor_, 1);

    editor_->setTabChangesFocus(false);
    editor_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    connect(fontBox_, &QComboBox::activated, this, [this](int) {
        editor_->SetFontName(fontBox_->currentText());
        editor_->setFocus();
    });
    connect(sizeBox_, &QComboBox::activated, this, [this](int index) {
        editor_->SetFontSize(qRound(sizeBox_->itemText(index).toDouble() * 20));
        editor_->setFocus();
    });
    connect(sizeBox_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (!sizeBox_->lineEdit()->hasFocus())
            applyTypedSize();
    });
    for (QObject* box : {static_cast<QObject*>(fontBox_), static_cast<QObject*>(sizeBox_),
             static_cast<QObject*>(sizeBox_->lineEdit())})
        box->installEventFilter(this);
    ResetContent(false);
}

FooButton* RichTextEditPane::addButton(RichTextTool tool, bool checkable)
{
    auto* button = new FooButton(this);
    button->SetBitmap(RichTextToolPicture(tool));
    button->setCheckable(checkable);
    button->setFocusPolicy(Qt::TabFocus);
    nameTool(button, tool);
    connect(button, &QAbstractButton::clicked, this, [this, tool] { act(tool); });
    buttons_[tool] = button;
    return button;
}

void RichTextEditPane::SetIds(const RichTextPaneIds& ids)
{
    editor_->setProperty("ctrlId", ids.editor);
    fontBox_->setProperty("ctrlId", ids.fontBox);
    sizeBox_->setProperty("ctrlId", ids.sizeBox);
    for (const auto& [tool, id] : ids.tools) {
        if (FooButton* b = button(tool))
            b->setProperty("ctrlId", id);
    }
}

CColourPopup* RichTextEditPane::openPopup() const { return popup_.data(); }

void RichTextEditPane::SetFontSample(const QString& sample)
{
    if (!sample.isEmpty())
        fontBox_->SetSampleText(sample);
}

void RichTextEditPane::SetPaletteTexts(const QString& defaultText, const QString& customText)
{
    defaultText_ = defaultText;
    customText_ = customText;
}

FooButton* RichTextEditPane::button(RichTextTool tool) const
{
    const auto it = buttons_.find(tool);
    return it == buttons_.end() ? nullptr : it->second;
}

CColourSplitButton* RichTextEditPane::colourButton(RichTextTool tool) const
{
    return dynamic_cast<CColourSplitButton*>(button(tool));
}

void RichTextEditPane::ResetContent(bool rightToLeft)
{
    editor_->clear();
    QFont font(kDefaultFace);
    font.setPointSizeF(kDefaultTwips / 20.0);
    editor_->document()->setDefaultFont(font);
    QTextCharFormat format;
    format.setFontFamilies({kDefaultFace});
    format.setFontPointSize(kDefaultTwips / 20.0);
    editor_->setCurrentCharFormat(format);
    QTextBlockFormat paragraph;
    paragraph.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    QTextCursor cursor = editor_->textCursor();
    cursor.setBlockFormat(paragraph);
    cursor.setBlockCharFormat(format);
    editor_->document()->clearUndoRedoStacks();
}

void RichTextEditPane::act(RichTextTool tool)
{
    switch (tool) {
    case RichTextTool::Cut:
        editor_->cut();
        break;
    case RichTextTool::Copy:
        editor_->copy();
        break;
    case RichTextTool::Paste:
        editor_->paste();
        break;
    case RichTextTool::Undo:
        editor_->Undo();
        break;
    case RichTextTool::Redo:
        editor_->Redo();
        break;
    case RichTextTool::Bold:
        editor_->ToggleCharEffect(CFM_BOLD, CFE_BOLD);
        break;
    case RichTextTool::Italic:
        editor_->ToggleCharEffect(CFM_ITALIC, CFE_ITALIC);
        break;
    case RichTextTool::Underline:
        editor_->ToggleCharEffect(CFM_UNDERLINE, CFE_UNDERLINE);
        break;
    case RichTextTool::StrikeOut:
        editor_->ToggleCharEffect(CFM_STRIKEOUT, CFE_STRIKEOUT);
        break;
    case RichTextTool::AlignLeft:
        editor_->SetAlignment(PFA_LEFT);
        break;
    case RichTextTool::AlignCenter:
        editor_->SetAlignment(PFA_CENTER);
        break;
    case RichTextTool::AlignRight:
        editor_->SetAlignment(PFA_RIGHT);
        break;
    case RichTextTool::RightToLeft:
        editor_->SetRtlParagraph(true);
        break;
    case RichTextTool::LeftToRight:
        editor_->SetRtlParagraph(false);
        break;
    case RichTextTool::Bullets:
        editor_->ToggleBullets();
        break;
    case RichTextTool::TextColour:
    case RichTextTool::BackColour:
        applyColour(tool, colourButton(tool)->colour());
        break;
    }
    editor_->setFocus();
    UpdateFormatButtons();
}

void RichTextEditPane::applyColour(RichTextTool tool, COLORREF colour)
{
    const bool automatic = colour == kAutomaticColour;
    if (tool == RichTextTool::TextColour)
        automatic ? editor_->SetAutoTextColor() : editor_->SetTextColor(colour);
    else
        automatic ? editor_->SetAutoBackColor() : editor_->SetBackColor(colour);
}

void RichTextEditPane::OpenPalette(RichTextTool tool)
{
    CColourSplitButton* owner = colourButton(tool);
    if (!owner)
        return;
    if (popup_)
        popup_->cancel();
    popupTool_ = tool;
    popup_ = new CColourPopup(owner->colour(), defaultText_, customText_, this);
    connect(popup_, &CColourPopup::colourHighlighted, this, [this](COLORREF c) { applyColour(popupTool_, c); });
    connect(popup_, &CColourPopup::colourChosen, this, [this](COLORREF c) {
        colourButton(popupTool_)->SetColour(c);
        applyColour(popupTool_, c);
        editor_->setFocus();
    });
    connect(popup_, &CColourPopup::cancelled, this, [this] {
        applyColour(popupTool_, colourButton(popupTool_)->colour());
        editor_->setFocus();
    });
    popup_->ShowUnder(owner, layoutDirection() == Qt::RightToLeft);
}

void RichTextEditPane::applyTypedSize()
{
    bool ok = false;
    const double points = sizeBox_->currentText().trimmed().toDouble(&ok);
    if (ok && points > 0)
        editor_->SetFontSize(qRound(points * 20));
}

QString RichTextEditPane::PointsText(int twips)
{
    QString text = QString::asprintf("%.2f", twips / 20.0);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

const QStringList& RichTextEditPane::SizeList()
{
    static const QStringList sizes = {QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
        QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
        QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"), QStringLiteral("28"),
        QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("72")};
    return sizes;
}

void RichTextEditPane::showCheck(RichTextTool tool, bool known, bool on)
{
    FooButton* b = button(tool);
    b->setChecked(known && on);
    b->SetIndeterminate(!known);
}

void RichTextEditPane::UpdateFormatButtons()
{
    const QTextCursor cursor = editor_->textCursor();
    button(RichTextTool::Cut)->setEnabled(cursor.hasSelection());
    button(RichTextTool::Copy)->setEnabled(cursor.hasSelection());
    button(RichTextTool::Paste)->setEnabled(editor_->canPaste());
    button(RichTextTool::Undo)->setEnabled(editor_->document()->isUndoAvailable());
    button(RichTextTool::Redo)->setEnabled(editor_->document()->isRedoAvailable());

    CHARFORMAT2 chars;
    editor_->GetSelectionCharFormat(chars);
    const std::pair<RichTextTool, DWORD> effects[] = {{RichTextTool::Bold, CFE_BOLD},
        {RichTextTool::Italic, CFE_ITALIC}, {RichTextTool::Underline, CFE_UNDERLINE},
        {RichTextTool::StrikeOut, CFE_STRIKEOUT}};
    for (const auto& [tool, effect] : effects)
        showCheck(tool, chars.dwMask & effect, chars.dwEffects & effect);

    PARAFORMAT2 para;
    editor_->GetParaFormat(para);
    const bool aligned = para.dwMask & PFM_ALIGNMENT;
    showCheck(RichTextTool::AlignLeft, aligned, para.wAlignment == PFA_LEFT);
    showCheck(RichTextTool::AlignCenter, aligned, para.wAlignment == PFA_CENTER);
    showCheck(RichTextTool::AlignRight, aligned, para.wAlignment == PFA_RIGHT);
    const bool directed = para.dwMask & PFM_RTLPARA;
    showCheck(RichTextTool::RightToLeft, directed, para.wEffects & PFE_RTLPARA);
    showCheck(RichTextTool::LeftToRight, directed, !(para.wEffects & PFE_RTLPARA));
    showCheck(RichTextTool::Bullets, para.dwMask & PFM_NUMBERING, para.wNumbering == PFN_BULLET);

    if (!fontBox_->hasFocus())
        fontBox_->SelectFontName(chars.dwMask & CFM_FACE ? chars.szFaceName : QString());
    if ((chars.dwMask & CFM_COLOR) && !(chars.dwEffects & CFE_AUTOCOLOR))
        colourButton(RichTextTool::TextColour)->SetColour(chars.crTextColor);
    if ((chars.dwMask & CFM_BACKCOLOR) && !(chars.dwEffects & CFE_AUTOBACKCOLOR))
        colourButton(RichTextTool::BackColour)->SetColour(chars.crBackColor);
    if (!sizeBox_->lineEdit()->hasFocus()) {
        const QString points = chars.dwMask & CFM_SIZE ? PointsText(chars.yHeight) : QString();
        const int entry = sizeBox_->findText(points);
        sizeBox_->setCurrentIndex(entry);
        sizeBox_->setEditText(points);
    }
    emit formatUpdated();
}

bool RichTextEditPane::event(QEvent* event)
{
    if (event->type() == WindowMessageEvent::eventType()) {
        auto* message = static_cast<WindowMessageEvent*>(event);
        if (message->message() == WM_RICHTEXTBOX_UPDATE_UI) {
            UpdateFormatButtons();
            return true;
        }
    }
    return QWidget::event(event);
}

// Enter in the font or size box goes back to the text instead of pressing the
// dialog's default button; a typed size applies first.
bool RichTextEditPane::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (event->type() == QEvent::KeyPress && watched != fontBox_)
                applyTypedSize();
            if (event->type() == QEvent::KeyRelease)
                editor_->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
