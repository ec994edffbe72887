// The lists that the bookkeeping's panes and editors offer (accounts, debt
// types, payment means) are edited in their own small windows, opened from
// wherever the user is. Each write to one of them is announced here, so that
// every window showing that list reads it again at once, instead of keeping
// the list as it stood when the window was made.
#pragma once

#include <QObject>

enum class SharedList { BankAccounts, DebtTypes, PaymentMeans };

class SharedListChanges : public QObject {
    Q_OBJECT
public:
    static SharedListChanges& instance();
    // Called after the list was written.
    static void announce(SharedList list);

signals:
    void changed(SharedList list);
};
