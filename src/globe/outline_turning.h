// One coastline outline read from its records and turned into the view,
// a component to an array.
#pragma once

#include <cstdint>

#include "globe/globe_rotation.h"
#include "globe/map_point.h"

// turn_outline: the points of the outline at records[begin], up to its
// all-zero closing record or records[end − 1], turned by m exactly as
// rotate_point turns each (the three high halves summed and doubled in 16
// bits) into turned_x/y/z[0 …]; the number of points. The arrays hold at
// least end − begin entries.
int turn_outline(const MapPoint* records, int begin, int end, const RotationMatrix& m, int16_t* turned_x,
                 int16_t* turned_y, int16_t* turned_z);
