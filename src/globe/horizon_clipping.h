// Horizon clipping of one coastline outline: rotate its points, keep those
// facing the viewer, insert a point at every crossing of the horizon plane and
// record it as an entry or an exit, then close and fill the visible pieces.
#pragma once

#include <cstdint>

#include "globe/limb_table.h"
#include "globe/map_point.h"

constexpr int kCoastlineRecords = 4000;
constexpr int kCoastlineOutlines = 98;  // outlines in the coastline file, each ended by an all-zero record
constexpr int kOutlinePoints = 1000;
constexpr int kMaxCrossings = 30;
constexpr uint8_t kCrossingEntry = 97;  // 'a'
constexpr uint8_t kCrossingExit = 100;  // 'd'
constexpr uint8_t kCrossingUsed = 107;  // 'k'

extern ScreenPoint outline_buffer[kOutlinePoints];
extern int16_t crossing_index[kMaxCrossings];
extern uint8_t crossing_kind[kMaxCrossings];

// Where the chord from the rotated point p to the rotated point q, on
// opposite sides of the horizon plane, meets it: (y, z) in globe units.
ScreenPoint horizon_crossing(const MapPoint& p, const MapPoint& q);

// Draws the outline that starts at records[*index] and leaves *index on its
// all-zero closing record. records is coastline_buffer: its end closes an
// outline as a terminator would. An outline that would store more than
// kOutlinePoints points or kMaxCrossings crossings in this view is not drawn.
void draw_coastlines(MapPoint* records, int* index);

struct CoastlineBounds;

// draw_coastlines for the outline `outline` of bounds, which are records'
// (bound_outlines), starting at *index == bounds.outlines[outline].begin:
// the same drawing and the same closing record, with the points out of
// view mostly not turned.
void draw_bounded_coastlines(const MapPoint* records, const CoastlineBounds& bounds, int outline, int* index);
