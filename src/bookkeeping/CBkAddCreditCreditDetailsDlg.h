// The card of a payment made by credit card: its last four digits.
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class CBkAddCreditCreditDetailsDlg;
}

class CBkAddCreditCreditDetailsDlg : public QWidget {
    Q_OBJECT
public:
    explicit CBkAddCreditCreditDetailsDlg(QWidget* parent);
    ~CBkAddCreditCreditDetailsDlg() override;

    QString lastDigits() const; // trimmed
    void setLastDigits(const QString& digits);

private:
    std::unique_ptr<Ui::CBkAddCreditCreditDetailsDlg> ui_;
};
