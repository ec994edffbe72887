// What the display surface tells the window that holds it (sent, both
// parameters 0); the scrolling container passes them on unchanged.
#pragma once

#include "platform/WindowMessages.h"

enum : UINT {
    WM_PRESENTOR_ITEM_MENU = WM_USER + 1, // right button released: the item menu
    WM_PRESENTOR_EDIT_ITEM = WM_USER + 2, // left double click: edit the item's text
    WM_PRESENTOR_SELECTION_CHANGED = WM_USER + 3,
    WM_PRESENTOR_SHOW_ESCAPE = WM_USER + 4, // Escape during the full-screen show
};

constexpr bool isPresentorMessage(UINT message)
{
    return message >= WM_PRESENTOR_ITEM_MENU && message <= WM_PRESENTOR_SHOW_ESCAPE;
}
