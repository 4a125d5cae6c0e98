/*
 * Turns the interrupting signal into a phrase; signal 0 gives an empty text.
 */
#include "interruption.h"

namespace qrz::setup2 {

std::string stopReason() {
  const int signal = interruptingSignal();
  return signal == 0 ? std::string() : std::string("stopped by ") + signalName(signal);
}

}  // namespace qrz::setup2
