// One picture of the eclipse for one instant: the globe seen from the Sun,
// turned for the instant, its continents, the Moon's penumbra and umbra, and
// the date and time in universal time at the top left.
#pragma once

#include <cstdint>

constexpr double kFrameStart = -0.135;                // days before greatest eclipse
constexpr double kFrameEnd = 0.13502;                 // frames while offset is below this
constexpr double kFrameStep = 0.001388888888888889;   // 1/720 day, two minutes

extern int16_t ready_page;
extern char time_line[80];

void draw_frame(double frame_offset);
