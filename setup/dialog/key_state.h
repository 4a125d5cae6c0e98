// The modifier keys held down with the key the dialog manager hands on,
// which GetKeyState reports to the window procedures while they handle
// that key's messages, as Windows keeps the keyboard's state for the
// message being handled.
#pragma once

namespace qrz {

class HeldModifiers {
 public:
  HeldModifiers(bool shift, bool alt);
  ~HeldModifiers();
  HeldModifiers(const HeldModifiers&) = delete;
  HeldModifiers& operator=(const HeldModifiers&) = delete;

 private:
  bool previousShift_;
  bool previousAlt_;
};

}  // namespace qrz
