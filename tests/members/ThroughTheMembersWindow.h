// The windows the members window's buttons open, reached as the office
// reaches them: the members window shows a member, the button is pressed,
// and the steps run in the window it opens.
#pragma once

#include "StepsInModal.h"

#include "members/CMembersDlg.h"

#include <QApplication>

#include <functional>

// Whether a window of type W came up; the steps ran in it.
template <class W>
bool ThroughTheMembersWindow(CMembersDlg& members, int button, const std::function<void(W&)>& steps)
{
    QApplication::setActiveWindow(&members);
    return StepsInModal<W>([&] { members.pressButton(button); }, steps);
}

// The same from a members window opened for it on the member.
template <class W>
bool ThroughTheMembersWindow(
    AutoOpenDatabase* database, int memberId, int button, const std::function<void(W&)>& steps)
{
    CMembersDlg members(nullptr, database);
    members.memberId = memberId;
    members.Create();
    return ThroughTheMembersWindow<W>(members, button, steps);
}
