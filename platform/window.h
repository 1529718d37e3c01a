// The window output: the visual page on a desktop, paced, with the key read
// at the end.
#pragma once

#include <memory>

#include "platform/output_sink.h"

namespace platform {

// Opens the window when a graphical display is available; null otherwise.
// `fps` paces the pictures shown (0: as fast as they come).
std::unique_ptr<OutputSink> open_window(int fps);

}  // namespace platform
