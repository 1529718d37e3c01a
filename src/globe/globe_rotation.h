// Fixed-point trigonometry (32767 stands for 1.0) and the integer rotation of
// Earth-fixed coastline points into the view from the Sun.
#pragma once

#include <cstdint>

#include "globe/map_point.h"

// 32767 × cos(i°) rounded, i = 0 … 91.
extern const int16_t cos_table[92];

int16_t fixed_cos(double degrees);
int16_t fixed_sin(double degrees);

// Nine elements stored column by column: e[0..2] is the image of the x axis,
// e[3..5] of the y axis, e[6..8] of the z axis.
struct RotationMatrix {
    int16_t e[9];
};

// The frame's orientation, rebuilt every frame, read by draw_coastlines.
extern RotationMatrix globe_rotation;

// Rz(−sun_longitude) · Rx(−tilt) · Rz(sidereal_angle), all in degrees.
void build_rotation(double tilt, double sun_longitude, double sidereal_angle, RotationMatrix* out);

// out = m · in, each product floored to its high 16 bits, the sum doubled.
void rotate_point(const RotationMatrix* m, const MapPoint* in, MapPoint* out);
