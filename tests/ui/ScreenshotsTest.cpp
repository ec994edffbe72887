// Renders the boxes and a sample skinned dialog in English and in Hebrew into
// PNG files for a human look. Runs only when VELMORA_SCREENSHOTS names the
// output folder (scripts/screenshots sets it).
#include "ui/CInputBoxDlg.h"
#include "ui/CMessageBoxDlg.h"
#include "core/LanguageDocument.h"
#include "platform/widgets/CBalloonHelp.h"
#include "platform/widgets/CButtonST.h"
#include "ui/CSKDialog.h"
#include "ui/DialogTranslator.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {

// Empty when the variable is unset, and SetUp skips the test on that.
QString outputFolder() { return qEnvironmentVariable("VELMORA_SCREENSHOTS"); }

// The window as the screen shows it: the frame's outline cut out.
void save(QWidget* window, const QString& name)
{
    QImage shot(window->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels, so it is cleared first; whatever the clip below
    // keeps out then stays transparent in the PNG.
    shot.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is saved, so no painting is still open
        // on it.
        QPainter p(&shot);
        // A widget without a mask reports an empty region, and clipping to that would leave the
        // whole picture blank; the full rectangle stands in for it.
        const QRegion outline = window->mask().isEmpty() ? QRegion(window->rect()) : window->mask();
        p.setClipRegion(outline);
        p.drawPixmap(0, 0, window->grab());
    }
    const QString path = QDir(outputFolder()).filePath(name + QStringLiteral(".png"));
    EXPECT_TRUE(shot.save(path)) << path.toStdString();
}

// Call this before Show, which does not return until its box is closed. The zero timer fires once
// the box's own event loop runs, takes the picture and ends the box so that the test goes on. The
// name is captured by copy because the lambda runs after this function has returned.
void shootNextModal(const QString& name)
{
    QTimer::singleShot(0, [name] {
        QWidget* box = QApplication::activeModalWidget();
        // A failure here leaves only the lambda, before the null pointer is used.
        ASSERT_NE(nullptr, box);
        box->activateWindow();
        QApplication::processEvents();
        save(box, name);
        // The cast is unchecked: the active modal widget has to be a Dialog, as both box classes
        // in these tests are.
        static_cast<Dialog*>(box)->EndDialog(IDCANCEL);
    });
}

// A member's details in the look of every module dialog.
class SampleDetailsDlg : public CSKDialog {
public:
    explicit SampleDetailsDlg(bool hebrew) : CSKDialog(DialogTemplates::CAddRelativeDlg)
    {
        // Picks the text by the flag and not from the language file, so the sample needs no
        // entries there. Both literals are read as UTF-8.
        const auto t = [hebrew](const char* en, const char* he) { return QString::fromUtf8(hebrew ? he : en); };
        setWindowTitle(t("Relative details", "פרטי קרוב משפחה"));
        auto* form = new QFormLayout;
        form->addRow(t("First name:", "שם פרטי:"), new QLineEdit(t("Sarah", "שרה")));
        form->addRow(t("Family name:", "שם משפחה:"), new QLineEdit(t("Levin", "לוין")));
        auto* relation = new QComboBox;
        relation->addItem(t("Daughter", "בת"));
        form->addRow(t("Relation:", "קרבה:"), relation);
        auto* group = new QGroupBox(t("Dates", "תאריכים"));
        auto* dates = new QFormLayout(group);
        dates->addRow(t("Birth date:", "תאריך לידה:"), new QLineEdit(QStringLiteral("12/03/2009")));
        dates->addWidget(new QCheckBox(t("Born after sunset", "נולדה אחרי השקיעה")));
        auto* buttons = new QHBoxLayout;
        // The stretch takes the spare width and pushes both buttons to the trailing end of the
        // row.
        buttons->addStretch();
        for (auto [id, en, he] : {std::tuple {IDOK, "Ok", "אישור"}, std::tuple {IDCANCEL, "Cancel", "ביטול"}}) {
            auto* b = new CButtonST(t(en, he));
            // OnInitDialog and the balloon in SkinnedDialog fetch the buttons through item() with
            // these same ids.
            b->setProperty("ctrlId", id);
            b->setMinimumSize(75, 23);
            buttons->addWidget(b);
        }
        // The fields and buttons were made without a parent; adding their layouts to the one
        // installed on body() gives them one, and with it an owner that deletes them.
        auto* layout = new QVBoxLayout(body());
        layout->setContentsMargins(10, 10, 10, 10);
        layout->addLayout(form);
        layout->addWidget(group);
        layout->addLayout(buttons);
        body()->resize(360, 230);
    }

protected:
    // Relies on the constructor having made both buttons, as the result of item() is used without
    // a check. The skin is set first, so backgroundColor() is read with the skin already chosen.
    bool OnInitDialog() override
    {
        SetSkin(1);
        setFrameButtons(true, true, true);
        for (int id : {IDOK, IDCANCEL})
            static_cast<CButtonST*>(item(id))->SetFaceColor(backgroundColor());
        return true;
    }
};

// The parameter is true for Hebrew and false for English; each test runs once with either.
class Screenshots : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running, but TearDown still runs, so it must
        // cope with nothing having been set up.
        if (outputFolder().isEmpty())
            GTEST_SKIP() << "VELMORA_SCREENSHOTS is not set";
        QDir().mkpath(outputFolder());
        SkinTable::InstallDefaultSkins();
        // An answer left waiting by another test in the same process could close a box before its
        // picture is taken.
        Dialog::clearPreAnswers();
        const bool hebrew = GetParam();
        // A fatal failure here also keeps the body from running, so no pictures are taken with
        // untranslated texts.
        ASSERT_TRUE(LoadLanguageFile(QStringLiteral(VELMORA_SOURCE_DIR "/languages/")
            + (hebrew ? QStringLiteral("Hebrew.xml") : QStringLiteral("English.xml"))));
        EXPECT_EQ(hebrew ? 1 : 0, LanguageDocument::rightToLeft);
        installDialogTranslations(LanguageDocument::code);
        // Keeps the two runs from overwriting each other's files: "messagebox-ok" becomes
        // messagebox-ok-en.png or messagebox-ok-he.png.
        suffix_ = hebrew ? QStringLiteral("-he") : QStringLiteral("-en");
    }
    void TearDown() override
    {
        // The language is held in static state, so it is reset here lest later tests inherit it.
        installDialogTranslations(QString());
        LanguageDocument::Clear();
    }
    QString suffix_;
};

// Each box has its own scope, so it is destroyed before the next is queued and shown.
TEST_P(Screenshots, MessageBoxes)
{
    {
        CMessageBoxDlg box;
        shootNextModal(QStringLiteral("messagebox-yesno") + suffix_);
        box.Show(Translate(QStringLiteral("Global"), QStringLiteral("DELETE_RECORD_PROMPT")), QString(),
            CMessageBoxDlg::YesNo);
    }
    {
        CMessageBoxDlg box;
        shootNextModal(QStringLiteral("messagebox-caption") + suffix_);
        box.Show(Translate(QStringLiteral("Global"), QStringLiteral("SAVE_PROMPT")) + QStringLiteral("\n")
                + Translate(QStringLiteral("Global"), QStringLiteral("DELETE_RECORD_PROMPT")),
            QStringLiteral("Velmora 2"), CMessageBoxDlg::YesNoCancel);
    }
    {
        CMessageBoxDlg box;
        shootNextModal(QStringLiteral("messagebox-ok") + suffix_);
        box.Show(QStringLiteral("OK"), QString(), CMessageBoxDlg::Ok);
    }
}

TEST_P(Screenshots, InputBox)
{
    CInputBoxDlg box;
    shootNextModal(QStringLiteral("inputbox") + suffix_);
    box.Show(Translate(QStringLiteral("Settings"), QStringLiteral("INIT_RECEIPTS_NUMBERING")),
        QStringLiteral("Velmora 2"), QStringLiteral("1001"));
    // The receipt numbering's question, its bound beside the field.
    CInputBoxDlg lastReceipt;
    shootNextModal(QStringLiteral("inputbox-last-receipt") + suffix_);
    // The call to arg binds to the second text alone, before the two are joined, so 1000 fills
    // only that text's placeholder.
    lastReceipt.Show(Translate(QStringLiteral("Backup"), QStringLiteral("RESTORE_RECEIPTS_NOT_SET_BEFORE")) + u'\n'
            + Translate(QStringLiteral("Backup"), QStringLiteral("RESTORE_RECEIPTS_ASK_KEPT")).arg(1000),
        QString(), QString());
    CInputBoxDlg password;
    password.password = true;
    shootNextModal(QStringLiteral("inputbox-password") + suffix_);
    password.Show(Translate(QStringLiteral("Security"), QStringLiteral("ASK_PASSWORD_IDLE")), QString(),
        QStringLiteral("secret"));
}

TEST_P(Screenshots, SkinnedDialog)
{
    // This dialog is created without a modal loop, so the pictures are taken in line, and pending
    // events must be processed by hand before the first.
    SampleDetailsDlg dlg(GetParam());
    dlg.Create();
    dlg.activateWindow();
    QApplication::processEvents();
    save(&dlg, QStringLiteral("skinned") + suffix_);
    // the close button under the mouse
    const QRect close = dlg.frame().closeRect();
    // closeRect() is in left-to-right coordinates, so x is mirrored for Hebrew: in a window 400
    // wide, a centre at 385 becomes 400 - 1 - 385 = 14.
    const QPoint at
        = dlg.isRightToLeft() ? QPoint(dlg.width() - 1 - close.center().x(), close.center().y()) : close.center();
    QMouseEvent move(
        QEvent::MouseMove, QPointF(at), QPointF(dlg.mapToGlobal(at)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Sent straight to the dialog and handled before the call returns, so the real pointer neither
    // moves nor matters.
    QCoreApplication::sendEvent(&dlg, &move);
    save(&dlg, QStringLiteral("skinned-hot") + suffix_);
    CBalloonHelp* balloon = CBalloonHelp::LaunchBalloon(QString(),
        Translate(QStringLiteral("Global"), QStringLiteral("SAVE_PROMPT")), QPoint(10, 5), IDI_QUESTION,
        CBalloonHelp::unSHOW_CLOSE_BUTTON | CBalloonHelp::unCLOSE_ON_LBUTTON_UP
            | (LanguageDocument::rightToLeft ? CBalloonHelp::unRTL_LAYOUT : 0u),
        dlg.item(IDOK));
    QApplication::processEvents();
    save(balloon, QStringLiteral("balloon") + suffix_);
    balloon->closeBalloon();
    dlg.EndDialog(IDCANCEL);
}

// The generator names the runs by language, as in Languages/Screenshots.InputBox/Hebrew, instead
// of by index.
INSTANTIATE_TEST_SUITE_P(Languages, Screenshots, ::testing::Values(false, true),
    [](const auto& info) { return info.param ? "Hebrew" : "English"; });

} // namespace
