#include "ui/CEditTime.h"

namespace {
const QString kEmptyTime = QStringLiteral("  :  ");
}

CEditTime::CEditTime(QWidget* parent) : CMaskedEdit(parent) { }

void CEditTime::GetTime(std::uint8_t& hours, std::uint8_t& minutes) const
{
    MaskedTyping::readTime(text(), hours, minutes);
}

void CEditTime::ShowEmptyMask() { setText(kEmptyTime); }

void CEditTime::Refresh()
{
    if (IsBlank()) {
        refreshKeepingSelection(kEmptyTime);
        return;
    }
    std::uint8_t hours = 0, minutes = 0;
    GetTime(hours, minutes);
    refreshKeepingSelection(
        QStringLiteral("%1:%2").arg(hours, 2, 10, QLatin1Char('0')).arg(minutes, 2, 10, QLatin1Char('0')));
}

void CEditTime::typeKey(QChar ch, Run)
{
    MaskedText state = shownState();
    MaskedTyping::typeTimeChar(state, ch);
    showEdited(state);
}

void CEditTime::deleteKey(bool backward)
{
    MaskedText state = shownState();
    MaskedTyping::typeTimeChar(state, backward ? QLatin1Char('\b') : MaskedTyping::kDeleteKey);
    showEdited(state);
}
