/*
 * Keeps the time only as the field's text, which GetTime reads through MaskedTyping on each call.
 * Typed characters go through a TimeTypingRun that lasts until the typing is broken, while
 * deletions work on the shown state directly.
 */
#include "ui/CEditTime.h"

#include "core/LanguageDocument.h"
#include "ui/DateRefusalBalloon.h"

CEditTime::CEditTime(QWidget* parent) : CMaskedEdit(parent) { }

void CEditTime::GetTime(std::uint8_t& hours, std::uint8_t& minutes) const
{
    MaskedTyping::readTime(text(), hours, minutes);
}

void CEditTime::ShowEmptyMask() { setText(TimeTypingRun::emptyMask()); }

void CEditTime::Refresh()
{
    if (IsBlank()) {
        refreshKeepingSelection(TimeTypingRun::emptyMask());
        return;
    }
    std::uint8_t hours = 0, minutes = 0;
    GetTime(hours, minutes);
    // Both parts are padded to two digits: 9 hours and 5 minutes show as "09:05".
    refreshKeepingSelection(
        QStringLiteral("%1:%2").arg(hours, 2, 10, QLatin1Char('0')).arg(minutes, 2, 10, QLatin1Char('0')));
}

bool CEditTime::IsRefused() const { return !text().isEmpty() && !MaskedTyping::isTimeAsTyped(text()); }

void CEditTime::ShowRefusal()
{
    setFocus();
    ShowDateRefusal(this, Translate(QStringLiteral("Global"), QStringLiteral("NOT_A_TIME")).arg(text()), IDI_ERROR);
}

// The field has no meta-object of its own: a qobject_cast would take every
// line edit for one.
CEditTime* FirstRefusedTime(const QWidget* holder)
{
    // findChildren also searches nested widgets, so fields inside group boxes or pages are found.
    for (QLineEdit* edit : holder->findChildren<QLineEdit*>())
        if (auto* field = dynamic_cast<CEditTime*>(edit); field && field->IsRefused())
            return field;
    return nullptr;
}

void CEditTime::typeKey(QChar ch, Run run)
{
    // A new run starts from what is shown now, so it does not build on text from before a break.
    if (run != Run::GoesOn || !run_)
        run_.emplace(shownState());
    if (run_->type(ch))
        showEdited(run_->shown());
    else
        ShowDateRefusal(this, Translate(QStringLiteral("Global"), QStringLiteral("TIME_KEY_NOT_TAKEN")));
}

void CEditTime::deleteKey(bool backward)
{
    MaskedText state = shownState();
    // Deletions are passed as characters: a backspace, or kDeleteKey for the forward direction.
    MaskedTyping::typeTimeChar(state, backward ? QLatin1Char('\b') : MaskedTyping::kDeleteKey);
    showEdited(state);
}
