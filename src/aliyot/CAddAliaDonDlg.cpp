/*
 * Holds the widgets of one donation line and passes its values in and out for the window that
 * contains it. The gift button fills the line by itself, while the add and remove buttons only
 * post a message carrying the line's pointer, so the list of lines is changed by the receiving
 * window, after the click handler has returned.
 */
#include "aliyot/CAddAliaDonDlg.h"

#include "app/CVelmo2App.h"
#include "core/Money.h"
#include "core/RegisteredMessages.h"
#include "ui/EntryAmount.h"
#include "ui/ListHelpers.h"
#include "ui_CAddAliaDonDlg.h"

CAddAliaDonDlg::CAddAliaDonDlg(QWidget* parent, const QStringList& typeNames, const QList<int>& typeCodes, bool removable)
    : QWidget(parent), ui_(std::make_unique<Ui::CAddAliaDonDlg>()), removable_(removable)
{
    ui_->setupUi(this);
    // Stops at the shorter list, so a name without a code is not offered: three names and two
    // codes give two entries.
    for (int i = 0; i < typeNames.size() && i < typeCodes.size(); ++i)
        ui_->debtTypeCombo->addItem(typeNames[i], typeCodes[i]);
    ui_->debtTypeCombo->setCurrentIndex(0);
    ui_->removeLineButton->setVisible(removable);
    ShowAmountAsStoredOnLeaving(ui_->amountEdit);
    // Settings are read at each click, so an open line picks up a changed gift. Amount and comment
    // are both overwritten; the debt type stays.
    connect(ui_->giftButton, &QPushButton::clicked, this, [this] {
        const Velmo2Settings& settings = AfxGetApp()->settings;
        setAmountText(settings.Gift_Amount.toString());
        setComment(settings.Gift_Comment);
    });
    connect(ui_->addLineButton, &QPushButton::clicked, this,
        [this] { PostMessage(window(), WM_ADDALIA_ADD_DONATION, 0, LPARAM(this)); });
    connect(ui_->removeLineButton, &QPushButton::clicked, this,
        [this] { PostMessage(window(), WM_ADDALIA_REMOVE_DONATION, 0, LPARAM(this)); });
}

CAddAliaDonDlg::~CAddAliaDonDlg() = default;

QLineEdit* CAddAliaDonDlg::amountEdit() const { return ui_->amountEdit; }
QString CAddAliaDonDlg::amountText() const { return ui_->amountEdit->text(); }
void CAddAliaDonDlg::setAmountText(const QString& text) { ui_->amountEdit->setText(text); }
QString CAddAliaDonDlg::comment() const { return ui_->commentEdit->text(); }
void CAddAliaDonDlg::setComment(const QString& text) { ui_->commentEdit->setText(text); }
int CAddAliaDonDlg::debtType() const { return ui_->debtTypeCombo->currentData().toInt(); }
void CAddAliaDonDlg::setDebtType(int code) { SelectComboByDataNoDefault(ui_->debtTypeCombo, code); }
QAbstractButton* CAddAliaDonDlg::giftButton() const { return ui_->giftButton; }
QAbstractButton* CAddAliaDonDlg::addLineButton() const { return ui_->addLineButton; }
QAbstractButton* CAddAliaDonDlg::removeLineButton() const { return ui_->removeLineButton; }
