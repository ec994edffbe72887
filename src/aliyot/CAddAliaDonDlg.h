// One donation line of the aliyah entry: an amount, its debt type and a
// comment. Its buttons ask the entry dialog to add a line after it or to
// remove it ("CAddAliaDlg AddDonationDlg", "CAddAliaDlg RemoveDonationDlg",
// the line as the second parameter). Its controls carry no ids of their own:
// they would clash with the entry dialog's.
#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QLineEdit;
namespace Ui {
class CAddAliaDonDlg;
}

class CAddAliaDonDlg : public QWidget {
    Q_OBJECT
public:
    // The debt types to choose from, names and codes in step; the first is chosen.
    CAddAliaDonDlg(QWidget* parent, const QStringList& typeNames, const QList<int>& typeCodes, bool removable);
    ~CAddAliaDonDlg() override;

    qint64 debtId = 0; // the debt this line shows; 0 for a new line
    bool removable() const { return removable_; }

    QLineEdit* amountEdit() const;
    QString amountText() const;
    void setAmountText(const QString& text);
    QString comment() const;
    void setComment(const QString& text);
    int debtType() const;
    // Chooses the type of the code; an unknown code leaves the choice.
    void setDebtType(int code);

    QAbstractButton* giftButton() const;
    QAbstractButton* addLineButton() const;
    QAbstractButton* removeLineButton() const;

private:
    std::unique_ptr<Ui::CAddAliaDonDlg> ui_;
    bool removable_;
};
