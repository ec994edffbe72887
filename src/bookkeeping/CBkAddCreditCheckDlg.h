// One cheque of a payment: amount, date, number and the bank details. Its
// buttons ask the payment entry to add a cheque after it or to remove it
// ("CBkAddCreditDlg AddCheckDlg", "CBkAddCreditDlg RemoveCheckDlg", the line
// as the second parameter). Its controls carry no ids: they would clash with
// the entry's.
#pragma once

// moc cannot read the C++20 library headers behind the date type.
#ifndef Q_MOC_RUN
#include "calendar/CalendarDate.h"
#include "ui/AmountTyping.h"
#endif

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QAbstractButton;
class QLineEdit;
namespace Ui {
class CBkAddCreditCheckDlg;
}

class CBkAddCreditCheckDlg : public QWidget {
    Q_OBJECT
public:
    explicit CBkAddCreditCheckDlg(QWidget* parent);
    ~CBkAddCreditCheckDlg() override;

    int rowId = 0; // the credits row the line stands for; 0 not saved yet
    // The line whose "+" added this one; none for a line made otherwise.
    QPointer<CBkAddCreditCheckDlg> addedAfter;

    void setRemovable(bool removable);
    // Texts trimmed.
    QString amountText() const;
    void setAmountText(const QString& text);
    // What the payment takes as a cheque's amount, shown once the field is left.
    void setAmountRule(AmountRule rule);
    // The day typed; none for an empty field or a text that is no day.
    std::optional<CivilDate> date() const;
    // False, with the field's refusal said again, while its text is no day.
    bool dateRead() const;
    void setDate(std::optional<CivilDate> date);
    QString number() const;
    void setNumber(const QString& text);
    QString branch() const;
    void setBranch(const QString& text);
    QString bank() const;
    void setBank(const QString& text);
    QString accountNo() const;
    void setAccountNo(const QString& text);
    void clear();

    QLineEdit* amountEdit() const;
    QWidget* lastField() const;
    QAbstractButton* addLineButton() const;
    QAbstractButton* removeLineButton() const;

private:
    std::unique_ptr<Ui::CBkAddCreditCheckDlg> ui_;
};
