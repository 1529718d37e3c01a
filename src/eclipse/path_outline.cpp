#include "eclipse/path_outline.h"

#include <cmath>
#include <initializer_list>

#include "eclipse/fundamental_plane.h"
#include "eclipse/regula_falsi.h"

namespace {

constexpr double kScanHours = 15.0 / 3600.0;  // the umbra's crossings of the outline sought every 15 s
constexpr int kMostWindows = 8;
constexpr int kBisections = 50;               // 15 s halved 50 times: far below a nanosecond
constexpr int kMostRootSteps = 100;
constexpr double kAngleConverged = 1e-14;     // radians along the outline
constexpr double kShortestStepHours = 1e-11;
constexpr int kMostPieces = 32;
// Pieces farther apart than this where they are joined do not make one
// outline of the path: none is given.
constexpr double kMostJoinKm = 100.0;

// The shadow at one instant and the umbra's circle where the shadow's
// edge meets the Earth's outline (ζ = 0, so that its radius is l2 itself).
struct Moment {
    ShadowState s;
    FundamentalAxes axes;
    double rho;     // the outline's semi-minor axis
    double radius;  // |l2|
};

Moment moment_at(const ElementPolynomials& elements, double hours) {
    Moment m;
    shadow_state(elements, hours, &m.s);
    fundamental_axes(m.s, &m.axes);
    m.rho = outline_minor_axis(m.s.at.d);
    m.radius = std::fabs(m.s.at.l2);
    return m;
}

// How far the circle stays from the outline (negative where it crosses
// it), and the angle φ of the outline point (cos φ, ρ sin φ) nearest the
// axis.
double clearance(const Moment& m, double* phi) {
    double xi, eta;
    const double distance = nearest_outline_point(m.s.at.x, m.s.at.y, m.s.at.d, &xi, &eta);
    *phi = std::atan2(eta / m.rho, xi);
    return distance - m.radius;
}

// The angle of the outline point where the circle crosses the outline on
// one side (branch −1 or +1) of the point nearest the axis.
double crossing_angle(const Moment& m, double nearest, int branch) {
    const auto excess = [&m](double phi) {
        const double u = std::cos(phi) - m.s.at.x, v = m.rho * std::sin(phi) - m.s.at.y;
        return u * u + v * v - m.radius * m.radius;
    };
    const double inside = excess(nearest);
    if (!(inside < 0.0)) return nearest;  // touching, or not crossing at all
    double reach = 2.0 * m.radius + 1e-9;
    while (excess(nearest + branch * reach) <= 0.0 && reach < 1.0) reach *= 2.0;
    const double far = nearest + branch * reach;
    return regula_falsi_root(excess, nearest, inside, far, excess(far), kAngleConverged, kMostRootSteps);
}

// A crossing of the circle and the outline as a place on the ground, the
// Sun on its horizon, and on which side of the path's outline it lies: the
// umbra's edge arriving there as the Sun sets, or leaving as it rises, is
// on the outline (side < 0); arriving as it rises, or leaving as it sets,
// within the path.
struct Crossing {
    GeodeticPlace place;
    double side;
};

Crossing crossing_at(const ElementPolynomials& elements, double hours, int branch) {
    const Moment m = moment_at(elements, hours);
    double nearest;
    clearance(m, &nearest);
    const double phi = crossing_angle(m, nearest, branch);
    const double xi = std::cos(phi), eta = m.rho * std::sin(phi);
    const EarthVector point = grazing_point(m.axes, xi, eta);
    PlaneCoordinates p;
    plane_coordinates(m.axes, point, &p);
    const double arriving = (xi - m.s.at.x) * (m.s.x_rate - p.xi_rate) + (eta - m.s.at.y) * (m.s.y_rate - p.eta_rate);
    return {surface_place(point), arriving * p.zeta_rate};
}

double km_apart(const GeodeticPlace& a, const GeodeticPlace& b) {
    const EarthVector p = place_vector(a, 0.0), q = place_vector(b, 0.0);
    return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) + (p.z - q.z) * (p.z - q.z)) *
           kEarthEquatorialKm;
}

// A stretch of the outline before they are joined: points [begin, end) of
// a limit or of the curves at the path's ends.
struct Piece {
    const GeodeticPlace* first;  // the points, in order; read forwards or backwards
    int count;
    const PathPoint* line;       // or of a limit: its points, whose places are read
};

GeodeticPlace piece_point(const Piece& piece, int i) {
    if (piece.line != nullptr) return {piece.line[i].latitude, piece.line[i].longitude};
    return piece.first[i];
}

// The pieces being gathered, and the curves at the path's ends written into
// the outline's last points.
struct Gathering {
    Piece pieces[kMostPieces];
    int piece_count = 0;
    GeodeticPlace* ends;  // kMostOutlineEndPoints of them
    int end_count = 0;
    int run_begin = -1;   // the curve being written, from this point on; −1: none
};

void add_piece(Gathering* g, const Piece& piece) {
    if (piece.count >= 2 && g->piece_count < kMostPieces) g->pieces[g->piece_count++] = piece;
}

void add_end_point(Gathering* g, const GeodeticPlace& place) {
    if (g->end_count < kMostOutlineEndPoints) g->ends[g->end_count++] = place;
}

void close_run(Gathering* g) {
    if (g->run_begin >= 0) add_piece(g, {g->ends + g->run_begin, g->end_count - g->run_begin, nullptr});
    g->run_begin = -1;
}

// The instants (hours after t0) when the umbra's circle begins and ends
// crossing the outline: the windows of the crossings, at most kMostWindows.
int crossing_windows(const ElementPolynomials& elements, double windows[][2]) {
    const auto gap = [&elements](double hours) {
        double phi;
        return clearance(moment_at(elements, hours), &phi);
    };
    const auto edge = [&gap](double outside, double inside) {
        for (int i = 0; i < kBisections; ++i) {
            const double middle = 0.5 * (outside + inside);
            (gap(middle) < 0.0 ? inside : outside) = middle;
        }
        return inside;
    };
    int count = 0;
    double last = -kPathHalfSpanHours;
    bool crossing = gap(last) < 0.0;
    if (crossing) windows[0][0] = last;
    for (double hours = last + kScanHours; hours <= kPathHalfSpanHours; hours += kScanHours) {
        const bool now = gap(hours) < 0.0;
        if (now && !crossing) windows[count][0] = edge(last, hours);
        if (!now && crossing) {
            windows[count][1] = edge(hours, last);
            if (++count == kMostWindows) return count;
        }
        crossing = now;
        last = hours;
    }
    if (crossing) windows[count++][1] = last;
    return count;
}

// The curve one branch of the crossings traces over a window, where it
// lies on the path's outline: points at most kPathSpacingKm apart, each
// stretch begun and ended where the crossing passes from within the path to
// its outline or back (bisected), or at the window's ends.
void trace_branch(const ElementPolynomials& elements, double begin, double end, int branch, Gathering* g) {
    const auto side_at = [&elements, branch](double hours) { return crossing_at(elements, hours, branch).side; };
    double hours = begin;
    Crossing at = crossing_at(elements, hours, branch);
    if (at.side < 0.0) {
        g->run_begin = g->end_count;
        add_end_point(g, at.place);
    }
    const double widest = (end - begin) / 64.0;
    double step = widest;
    while (hours < end) {
        const double next_hours = std::fmin(hours + step, end);
        const Crossing next = crossing_at(elements, next_hours, branch);
        if (km_apart(at.place, next.place) > kPathSpacingKm && step > kShortestStepHours) {
            step *= 0.5;
            continue;
        }
        if ((at.side < 0.0) != (next.side < 0.0)) {
            double a = hours, b = next_hours;
            for (int i = 0; i < kBisections; ++i) {
                const double middle = 0.5 * (a + b);
                ((side_at(middle) < 0.0) == (at.side < 0.0) ? a : b) = middle;
            }
            const Crossing turn = crossing_at(elements, 0.5 * (a + b), branch);
            if (g->run_begin >= 0) {
                add_end_point(g, turn.place);
                close_run(g);
            } else {
                g->run_begin = g->end_count;
                add_end_point(g, turn.place);
            }
        }
        if (g->run_begin >= 0) add_end_point(g, next.place);
        hours = next_hours;
        at = next;
        step = std::fmin(2.0 * step, widest);
    }
    close_run(g);
}

// The pieces of a limit, as eclipse_path breaks it.
void add_limit(Gathering* g, const PathLine& line) {
    int first = 0;
    for (int i = 1; i <= line.count; ++i) {
        if (i == line.count || line.points[i].starts_piece) {
            add_piece(g, {nullptr, i - first, line.points + first});
            first = i;
        }
    }
}

// The pieces joined into one ring, written from out->points[0]: from the
// longest, each time the piece whose nearer end lies nearest the ring's
// end, read from that end; false when a join or the ring's closing spans
// more than kMostJoinKm.
bool join_pieces(const Gathering& g, PathOutline* out) {
    bool used[kMostPieces] = {};
    int current = 0;
    for (int i = 1; i < g.piece_count; ++i) {
        if (g.pieces[i].count > g.pieces[current].count) current = i;
    }
    int written = 0;
    bool forwards = true;
    for (int joined = 0; joined < g.piece_count; ++joined) {
        const Piece& piece = g.pieces[current];
        used[current] = true;
        for (int k = 0; k < piece.count; ++k) out->points[written++] = piece_point(piece, forwards ? k : piece.count - 1 - k);
        const GeodeticPlace tail = out->points[written - 1];
        double nearest = INFINITY;
        for (int i = 0; i < g.piece_count; ++i) {
            if (used[i]) continue;
            const Piece& p = g.pieces[i];
            const double to_first = km_apart(tail, piece_point(p, 0)), to_last = km_apart(tail, piece_point(p, p.count - 1));
            if (std::fmin(to_first, to_last) < nearest) {
                nearest = std::fmin(to_first, to_last);
                current = i;
                forwards = to_first <= to_last;
            }
        }
        if (joined + 1 < g.piece_count && nearest > kMostJoinKm) return false;
    }
    out->count = static_cast<int16_t>(written);
    return written >= 3 && km_apart(out->points[written - 1], out->points[0]) <= kMostJoinKm;
}

}  // namespace

// The outline of the umbral path.
//   elements      the fitted elements
//   kind          the eclipse's kind: total, annular, hybrid or non-central
//   north, south  the umbral limits over the eclipse (eclipse_path)
// Fills *out with the ring that joins, end to end, the limits' pieces and
// the curves at the path's ends. Those curves are traced by the points
// where the umbra's circle on the fundamental plane, of radius |l2| at the
// Earth's outline, crosses that outline: a place there has the Sun on its
// horizon (ζ = 0), and it lies on the path's outline when the umbra's edge
// is leaving it as the Sun rises (the umbral phase ends at sunrise; farther
// on the night side none is seen) or arriving as the Sun sets, that is when
// the axis's motion relative to it, projected on its direction from the
// axis, and the rate of its ζ have opposite signs. Each of the two
// crossings is followed over the time the circle crosses the outline, its
// points at most kPathSpacingKm apart, and its stretches on the outline
// begin and end where that sign changes: where a limit meets the horizon,
// or where the place's horizon turns from rising to setting (near a pole,
// where a path with a single limit runs along the outline).
// Reference: Explanatory Supplement to the Astronomical Almanac (1992),
// ch. 8, the limits and the rising and setting curves of the path.
void path_outline(const ElementPolynomials& elements, EclipseKind kind, const PathLine& north,
                  const PathLine& south, PathOutline* out) {
    out->count = 0;
    if (!kind_row(kind).umbral) return;
    Gathering g;
    g.ends = out->points + (kMostOutlinePoints - kMostOutlineEndPoints);
    add_limit(&g, north);
    add_limit(&g, south);
    double windows[kMostWindows][2];
    const int count = crossing_windows(elements, windows);
    for (int w = 0; w < count; ++w) {
        for (int branch : {-1, 1}) trace_branch(elements, windows[w][0], windows[w][1], branch, &g);
    }
    // The ring is written from the start, below the curves at the ends: the
    // limits and the curves together fill at most the points before them.
    static_assert(2 * kMostPathPoints + kMostOutlineEndPoints <= kMostOutlinePoints - kMostOutlineEndPoints);
    if (!join_pieces(g, out)) out->count = 0;
}
