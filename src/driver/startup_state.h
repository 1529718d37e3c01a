// The state the run sequence sets up once and keeps for the whole run, read
// by the frame loop and the globe renderer. This header declares that state
// and nothing else: it is all the globe sees of the driver.
#pragma once

#include <cstdint>

#include "ephemeris/eclipse_prediction.h"
#include "gfx/gfx.h"
#include "globe/horizon_clipping.h"
#include "globe/limb_table.h"
#include "globe/map_point.h"
#include "globe/outline_culling.h"

// The globe's centre and pixel radii on the screen.
struct GlobeFrame {
    int16_t center_x;
    int16_t center_y;
    int16_t radius_x;
    int16_t radius_y;
};

// The six colour numbers of the display.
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
// The spheres about coastline_buffer's outlines: whatever writes the buffer
// bounds them again (bound_outlines), as load_coastline_records does.
extern CoastlineBounds coastline_bounds;
extern ScreenPoint ocean_outline[kLimbPoints];

// √0.5, read by the limb table and the limb closing. It holds that value
// from the program's start, so that nothing depends on the run sequence
// having stored it already; the run sequence stores it again.
extern double sqrt_half;
