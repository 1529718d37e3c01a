// One coastline point: three signed 16-bit components on the sphere of radius
// 2048, x towards latitude 0° longitude 0°, y towards longitude 90° east, z
// towards the north pole. After rotation: x towards the viewer, y right, z up.
// The all-zero record ends an outline.
#pragma once

#include <cstdint>

struct MapPoint {
    int16_t x;
    int16_t y;
    int16_t z;
};

inline bool is_closing_record(const MapPoint& r) {
    return r.x == 0 && r.y == 0 && r.z == 0;
}
