// Globe units (centre (0, 0), x right, y up, rim at 2048), the 81-point limb
// table on a circle of radius 16384, and the projection of globe-unit
// polygons onto the globe's screen ellipse.
#pragma once

#include <cstdint>

#include "gfx/gfx.h"

// A pair of signed 16-bit coordinates: globe units before projection, pixels
// after. It is the graphics library's point record itself.
using ScreenPoint = gfx::xycoord;

constexpr int16_t globe_scale = 2048;
constexpr int16_t limb_radius = 16384;
constexpr int kLimbSteps = 10;                      // per octant
constexpr int kLimbPoints = 8 * kLimbSteps + 1;     // 81

struct LimbTable {
    ScreenPoint points[kLimbPoints];
};

extern LimbTable limb_table;

// Fills points 0 … 8n of limb_table; the table is sized for n = 10, and n
// outside 1 … 10 leaves it untouched.
void build_limb_table(int n);

// Projects points[0 … count − 1] to pixels in place and fills the polygon.
void fill_globe_polygon(int count, ScreenPoint* points);
