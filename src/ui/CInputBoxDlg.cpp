#include "ui/CInputBoxDlg.h"

#include "app/ProductTitle.h"
#include "ui/DialogText.h"
#include "platform/widgets/CButtonST.h"
#include "platform/CDC.h"
#include "ui_CInputBoxDlg.h"

#include <QLineEdit>

CInputBoxDlg::CInputBoxDlg(QWidget* parent)
    : CSKDialog(DialogTemplates::CInputBoxDlg, parent), ui_(std::make_unique<Ui::CInputBoxDlg>())
{
    ui_->setupUi(body());
}

CInputBoxDlg::~CInputBoxDlg() = default;

int CInputBoxDlg::Show(const QString& prompt, const QString& caption, const QString& initialValue)
{
    SetPrompt(prompt, caption, initialValue);
    return DoModal();
}

void CInputBoxDlg::SetPrompt(const QString& prompt, const QString& caption, const QString& initialValue)
{
    prompt_ = prompt;
    caption_ = caption;
    value = initialValue;
    if (!caption.isEmpty())
        skinChoice_ = 1;
    // The dialog base sets a box up at its first show only: a box asked
    // again (a wrong password) must draw its new prompt and the new value,
    // never the words and the typing of the time before.
    if (laidOut_)
        showPrompt();
}

bool CInputBoxDlg::OnInitDialog()
{
    laidOut_ = true;
    SetSkin(skinChoice_);
    for (int id : {IDOK, IDCANCEL})
        static_cast<CButtonST*>(item(id))->SetFaceColor(backgroundColor());
    auto* edit = static_cast<QLineEdit*>(item(4001));
    if (isRightToLeft())
        edit->setAlignment(Qt::AlignRight | Qt::AlignAbsolute); // numbers too, as the template has it
    if (password) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 8226; }"));
    }
    showPrompt();
    return false;
}

void CInputBoxDlg::showPrompt()
{
    if (caption_.isEmpty()) {
        // The band shows the skin's own artwork; the task bar still names the program.
        SetCaption(QString(), true);
        SetWindowText(GetProductName());
    } else {
        SetWindowText(caption_);
    }
    SetDlgItemText(4001, value);

    const QString lines = wrapDialogText(item(4000), prompt_);
    const DialogTextSize text = measureDialogText(item(4000), lines, DT_NOPREFIX | DT_CENTER);
    const QMargins frame = frameWidths();
    const QSize ok = item(IDOK)->size();
    const QSize cancel = item(IDCANCEL)->size();
    const int editHeight = item(4001)->height();
    // The prompt's width decides, but never so narrow that the buttons are cut.
    const int width = std::max(frame.left() + text.width + frame.right() + 10,
        frame.left() + ok.width() + cancel.width() + 14 + frame.right());
    const int height = editHeight + text.height + ok.height() + frame.top() + frame.bottom() + 20;
    SetWindowSize(width, height);
    CenterWindow();

    const QRect client = GetClientRect();
    MoveDlgItem(4000, QRect(5, 5, std::max(text.width, client.width() - 10), text.height));
    MoveDlgItem(4001, QRect(5, text.height + 10, client.width() - 10, editHeight));
    const int right = client.width();
    MoveDlgItem(IDCANCEL, QRect(right / 2 + 2, client.height() - ok.height() - 5, cancel.width(), cancel.height()));
    MoveDlgItem(
        IDOK, QRect(right / 2 - cancel.width() - 2, client.height() - cancel.height() - 5, ok.width(), ok.height()));
    ShowDlgItem(IDOK, true);
    ShowDlgItem(IDCANCEL, true);
    SetDlgItemText(4000, lines);

    QWidget* edit = item(4001);
    edit->setFocus();
    static_cast<QLineEdit*>(edit)->selectAll();
}

void CInputBoxDlg::OnOK()
{
    value = GetDlgItemText(4001);
    EndDialog(IDOK);
}
