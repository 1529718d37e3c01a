#include "eclipse/shadow_contacts.h"

#include <cmath>

namespace {

constexpr int kMostSteps = 12;
constexpr double kConverged = 1e-8;  // hours, 36 µs

// The step from the present instant to the moment when a point moving at
// (u_rate, v_rate) from (u, v) lies at distance radius from the origin,
// earlier (side −1) or later (side +1); false when the straight line stays
// farther than radius.
bool step_to_circle(double u, double v, double u_rate, double v_rate, double radius, int side, double* step) {
    const double n2 = u_rate * u_rate + v_rate * v_rate;
    const double along = u * u_rate + v * v_rate;
    const double discriminant = along * along - n2 * (u * u + v * v - radius * radius);
    if (discriminant < 0.0 || n2 == 0.0) return false;
    *step = (-along + side * std::sqrt(discriminant)) / n2;
    return true;
}

bool place_contact(const ElementPolynomials& elements, const EarthVector& point, ShadowCone cone, double hours,
                   int side, double* contact) {
    for (int i = 0; i < kMostSteps; ++i) {
        const PlaceOffset o = place_offset(elements, point, hours);
        const double radius = std::fabs(cone == ShadowCone::penumbra ? o.L1 : o.L2);
        double step;
        if (!step_to_circle(o.u, o.v, o.u_rate, o.v_rate, radius, side, &step)) return false;
        hours += step;
        if (std::fabs(step) < kConverged) {
            *contact = hours;
            return true;
        }
    }
    return false;
}

// The axis in the fundamental plane scaled by 1 / ρ1 along η, where the
// Earth's outline is the unit circle.
bool central_end(const ElementPolynomials& elements, double hours, int side, double* end) {
    for (int i = 0; i < kMostSteps; ++i) {
        ShadowState s;
        shadow_state(elements, hours, &s);
        const double rho = outline_minor_axis(s.at.d);
        double step;
        if (!step_to_circle(s.at.x, s.at.y / rho, s.x_rate, s.y_rate / rho, 1.0, side, &step)) return false;
        hours += step;
        if (std::fabs(step) < kConverged) {
            *end = hours;
            return true;
        }
    }
    return false;
}

}  // namespace

PlaceOffset place_offset(const ElementPolynomials& elements, const EarthVector& point, double hours) {
    ShadowState s;
    PlaneCoordinates p;
    point_in_plane(elements, point, hours, &s, &p);
    return {s.at.x - p.xi, s.at.y - p.eta, s.x_rate - p.xi_rate, s.y_rate - p.eta_rate,
            s.at.l1 - p.zeta * s.at.tan_f1, s.at.l2 - p.zeta * s.at.tan_f2};
}

// Contacts of the shadow with a place.
//   elements      the fitted elements
//   point         Earth-fixed vector of the place, Earth equatorial radii
//   cone          penumbra (first and last contact) or umbra (second and
//                 third contact)
//   inside_hours  an instant, hours after t0, near the middle of the eclipse
//                 at the place
// Fills *begin_hours and *end_hours with the instants when the distance of the
// point from the axis equals the cone's radius at the point, L = l − ζ tan f,
// and returns true; false when the point stays outside the cone.
// Method: from the instant, the straight-line motion of the point relative to
// the axis in the fundamental plane gives the next estimate of each contact,
// repeated until the step is below 1e-8 hour.
// Reference: Explanatory Supplement to the Astronomical Almanac (1992),
// ch. 8, local circumstances; Meeus, Elements of Solar Eclipses 1951–2200
// (1989), local circumstances.
bool place_contacts(const ElementPolynomials& elements, const EarthVector& point, ShadowCone cone,
                    double inside_hours, double* begin_hours, double* end_hours) {
    double begin, end;
    if (!place_contact(elements, point, cone, inside_hours, -1, &begin)) return false;
    if (!place_contact(elements, point, cone, inside_hours, +1, &end)) return false;
    *begin_hours = begin;
    *end_hours = end;
    return true;
}

// Ends of the central line.
//   elements       the fitted elements
//   central_hours  an instant, hours after t0, when the axis meets the Earth
// Fills *begin_hours and *end_hours with the instants when the axis touches
// the Earth's outline x² + y² / ρ1² = 1, and returns true; false when the
// axis misses the Earth.
// Reference: Meeus, Elements of Solar Eclipses 1951–2200 (1989), the
// extreme points of the central line.
bool central_line_ends(const ElementPolynomials& elements, double central_hours, double* begin_hours,
                       double* end_hours) {
    double begin, end;
    if (!central_end(elements, central_hours, -1, &begin)) return false;
    if (!central_end(elements, central_hours, +1, &end)) return false;
    *begin_hours = begin;
    *end_hours = end;
    return true;
}
