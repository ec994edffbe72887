/*
 * Runs a message box whose content is stored first and laid out only when the dialog starts. Show
 * and ShowChoices hand their arguments to SetMessage and then enter DoModal; OnInitDialog reads
 * the stored values, picks the buttons for the style, sizes the window around text and buttons,
 * and places both. A button ends the dialog with its own id, which becomes the return value, and
 * ShowChoices turns that id into an index. Anything that steers the layout, such as defaultNo,
 * must be set before the dialog starts.
 */
#include "ui/CMessageBoxDlg.h"

#include "app/ProductTitle.h"
#include "ui/DialogText.h"
#include "platform/widgets/CButtonST.h"
#include "platform/CDC.h"
#include "ui_CMessageBoxDlg.h"

#include <QLabel>

#include <algorithm>

CMessageBoxDlg::CMessageBoxDlg(QWidget* parent)
    : CSKDialog(DialogTemplates::CMessageBoxDlg, parent), ui_(std::make_unique<Ui::CMessageBoxDlg>())
{
    ui_->setupUi(body());
    onCommand(IDYES, [this] { EndDialog(IDYES); });
    onCommand(IDNO, [this] { EndDialog(IDNO); });
    onCommand(IDRETRY, [this] { EndDialog(IDRETRY); });
}

CMessageBoxDlg::~CMessageBoxDlg() = default;

int CMessageBoxDlg::Show(const QString& text, const QString& caption, int style)
{
    SetMessage(text, caption, style);
    return DoModal();
}

int CMessageBoxDlg::ShowChoices(const QString& text, const QStringList& captions)
{
    // There are four buttons to carry captions, so a fifth caption and those after it are dropped.
    choices_ = captions.mid(0, 4);
    SetMessage(text, QString(), Choices);
    // The order must match the Choices list in OnInitDialog, since the position of an id is the
    // index returned: with two captions, IDNO gives 1. Closing the box gives IDCANCEL, which is
    // not in the list, hence -1.
    static const int ids[] = {IDYES, IDNO, IDOK, IDRETRY};
    const int answer = DoModal();
    for (int k = 0; k < int(choices_.size()); ++k)
        if (answer == ids[k])
            return k;
    return -1;
}

bool CMessageBoxDlg::AskBeforeLoss(QWidget* parent, const QString& text)
{
    CMessageBoxDlg box(parent);
    box.defaultNo = true;
    // Closing the box also counts as No here, because OnCancel answers IDNO for this style.
    return box.Show(text, QString(), YesNo) == IDYES;
}

void CMessageBoxDlg::SetMessage(const QString& text, const QString& caption, int style)
{
    text_ = text;
    caption_ = caption;
    style_ = style;
    if (!caption.isEmpty())
        skinChoice_ = 1;
}

bool CMessageBoxDlg::OnInitDialog()
{
    SetSkin(skinChoice_);

    QList<int> ids;
    switch (style_) {
    case YesNo:
        ids = {IDYES, IDNO};
        break;
    case Ok:
        ids = {IDOK};
        break;
    case YesNoCancel:
        ids = {IDYES, IDNO, IDCANCEL};
        break;
    case Choices:
        ids = QList<int> {IDYES, IDNO, IDOK, IDRETRY}.mid(0, choices_.size());
        break;
    default:
        break;
    }
    // All five buttons are hidden first, and those of the style are shown again once placed. The
    // cast is unchecked, so the dialog has to hold a CButtonST under each of these ids.
    for (int id : {IDOK, IDYES, IDNO, IDRETRY, IDCANCEL}) {
        auto* button = static_cast<CButtonST*>(item(id));
        button->SetFaceColor(backgroundColor());
        button->setVisible(false);
    }
    if (caption_.isEmpty()) {
        // The band shows the skin's own artwork; the task bar still names the program.
        SetCaption(QString(), true);
        SetWindowText(GetProductName());
    } else {
        SetWindowText(caption_);
    }

    const QString lines = wrapDialogText(item(4000), text_);
    const DialogTextSize text = measureDialogText(item(4000), lines, DT_NOPREFIX);
    const QMargins frame = frameWidths();
    const int n = int(ids.size());
    QSize button = n > 0 ? item(ids.first())->size() : QSize(0, 0);
    // Actions are named in full: every button as wide as the longest name.
    for (int k = 0; k < n && style_ == Choices; ++k) {
        SetDlgItemText(ids[k], choices_[k]);
        button.setWidth(std::max(button.width(), item(ids[k])->sizeHint().width() + 16));
    }
    // The wider of text and button row decides: two buttons 75 wide need 2 * 77 + 28 = 182 pixels.
    const int width = std::max(frame.left() + text.width + frame.right() + 10, n * (button.width() + 2) + 28);
    const int height = frame.top() + button.height() + text.height + frame.bottom() + 15;
    SetWindowSize(width, height);
    CenterWindow();
    // The client area is read after the resize, because the text and the buttons are placed by its
    // final size.
    const QRect client = GetClientRect();
    // The text control is as wide as the text; where the buttons make the box
    // wider it spans the box, so its centred text stays in the middle.
    MoveDlgItem(4000, QRect(5, 5, std::max(text.width, client.width() - 10), text.height));

    // Centres the row with gaps of 2 pixels. In a client 300 wide, three buttons of 80 start at
    // 150 - 120 - 2 = 28 and stand at 28, 110 and 192, leaving 28 on the right.
    const int x0 = client.width() / 2 - (button.width() * n / 2) - 2 * ((n - 1) / 2);
    const int y = client.height() - button.height() - 5;
    for (int k = 0; k < n; ++k) {
        MoveDlgItem(ids[k], QRect(x0 + k * (button.width() + 2), y, button.width(), button.height()));
        ShowDlgItem(ids[k], true);
    }
    SetDlgItemText(4000, lines);
    // A path or a number in a notice can be copied into a mail for help.
    if (auto* label = qobject_cast<QLabel*>(item(4000)))
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (n > 0) {
        // A style without a No button ignores defaultNo and gives the focus to its first button.
        const int focused = defaultNo && ids.contains(IDNO) ? IDNO : ids.first();
        static_cast<CButtonST*>(item(focused))->setDefault(true);
        item(focused)->setFocus();
    }
    return false;
}

void CMessageBoxDlg::OnCancel() { EndDialog(style_ == YesNo ? IDNO : IDCANCEL); }
