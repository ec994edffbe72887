/*
 * Fills a dialog with styled text, contact links, the program's version and a tick box tied to the
 * "ShowWelcome" profile value. The constructor builds the form and connects the box, and
 * OnInitDialog then sets fonts, links, icons and the box's state. That profile value is the only
 * state kept beyond the dialog: it is read on opening and written when the box is used.
 */
#include "shell/CAboutDlg.h"

#include "app/ProductTitle.h"
#include "platform/Profile.h"
#include "ui/CFontStatic.h"
#include "shell/CVelmo2Dlg.h"
#include "shell/GetVersionString.h"
#include "ui/DialogTemplates.h"
#include "ui_CAboutDlg.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

CAboutDlg::CAboutDlg(QWidget* parent)
    : CSKDialog(DialogTemplates::CAboutDlg, parent), ui_(std::make_unique<Ui::CAboutDlg>())
{
    ui_->setupUi(body());
    // Stored at once rather than on closing, so the choice holds whichever way the dialog is
    // ended.
    onCommand(ShowWelcome,
        [this] { Profile::WriteProfileInt(QStringLiteral("ShowWelcome"), IsDlgButtonChecked(ShowWelcome)); });
}

// Defined here because the header only forward-declares Ui::CAboutDlg, and unique_ptr needs the
// complete type to delete it.
CAboutDlg::~CAboutDlg() = default;

bool CAboutDlg::OnInitDialog()
{
    SetSkin(1);
    constexpr int boldAntialiased = CFontStatic::Bold | CFontStatic::Antialiased;
    const QString tahoma = QStringLiteral("Tahoma");
    ui_->welcomeText->SetFontStyle(tahoma, 18, RGB(0, 0, 0), boldAntialiased);
    ui_->sloganText->SetFontStyle(tahoma, 14, RGB(0, 0, 255), boldAntialiased);
    ui_->authorsText->SetFontStyle(tahoma, 14, RGB(0, 0, 0), boldAntialiased);
    ui_->contactText->SetFontStyle(tahoma, 14, RGB(0, 0, 0), boldAntialiased);
    // The lines are painted on the dialog's own colour, not in pale stripes.
    for (CFontStatic* text : {ui_->welcomeText, ui_->sloganText, ui_->authorsText, ui_->contactText}) {
        text->hasBackground = true;
        text->backgroundColor = backgroundColor();
    }
    // No made-up addresses: the contact lines show only real ones.
    const bool mail = !QLatin1String(SupportAddress).isEmpty();
    ui_->emailLink->setVisible(mail);
    ui_->emailLink->setText(QLatin1String(SupportAddress));
    if (mail)
        ShowAsLink(ui_->emailLink, QStringLiteral("mailto:") + QLatin1String(SupportAddress));
    ShowProductWebsite(ui_->websiteLink);
    ui_->contactText->setVisible(mail || !QLatin1String(ProductWebsite).isEmpty());
    // The aspect ratio is kept within 30 by 30: a 60 by 40 picture becomes 30 by 20.
    const QPixmap icon = QPixmap::fromImage(
        CVelmo2Dlg::DefaultMainPicture().scaled(30, 30, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ui_->trailingIcon->setPixmap(icon);
    ui_->leadingIcon->setPixmap(icon);
    SetDlgItemText(Version, GetVersionString(QStringLiteral("ProductVersion")));
    // With no stored value the default of 1 ticks the box.
    CheckDlgButton(
        ShowWelcome, Profile::GetProfileInt(QStringLiteral("ShowWelcome"), 1) != 0 ? BST_CHECKED : BST_UNCHECKED);
    resize(sizeHint()); // the painted fonts are larger than the form's
    return true;
}

// The body's geometry is in dialog coordinates, while childAt expects the body's own, hence
// mapFrom. Other presses go on to the base class.
void CAboutDlg::mousePressEvent(QMouseEvent* event)
{
    // A click on the dialog itself (not on a control) closes it.
    if (event->button() == Qt::LeftButton && body()->geometry().contains(event->position().toPoint())
        && !body()->childAt(body()->mapFrom(this, event->position().toPoint()))) {
        EndDialog(IDOK);
        return;
    }
    CSKDialog::mousePressEvent(event);
}
