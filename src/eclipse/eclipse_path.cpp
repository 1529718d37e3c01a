#include "eclipse/eclipse_path.h"

#include <cmath>

#include "eclipse/path_limits.h"
#include "eclipse/path_outline.h"
#include "eclipse/shadow_contacts.h"
#include "timecal/numeric.h"

namespace {

// The samples of the span at the shortest step, the bound of every loop over it.
constexpr int kMostPathSteps =
    static_cast<int>(2.0 * kPathHalfSpanHours * kSecondsPerHour / kShortestPathStepSeconds) + 2;
// Each sample and, for each of up to 8 pieces, its two ends found between
// samples, with room to spare for the points between them.
static_assert(kMostPathSteps + 16 <= kMostPathPoints / 4, "a line at the shortest step fits its buffer");
constexpr int kEndBisections = 30;  // a minute halved 30 times: 56 ns, where the ground point
                                    // still runs fast (it leaves the limb as the root of the time)
// Halvings of a step between two points, at most: near an end, where the
// point runs as the root of the time, a 1000 km step needs 11.
constexpr int kMostHalvings = 24;

// The place of one line at one instant; false where it is off the Earth or
// does not belong to the eclipse.
bool line_place(const ElementPolynomials& elements, EclipseKind kind, PathLineId line, double hours,
                GeodeticPlace* place) {
    EarthVector point;
    switch (line) {
        case PathLineId::central: {
            if (!kind_row(kind).central) return false;
            ShadowState s;
            shadow_state(elements, hours, &s);
            FundamentalAxes axes;
            fundamental_axes(s, &axes);
            if (!axis_on_surface(axes, s.at.x, s.at.y, &point)) return false;
            break;
        }
        case PathLineId::umbra_north:
        case PathLineId::umbra_south:
            if (!kind_row(kind).umbral) return false;
            if (!path_limit_point(elements, hours, ShadowCone::umbra,
                                  line == PathLineId::umbra_north ? PathSide::northern : PathSide::southern, &point)) {
                return false;
            }
            break;
        case PathLineId::penumbra_north:
        case PathLineId::penumbra_south:
            if (kind == EclipseKind::none) return false;
            if (!path_limit_point(elements, hours, ShadowCone::penumbra,
                                  line == PathLineId::penumbra_north ? PathSide::northern : PathSide::southern,
                                  &point)) {
                return false;
            }
            break;
    }
    *place = surface_place(point);
    return std::isfinite(place->latitude) && std::isfinite(place->longitude);
}

PathPoint path_point(const ElementPolynomials& elements, double hours, const GeodeticPlace& place, bool starts) {
    const double tt = element_jd(elements, hours);
    return {tt, tt - elements.delta_t / kSecondsPerDay, place.latitude, place.longitude, starts};
}

void add(PathLine* line, const PathPoint& point) {
    if (line->count < kMostPathPoints) line->points[line->count++] = point;
}

double km_apart(const PathPoint& a, const PathPoint& b) {
    const EarthVector p = place_vector({a.latitude, a.longitude}, 0.0), q = place_vector({b.latitude, b.longitude}, 0.0);
    return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) + (p.z - q.z) * (p.z - q.z)) *
           kEarthEquatorialKm;
}

// The points of a line strictly between a (at a_hours) and b (at b_hours),
// written from line->points[line->count] on but not up to `room`: the
// midpoint in time of two points more than kPathSpacingKm apart, and so on
// either side of it, `halvings` deep at most. Returns true when the line
// breaks before b: a midpoint off the line (it leaves the Earth between
// them), or two points still too far apart at the last halving (the limit
// jumps, where its point ceases to exist at the limb).
bool fill_between(const ElementPolynomials& elements, EclipseKind kind, PathLineId id, const PathPoint& a,
                  double a_hours, const PathPoint& b, double b_hours, int halvings, PathLine* line, int room) {
    const bool far = km_apart(a, b) > kPathSpacingKm;
    if (!far || halvings == 0) return far;
    if (line->count >= room) return false;
    const double hours = 0.5 * (a_hours + b_hours);
    GeodeticPlace place;
    if (!line_place(elements, kind, id, hours, &place)) return true;
    PathPoint middle = path_point(elements, hours, place, false);
    middle.starts_piece = fill_between(elements, kind, id, a, a_hours, middle, hours, halvings - 1, line, room);
    if (line->count >= room) return false;
    line->points[line->count++] = middle;
    return fill_between(elements, kind, id, middle, hours, b, b_hours, halvings - 1, line, room);
}

// The sampled line with the points between its samples (fill_between), in
// place: the samples are moved to the end of the buffer and read from there
// as the line is written again from its start, so that the writing never
// overtakes the reading. Where the line breaks between two samples the
// second begins a new piece.
void densify(const ElementPolynomials& elements, EclipseKind kind, PathLineId id, PathLine* line) {
    const int samples = line->count;
    const int first = kMostPathPoints - samples;
    for (int k = samples - 1; k >= 0; --k) line->points[first + k] = line->points[k];
    line->count = 0;
    for (int k = 0; k < samples; ++k) {
        PathPoint point = line->points[first + k];
        if (k > 0 && !point.starts_piece) {
            const PathPoint& last = line->points[line->count - 1];
            point.starts_piece = fill_between(elements, kind, id, last, element_hours(elements, last.tt), point,
                                              element_hours(elements, point.tt), kMostHalvings, line, first + k);
        }
        line->points[line->count++] = point;
    }
}

// The last instant between `inside` and `outside` (hours) at which the
// line still meets the Earth, by bisection; fills *place there.
double line_end(const ElementPolynomials& elements, EclipseKind kind, PathLineId line, double inside,
                double outside, GeodeticPlace* place) {
    for (int i = 0; i < kEndBisections; ++i) {
        const double middle = 0.5 * (inside + outside);
        GeodeticPlace p;
        if (line_place(elements, kind, line, middle, &p)) {
            inside = middle;
            *place = p;
        } else {
            outside = middle;
        }
    }
    return inside;
}

// Hours after t0 of the first instant at or after `hours` that is a whole
// multiple of `step` seconds of UT.
double first_whole_step(const ElementPolynomials& elements, double hours, double step) {
    const double ut = element_jd(elements, hours) - elements.delta_t / kSecondsPerDay;
    const double midnight = std::floor(ut - 0.5) + 0.5;
    const double seconds = std::ceil((ut - midnight) * kSecondsPerDay / step) * step;
    return (midnight - elements.t0_tt) * kHoursPerDay + (seconds + elements.delta_t) / kSecondsPerHour;
}

}  // namespace

const char* path_line_name(PathLineId line) {
    switch (line) {
        case PathLineId::central: return "central_line";
        case PathLineId::umbra_north: return "umbra_north";
        case PathLineId::umbra_south: return "umbra_south";
        case PathLineId::penumbra_north: return "penumbra_north";
        case PathLineId::penumbra_south: return "penumbra_south";
    }
    return "central_line";
}

// The lines of the path at one instant.
//   elements  the fitted elements
//   kind      the eclipse's kind (eclipse_circumstances)
//   hours     the instant, hours after t0 (TT)
// Fills *out: the central line where the shadow axis meets the ellipsoid
// (central eclipses); the limits of the umbral path and of the penumbra on
// either side, where the edge of the cone grazes the ground across the
// shadow's motion (path_limits.h; the umbral ones for every kind but
// partial).
// Reference: Explanatory Supplement to the Astronomical Almanac (1992),
// ch. 8, the central line and the limits of the path; Meeus, Elements of
// Solar Eclipses 1951–2200 (1989), the path of the eclipse.
void path_at(const ElementPolynomials& elements, EclipseKind kind, double hours, PathInstant* out) {
    for (int i = 0; i < kPathLines; ++i) {
        out->has[i] = line_place(elements, kind, static_cast<PathLineId>(i), hours, &out->place[i]);
    }
}

// The whole path of an eclipse.
//   elements      the fitted elements
//   facts         the eclipse's global circumstances (kind, lunation)
//   step_seconds  the step between samples, seconds; at least
//                 kShortestPathStepSeconds
// Fills *out: each line sampled at the whole multiples of the step in UT
// over t0 ± kPathHalfSpanHours, a piece per stretch on the Earth, each piece
// begun and ended where the line leaves the Earth (bisected to 56 ns from
// the neighbouring samples), the points between the samples that keep the
// vertices at most kPathSpacingKm apart, and the central line at every whole
// ten minutes of UT. Bound: 60 s steps give at most 421 samples and a few
// ends in each line, a quarter of kMostPathPoints; the points between them
// stop short of the buffer's end. For kind none (no elements fitted) every
// line is empty.
void eclipse_path(const ElementPolynomials& elements, const EclipseCircumstances& facts, double step_seconds,
                  EclipsePath* out) {
    out->lunation = facts.lunation;
    out->kind = facts.kind;
    const double step = step_seconds > kShortestPathStepSeconds ? step_seconds : kShortestPathStepSeconds;
    out->step_seconds = step;
    for (PathLine& line : out->lines) line.count = 0;
    out->outline.count = 0;
    out->mark_count = 0;
    if (facts.kind == EclipseKind::none) return;  // no elements were fitted
    const double first = first_whole_step(elements, -kPathHalfSpanHours, step);
    for (int i = 0; i < kPathLines; ++i) {
        const PathLineId id = static_cast<PathLineId>(i);
        PathLine* line = &out->lines[i];
        bool was_on = false, starts = true;
        double last_hours = 0.0;
        for (int k = 0; k < kMostPathSteps; ++k) {
            const double hours = first + k * step / kSecondsPerHour;
            if (!(hours <= kPathHalfSpanHours)) break;
            GeodeticPlace place;
            const bool on = line_place(elements, facts.kind, id, hours, &place);
            if (on && !was_on && k > 0) {
                GeodeticPlace end = place;
                const double begin = line_end(elements, facts.kind, id, hours, last_hours, &end);
                if (begin < hours) {
                    add(line, path_point(elements, begin, end, true));
                    starts = false;
                }
            }
            if (on) {
                add(line, path_point(elements, hours, place, starts));
                starts = false;
            } else if (was_on) {
                GeodeticPlace end = {0.0, 0.0};
                const double stop = line_end(elements, facts.kind, id, last_hours, hours, &end);
                if (stop > last_hours) add(line, path_point(elements, stop, end, false));
                starts = true;
            }
            was_on = on;
            last_hours = hours;
        }
        densify(elements, facts.kind, id, line);
    }
    path_outline(elements, facts.kind, out->lines[static_cast<int>(PathLineId::umbra_north)],
                 out->lines[static_cast<int>(PathLineId::umbra_south)], &out->outline);
    const double first_mark = first_whole_step(elements, -kPathHalfSpanHours, kPathMarkSeconds);
    for (int k = 0; k < kMostPathMarks && out->mark_count < kMostPathMarks; ++k) {
        const double hours = first_mark + k * kPathMarkSeconds / kSecondsPerHour;
        if (!(hours <= kPathHalfSpanHours)) break;
        GeodeticPlace place;
        if (line_place(elements, facts.kind, PathLineId::central, hours, &place)) {
            out->marks[out->mark_count++] = path_point(elements, hours, place, false);
        }
    }
}
