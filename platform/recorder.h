// The recordings of a run: an animated GIF of what the screen showed, or a
// PNG of the last screen.
#pragma once

#include <memory>

#include "platform/output_sink.h"

namespace platform {

// Creates `path` at once; null when it cannot be created. `fps` sets the
// delay between animation frames (0: the shortest delay viewers honour).
std::unique_ptr<OutputSink> open_gif_recorder(const char* path, int fps);
std::unique_ptr<OutputSink> open_png_recorder(const char* path);

// GIF delay of one animation frame in centiseconds.
int gif_frame_delay(int fps);

}  // namespace platform
