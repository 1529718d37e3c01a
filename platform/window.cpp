// Placeholder until the desktop window arrives: there is never a display.
#include "platform/window.h"

namespace platform {

std::unique_ptr<OutputSink> open_window(int) { return nullptr; }

}  // namespace platform
