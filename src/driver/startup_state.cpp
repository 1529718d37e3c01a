#include "driver/startup_state.h"

EclipseInfo eclipse_info;
gfx::videoconfig video_config;
GlobeFrame globe_frame;
ColorScheme color_scheme;
MapPoint coastline_buffer[kCoastlineRecords];
CoastlineBounds coastline_bounds;
ScreenPoint ocean_outline[kLimbPoints];
double sqrt_half = 0.70710678118654752440;  // the double nearest √0.5, what the library's square root gives
