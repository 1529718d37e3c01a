#include "driver/startup_state.h"

#include <cstring>

EclipseInfo eclipse_info;
gfx::videoconfig video_config;
GlobeFrame globe_frame;
ColorScheme color_scheme;
MapPoint coastline_buffer[kCoastlineRecords];
ScreenPoint ocean_outline[kLimbPoints];
double sqrt_half;

ColorScheme choose_color_scheme(int16_t numcolors) {
    if (numcolors >= 16) {
        return ColorScheme{14, 9, 12, 13, 7, 11};
    }
    return ColorScheme{1, 0, 1, 1, 1, 1};
}

GlobeFrame compute_globe_frame(int16_t numxpixels, int16_t numypixels) {
    GlobeFrame frame;
    frame.center_x = static_cast<int16_t>(numxpixels / 2);
    frame.center_y = static_cast<int16_t>(numypixels / 2);
    frame.radius_y = static_cast<int16_t>(frame.center_y - 20);
    // 3/4 × width/height makes the ellipse round on a 4:3 screen.
    const int32_t scaled = static_cast<int32_t>(numxpixels) * 3 * frame.radius_y;
    frame.radius_x = static_cast<int16_t>(scaled / numypixels / 4);
    return frame;
}

void load_coastline_records(const unsigned char* bytes, size_t size) {
    std::memset(coastline_buffer, 0, sizeof coastline_buffer);
    size_t records = size / kCoastlineRecordBytes;
    if (records > static_cast<size_t>(kCoastlineRecords)) records = kCoastlineRecords;
    for (size_t i = 0; i < records; ++i) {
        const unsigned char* r = bytes + i * kCoastlineRecordBytes;
        coastline_buffer[i].x = static_cast<int16_t>(r[0] | (r[1] << 8));
        coastline_buffer[i].y = static_cast<int16_t>(r[2] | (r[3] << 8));
        coastline_buffer[i].z = static_cast<int16_t>(r[4] | (r[5] << 8));
    }
}

void build_ocean_outline() {
    for (int i = 0; i < kLimbPoints; ++i) {
        const ScreenPoint p = limb_table.points[i];
        ocean_outline[i].x = static_cast<int16_t>(static_cast<int32_t>(p.x) * globe_scale / limb_radius);
        ocean_outline[i].y = static_cast<int16_t>(static_cast<int32_t>(p.y) * globe_scale / limb_radius);
    }
}
