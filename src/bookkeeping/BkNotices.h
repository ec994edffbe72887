// The few things the bookkeeping's lookups say to the user: the delete
// question, a record still in use, a write that failed, the refusal
// balloons anchored to a control, and a word at a page's filter.
#pragma once

#include "core/Money.h"

#include <QString>

class QWidget;

// ("Global", "DELETE_RECORD_PROMPT") with Yes and No; true for Yes.
bool AskDeleteRecord(QWidget* parent);
// A payment saved for debts marks them paid when it covers them; one that
// covers less marks them only when the user says so (Yes), the question
// naming one debt or several (`debts`, how many Yes marks). No is the answer
// Enter gives: what is still owed stays in sight.
bool MayMarkDebtsPaid(QWidget* parent, Money owed, Money paid, int debts);
// ("Accounting", "CANNOT_DELETE_RECORD_CONNECTED") with OK.
void ShowRecordConnected(QWidget* parent);
// ("Global", "DB_ACCESS_ERROR") with OK: a statement failed and nothing was
// written. Nothing more after a refused write, whose box told the reason.
void ShowWriteFailure(QWidget* parent);
// A warning balloon titled ("Global", "ERROR") at the control, for 5 seconds.
void ShowRefusalBalloon(QWidget* anchor, const QString& text);
// A balloon at one of the filters that stand at the top of a bookkeeping page,
// for 10 seconds: it hangs below the filter, so that it covers none of the
// bookkeeping's tabs above it (which the first click would only have closed
// it), and a click on it puts it away.
void ShowFilterNotice(QWidget* filter, const QString& text);
