// Spheres about stretches of the coastline outlines, so that the frame turns
// only what may be in view: of a stretch wholly on the far side of the globe,
// only its first and last points, and of an outline wholly there, none.
#pragma once

#include "globe/globe_rotation.h"
#include "globe/horizon_clipping.h"
#include "globe/map_point.h"

// An outline is bounded in stretches of 32 records: a multiple of the eight
// that turn_outline takes at once.
constexpr int kStretchRecords = 32;
constexpr int kMaxStretches = kCoastlineRecords / kStretchRecords + kCoastlineOutlines;

struct StretchBound {
    int begin, end;    // records[begin..end) of one outline
    bool bounded;      // whether center and radius bound them
    double center[3];  // globe units
    double radius_squared;
};

struct OutlineBound {
    int begin;  // the outline's first record
    int end;    // its all-zero closing record, or kCoastlineRecords
    int first_stretch, stretches;
};

struct CoastlineBounds {
    bool found;  // by bound_outlines: bounds all zero claim empty outlines
    OutlineBound outlines[kCoastlineOutlines];
    StretchBound stretches[kMaxStretches];
};

// The bounds of the kCoastlineOutlines outlines of records, found in turn
// as the frame draws them: each starts after the closing record of the one
// before. A stretch is bounded when all its points' components lie within
// ±4096, where turning them cannot overflow 16 bits.
void bound_outlines(const MapPoint* records, CoastlineBounds* bounds);

// The row of a rotation that gives a turned point's x, and its length squared.
struct ViewAxis {
    double x, y, z, length_squared;
};
ViewAxis view_axis(const RotationMatrix& m);

// Whether every point of the stretch turns to x < 0, out of view: never
// when it is not bounded.
bool stretch_out_of_view(const StretchBound& stretch, const ViewAxis& axis);

// turn_outline for the outline `outline` of bounds, but for each run of
// stretches out of view only its first and last points: a run of points out
// of view adds nothing to the horizon walk but the crossings at its ends, so
// the walk of what is turned stores what the walk of the whole outline
// would. The number of points turned; none when every stretch is out of view.
int turn_outline_in_view(const MapPoint* records, const CoastlineBounds& bounds, int outline,
                         const RotationMatrix& m, int16_t* turned_x, int16_t* turned_y, int16_t* turned_z);
