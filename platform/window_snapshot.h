// F12 in the window: the screen as shown, saved pixel-exact at its stored size.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Writes the `width` × `height` colour indices `pixels` of a mode of
// `colors` colours as korventa-NNN.png in the current directory, with the
// next number not yet taken (001 to 999). Returns the file's name, or an
// empty string when nothing could be written.
std::string save_snapshot(const uint8_t* pixels, int width, int height, int colors);

}  // namespace platform
