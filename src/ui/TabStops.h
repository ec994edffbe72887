// Controls made after the window (a row added, a pane shown) join its Tab
// order at the end, after the window's buttons. These put them back where
// they stand in the form, so that Tab and Shift+Tab go through them in
// reading order.
#pragma once

#include <QList>

class QWidget;

// The controls Tab stops at within `part` (the part itself when it takes
// Tab), in the order its form made them.
QList<QWidget*> TabStopsOf(QWidget* part);

// Chains the parts' controls, part after part, right after `before`; what
// followed `before` follows the last of them. Gives the last control chained
// (`before` when the parts have none).
QWidget* ChainTabStopsAfter(QWidget* before, const QList<QWidget*>& parts);

// A row about to be removed takes the focus with it to nothing: when the
// focus stands in `removed`, it goes to the first Tab stop of `inPlace`
// (the row before it, or the one that takes its place).
void FocusRowInPlaceOf(QWidget* removed, QWidget* inPlace);
