// Dialog templates as plain data: what a resource script says about a dialog
// and its controls, before any control exists. Sizes and positions are in
// dialog units (a quarter of the average character width across, an eighth
// of the character height down).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qrz {

struct ControlTemplate {
  std::string className;  // "Button", "Static", "Edit", "ListBox" or "ComboBox"
  std::string text;
  int id = -1;
  std::uint32_t style = 0;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
};

struct DialogTemplate {
  int id = 0;
  std::uint32_t style = 0;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  std::string caption;
  std::vector<ControlTemplate> controls;  // in template order, which is the tab order
};

struct ResourceScript {
  std::vector<DialogTemplate> dialogs;
  std::map<int, std::string> strings;

  const DialogTemplate* findDialog(int id) const;
};

}  // namespace qrz
