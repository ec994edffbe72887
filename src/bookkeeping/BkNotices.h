// The few things the bookkeeping's lookups say to the user: the delete
// question, a record still in use, a write that failed, and the refusal
// balloons anchored to a control.
#pragma once

#include <QString>

class QWidget;

// ("Global", "DELETE_RECORD_PROMPT") with Yes and No; true for Yes.
bool AskDeleteRecord(QWidget* parent);
// ("Accounting", "CANNOT_DELETE_RECORD_CONNECTED") with OK.
void ShowRecordConnected(QWidget* parent);
// ("Global", "DB_ACCESS_ERROR") with OK: a statement failed and nothing was
// written. Nothing more after a refused write, whose box told the reason.
void ShowWriteFailure(QWidget* parent);
// A warning balloon titled ("Global", "ERROR") at the control, for 5 seconds.
void ShowRefusalBalloon(QWidget* anchor, const QString& text);
