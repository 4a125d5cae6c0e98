// The dialog model's windows, read from the state their procedures keep.
#include "host/dialog_view.h"

#include "dialog/window.h"

namespace qrz {

namespace {

// The switch has no default, so a compiler can warn when a new WindowClass lacks a name; "?"
// remains for a value outside the enumeration.
const char* className(const Window& control) {
  switch (control.kind) {
    case WindowClass::Button: return "button";
    case WindowClass::Edit: return "edit";
    case WindowClass::ListBox: return "listbox";
    case WindowClass::ComboBox: return "combobox";
    case WindowClass::Static: return "static";
    case WindowClass::Dialog: return "dialog";
  }
  return "?";
}

// A combo box keeps its choice as one index, negative for none, and a list box as one flag per
// entry. Flags of true, false, true give the entries 0 and 2.
std::vector<int> selectionOf(const Window& control) {
  std::vector<int> selected;
  if (control.kind == WindowClass::ComboBox && control.list.current >= 0) selected.push_back(control.list.current);
  for (std::size_t i = 0; i < control.list.selected.size(); ++i) {
    if (control.list.selected[i]) selected.push_back(static_cast<int>(i));
  }
  return selected;
}

}  // namespace

// A null handle and a window without dialog state both give 0, so callers can ask about an owner
// or a plain window without checking first.
int dialogTemplateId(HWND dialog) {
  return dialog == nullptr || dialog->dialog == nullptr ? 0 : dialog->dialog->templateId;
}

ScreenSize dialogUnitsSize(HWND dialog) { return dialog == nullptr ? ScreenSize{} : ScreenSize{dialog->cx, dialog->cy}; }

std::string windowText(HWND window) { return window == nullptr ? std::string() : window->text; }

// Builds copies, so the views keep their values when the dialog changes afterwards. A window that
// is not a dialog gives an empty list.
std::vector<ControlView> dialogControls(HWND dialog) {
  std::vector<ControlView> views;
  if (dialog == nullptr || dialog->dialog == nullptr) return views;
  for (const auto& control : dialog->dialog->controls) {
    ControlView view;
    view.id = control->id;
    view.className = className(*control);
    view.text = control->text;
    view.radioButton = control->isRadioButton();
    view.checked = control->check == static_cast<int>(BST_CHECKED);
    view.enabled = control->enabled;
    // Focus is kept once per dialog as a pointer to the control, so at most one view has this set.
    view.focused = dialog->dialog->focus == control.get();
    view.list = control->kind == WindowClass::ListBox || control->kind == WindowClass::ComboBox;
    view.items = control->list.items;
    view.selected = selectionOf(*control);
    views.push_back(std::move(view));
  }
  return views;
}

std::vector<bool> listSelection(HWND list) { return list == nullptr ? std::vector<bool>() : list->list.selected; }

// A null handle or a window without dialog state counts as not ended.
bool dialogHasEnded(HWND dialog) { return dialog != nullptr && dialog->dialog != nullptr && dialog->dialog->ended; }

}  // namespace qrz
