// The five dialogs of the wizard, as their procedures: each is run
// modally with runDialog and ends with 1 (go on) or 0 (cancelled).
#pragma once

#include "dialog/win_types.h"

namespace qrz {

INT_PTR CALLBACK SetupTypeDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);      // template 600
INT_PTR CALLBACK HomeDirectoryDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);  // template 100
INT_PTR CALLBACK UserDirectoryDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);  // template 200
INT_PTR CALLBACK FontSelectionDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);  // template 500
INT_PTR CALLBACK ConfirmationDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);   // template 400

}  // namespace qrz
