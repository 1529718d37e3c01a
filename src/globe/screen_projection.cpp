#include "globe/screen_projection.h"

#include "driver/startup_state.h"
#include "gfx/gfx.h"

// fill_globe_polygon: projects globe units onto the globe's screen ellipse
// and fills the polygon in the current colour.
//   count   number of points
//   points  globe units (rim at 2048, y up); pixels afterwards, in place:
//           centre + coordinate × radius / 2048, the quotient truncated
//           toward zero, y turned downwards
void fill_globe_polygon(int count, ScreenPoint* points) {
    // A copy, which the points written cannot alias: so the loop is done
    // many points at a time.
    const GlobeFrame frame = globe_frame;
    for (int i = 0; i < count; ++i) {
        const int32_t x = static_cast<int32_t>(points[i].x) * frame.radius_x;
        const int32_t y = static_cast<int32_t>(points[i].y) * frame.radius_y;
        points[i].x = static_cast<int16_t>(frame.center_x + x / globe_scale);
        points[i].y = static_cast<int16_t>(frame.center_y + (-y) / globe_scale);
    }
    gfx::_polygon(gfx::kGFillInterior, points, static_cast<int16_t>(count));
}
