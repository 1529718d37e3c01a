// The path of one eclipse on the ground: the central line, the northern and
// southern limits of the umbral (or antumbral) path and of the penumbra,
// each a sequence of geodetic places with their instants over the whole
// eclipse at a fixed step, the outline of the umbral path, and the central
// line at every tenth minute of UT; and the same places at any one instant,
// for drawing frame by frame.
#pragma once

#include <cstdint>

#include "eclipse/eclipse_circumstances.h"
#include "eclipse/element_polynomials.h"
#include "eclipse/fundamental_plane.h"

// The lines of a path, in the order of EclipsePath::lines.
enum class PathLineId : int16_t { central, umbra_north, umbra_south, penumbra_north, penumbra_south };
constexpr int kPathLines = 5;

// The instants the path covers: t0 ± kPathHalfSpanHours, which holds the
// whole time the penumbra is on the Earth (at most about 3 h 10 min either
// side of greatest eclipse for gamma near 0: the penumbra's diameter and
// the Earth's, 3.1 Earth radii, at the shadow's least speed, 0.5 Earth radii
// an hour).
constexpr double kPathHalfSpanHours = 3.5;

// The steps the path takes: at least a minute. Between two steps a line
// gets the points that keep its vertices at most kPathVertexKm apart on the
// ground (where the shadow grazes the limb a minute carries it hundreds of
// kilometres). The points a line holds: a line of 20 000 km, half the
// Earth's circumference, at half that spacing, with a wide margin.
constexpr double kShortestPathStepSeconds = 60.0;
constexpr double kPathVertexKm = 25.0;
// The spacing the points are kept within, measured on the ellipsoid: short
// of kPathVertexKm by more than the 0.6 % that a sphere of the mean radius
// (6371.0 km, the great-circle distance of most map software) adds to the
// ellipsoid's north-south distances near the equator, and by more than the
// metre a position's rounding moves it in a file, so that the bound holds
// in either measure.
constexpr double kPathSpacingKm = 24.8;
constexpr int kMostPathPoints = 4096;
// The marks on the central line at every whole kPathMarkSeconds of UT.
constexpr double kPathMarkSeconds = 600.0;
constexpr int kMostPathMarks = 48;    // 7 h / 10 min = 42 + 1, margin

struct PathPoint {
    double tt, ut;               // Julian Days
    double latitude, longitude;  // geodetic, degrees; longitude in (−180, 180]
    bool starts_piece;           // the line was off the Earth before this point (or it is the first)
};

struct PathLine {
    int16_t count;
    PathPoint points[kMostPathPoints];
};

// The outline of the umbral (or antumbral) path, the region from which the
// umbral phase is seen with the Sun above the horizon: its limits joined at
// either end by the curves where the umbral phase ends at sunrise or begins
// at sunset (path_outline.h). It holds both limits and those curves, which
// are built in its last kMostOutlineEndPoints points before they are joined.
constexpr int kMostOutlineEndPoints = 2048;
constexpr int kMostOutlinePoints = 2 * kMostPathPoints + 2 * kMostOutlineEndPoints;

struct PathOutline {
    int16_t count;  // points of the closed ring, the first not repeated at its end; 0: no outline
    GeodeticPlace points[kMostOutlinePoints];
};

struct EclipsePath {
    int32_t lunation;
    EclipseKind kind;
    double step_seconds;
    PathLine lines[kPathLines];  // indexed by PathLineId
    PathOutline outline;         // the umbral path's; none for a partial eclipse
    int16_t mark_count;
    PathPoint marks[kMostPathMarks];  // the central line at whole multiples of kPathMarkSeconds (UT)
};

// The places of the lines at one instant; has[i] is false where line i
// does not meet the Earth then or does not belong to an eclipse of `kind`
// (partial eclipses have no central line and no umbral limits).
struct PathInstant {
    bool has[kPathLines];
    GeodeticPlace place[kPathLines];
};

// The lines at `hours` after t0 (TT).
void path_at(const ElementPolynomials& elements, EclipseKind kind, double hours, PathInstant* out);

// The lines over the whole eclipse at `step_seconds` (raised to
// kShortestPathStepSeconds when shorter), the samples at whole multiples
// of the step in UT with the points between them that keep the vertices
// at most kPathVertexKm apart, and the outline of the umbral path, for the
// eclipse whose elements and global circumstances are given; every line
// and the outline empty for kind none.
void eclipse_path(const ElementPolynomials& elements, const EclipseCircumstances& facts, double step_seconds,
                  EclipsePath* out);

// Name of a line as the path's files give it: "central_line", "umbra_north",
// "umbra_south", "penumbra_north", "penumbra_south".
const char* path_line_name(PathLineId line);
