// The registered window messages that the program's windows exchange. Each
// name gets one process-wide number; any file that includes this header
// agrees on it with every other.
#pragma once

#include "platform/WindowMessages.h"

// Sort header and list box (wParam: column index).
inline const UINT WM_SORTHEADER_RESIZED = RegisterWindowMessage(QStringLiteral("SortHeaderCtrl Resized"));
inline const UINT WM_SORTHEADER_SORT = RegisterWindowMessage(QStringLiteral("SortHeaderCtrl Sort"));
inline const UINT WM_LISTBOXEX_RBUTTON = RegisterWindowMessage(QStringLiteral("ListBoxEx RButton Clicked"));
inline const UINT WM_DOUBLELISTBOX_RBUTTON = RegisterWindowMessage(QStringLiteral("DoubleListBox RButton Clicked"));

// Autocomplete edit (wParam: the edit, lParam: its control id).
inline const UINT WM_ACEDIT_CHOICE = RegisterWindowMessage(QStringLiteral("CACEdit Choice"));
inline const UINT WM_ACEDIT_DELETE_PRESSED = RegisterWindowMessage(QStringLiteral("CACEdit Delete Pressed"));
inline const UINT WM_ACLISTWND_UPDATE = RegisterWindowMessage(QStringLiteral("CACListWnd Update"));

// Print preview to the owner of the pages.
inline const UINT WM_PREVIEW_PREPARE_PRINTING
    = RegisterWindowMessage(QStringLiteral("CPrintPreviewDlg Prepare Printing"));
inline const UINT WM_PREVIEW_BEGIN_PRINTING = RegisterWindowMessage(QStringLiteral("CPrintPreviewDlg Begin Printing"));
inline const UINT WM_PREVIEW_END_PRINTING = RegisterWindowMessage(QStringLiteral("CPrintPreviewDlg End Printing"));
inline const UINT WM_PREVIEW_PRINT = RegisterWindowMessage(QStringLiteral("CPrintPreviewDlg Print"));
inline const UINT WM_PREVIEW_SHOW_STATUS = RegisterWindowMessage(QStringLiteral("CPrintPreviewDlg Show Status Dialog"));
inline const UINT WM_PREVIEW_HIDE_STATUS = RegisterWindowMessage(QStringLiteral("CPrintPreviewDlg Hide Status Dialog"));
inline const UINT WM_PREVIEW_SET_STATUS_PAGE
    = RegisterWindowMessage(QStringLiteral("CPrintPreviewDlg Set Status Dialog Page Number"));
// A preview whose owner left its page count unknown at Begin Printing shows
// the first page and then sends this (measuring context, CPrintInfo*) while
// idle: the owner lays out some more pages and sets the count once it knows
// it; a nonzero answer asks to be called again.
inline const UINT WM_PREVIEW_COUNT_PAGES = RegisterWindowMessage(QStringLiteral("CPrintPreviewDlg Count Pages"));

// Calendar control and its day cells.
inline const UINT WM_VEK_CHILD_CLICKED = RegisterWindowMessage(QStringLiteral("VEK Calendar Child Clicked"));
inline const UINT WM_VEK_CHILD_DBLCLICKED = RegisterWindowMessage(QStringLiteral("VEK Calendar Child Double-Clicked"));
inline const UINT WM_VEK_CHILD_HOVER = RegisterWindowMessage(QStringLiteral("VEK Calendar Child Mouse-Hover"));
inline const UINT WM_VEK_DATE_CHANGED = RegisterWindowMessage(QStringLiteral("VEK Calendar Date Changed"));
inline const UINT WM_VEK_DBLCLICKED = RegisterWindowMessage(QStringLiteral("VEK Calendar Double-Clicked"));

// Balloon tips tell the window that showed them when they close.
inline const UINT WM_BALLOON_DESTROYED = RegisterWindowMessage(QStringLiteral("BalloonHelp Destroyed"));

// Rich-text box.
inline const UINT WM_RICHTEXTBOX_UPDATE_UI = RegisterWindowMessage(QStringLiteral("CRichTextBox Update UI"));
inline const UINT WM_FINDREPLACE = RegisterWindowMessage(QStringLiteral("commdlg_FindReplace"));

// Seat-map canvas to its dialog.
inline const UINT WM_SEATSMAP_ADD_CANCELED = RegisterWindowMessage(QStringLiteral("CSeatsMappingWnd Add canceled"));
inline const UINT WM_SEATSMAP_CONNECT_SEAT = RegisterWindowMessage(QStringLiteral("CSeatsMappingWnd Connect Seat"));
inline const UINT WM_SEATSMAP_CONTEXT_MENU = RegisterWindowMessage(QStringLiteral("CSeatsMappingWnd Context menu"));

// Rows embedded in editing dialogs (lParam: the row).
inline const UINT WM_ADDALIA_ADD_DONATION = RegisterWindowMessage(QStringLiteral("CAddAliaDlg AddDonationDlg"));
inline const UINT WM_ADDALIA_REMOVE_DONATION = RegisterWindowMessage(QStringLiteral("CAddAliaDlg RemoveDonationDlg"));
inline const UINT WM_ADDCREDIT_ADD_CHECK = RegisterWindowMessage(QStringLiteral("CBkAddCreditDlg AddCheckDlg"));
inline const UINT WM_ADDCREDIT_REMOVE_CHECK = RegisterWindowMessage(QStringLiteral("CBkAddCreditDlg RemoveCheckDlg"));
