// The bank details of a payment made by wire transfer.
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class CBkAddCreditWireTransferDlg;
}

class CBkAddCreditWireTransferDlg : public QWidget {
    Q_OBJECT
public:
    explicit CBkAddCreditWireTransferDlg(QWidget* parent);
    ~CBkAddCreditWireTransferDlg() override;

    // Texts trimmed.
    QString branch() const;
    QString bank() const;
    QString accountNo() const;
    void setDetails(const QString& branch, const QString& bank, const QString& accountNo);

private:
    std::unique_ptr<Ui::CBkAddCreditWireTransferDlg> ui_;
};
