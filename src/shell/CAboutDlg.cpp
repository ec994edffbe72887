#include "shell/CAboutDlg.h"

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
    onCommand(ShowWelcome,
        [this] { Profile::WriteProfileInt(QStringLiteral("ShowWelcome"), IsDlgButtonChecked(ShowWelcome)); });
}

CAboutDlg::~CAboutDlg() = default;

bool CAboutDlg::OnInitDialog()
{
    SetSkin(1);
    constexpr int boldAntialiased = CFontStatic::Bold | CFontStatic::Antialiased;
    const QString tahoma = QStringLiteral("Tahoma");
    ui_->c1411->SetFontStyle(tahoma, 18, RGB(0, 0, 0), boldAntialiased);
    ui_->c1412->SetFontStyle(tahoma, 14, RGB(0, 0, 255), boldAntialiased);
    ui_->c1413->SetFontStyle(tahoma, 14, RGB(0, 0, 0), boldAntialiased);
    ui_->c1414->SetFontStyle(tahoma, 14, RGB(0, 0, 0), boldAntialiased);
    ShowAsLink(ui_->c1096, QStringLiteral("mailto:") + QLatin1String(SupportAddress));
    ShowAsLink(ui_->c1462, QUrl::fromUserInput(ui_->c1462->text()).toString());
    const QPixmap icon = QPixmap::fromImage(
        CVelmo2Dlg::DefaultMainPicture().scaled(30, 30, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ui_->c1192->setPixmap(icon);
    ui_->c1193->setPixmap(icon);
    SetDlgItemText(Version, GetVersionString(QStringLiteral("ProductVersion")));
    CheckDlgButton(
        ShowWelcome, Profile::GetProfileInt(QStringLiteral("ShowWelcome"), 1) != 0 ? BST_CHECKED : BST_UNCHECKED);
    return true;
}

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
