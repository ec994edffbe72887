// The captions above a payment's cheque lines, one over each field.
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class CBkAddCreditCheckHeaderDlg;
}

class CBkAddCreditCheckHeaderDlg : public QWidget {
    Q_OBJECT
public:
    explicit CBkAddCreditCheckHeaderDlg(QWidget* parent);
    ~CBkAddCreditCheckHeaderDlg() override;

private:
    std::unique_ptr<Ui::CBkAddCreditCheckHeaderDlg> ui_;
};
