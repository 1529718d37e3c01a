// The state the run sequence sets up once and keeps for the whole run, read
// by the frame loop and the globe renderer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ephemeris/eclipse_prediction.h"
#include "gfx/gfx.h"
#include "globe/coastlines.h"
#include "globe/limb_projection.h"
#include "globe/map_point.h"

constexpr int32_t kDefaultLunation = -8839;  // the eclipse of 1185 May 1

struct GlobeFrame {
    int16_t center_x;
    int16_t center_y;
    int16_t radius_x;
    int16_t radius_y;
};

struct ColorScheme {
    int16_t land_color;
    int16_t ocean_color;
    int16_t total_umbra_color;
    int16_t annular_umbra_color;
    int16_t penumbra_color;
    int16_t info_color;
};

extern EclipseInfo eclipse_info;
extern gfx::videoconfig video_config;
extern GlobeFrame globe_frame;
extern ColorScheme color_scheme;
extern MapPoint coastline_buffer[kCoastlineRecords];
extern ScreenPoint ocean_outline[kLimbPoints];
extern double sqrt_half;

// The colours for a display of that many colours.
ColorScheme choose_color_scheme(int16_t numcolors);

// The globe's centre and radii for a screen of that many pixels.
GlobeFrame compute_globe_frame(int16_t numxpixels, int16_t numypixels);

constexpr int kCoastlineRecordBytes = 6;

// coastline_buffer from the bytes of the coastline file: whole 6-byte
// little-endian records, at most 4000; a partial last record and every byte
// past the 24000th are not read, and records not supplied are all zero.
void load_coastline_records(const unsigned char* bytes, size_t size);

// ocean_outline: the limb table rescaled from its radius to globe units,
// truncating toward zero.
void build_ocean_outline();
