// The forms of the bookkeeping window's panes, Hebrew first, as the
// top-level dialogs' pairs are written.
#pragma once

#include "ui/DialogTemplates.h"

namespace BkPaneTemplates {

constexpr TemplatePair Accounts {200, 199};
constexpr TemplatePair Payments {205, 204};
constexpr TemplatePair Debts {207, 206};
constexpr TemplatePair Expenses {209, 208};
constexpr TemplatePair Receipts {215, 214};
constexpr TemplatePair Transfers {217, 216};
constexpr TemplatePair Balance {203, 201};
constexpr TemplatePair Movements {213, 212};

} // namespace BkPaneTemplates
