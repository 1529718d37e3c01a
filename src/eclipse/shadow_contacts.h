// Instants when the shadow's edge passes an Earth-fixed point, and when the
// shadow axis first and last touches the Earth: the contacts from which the
// duration of totality at a place and the ends of the central line follow.
#pragma once

#include "eclipse/element_polynomials.h"
#include "eclipse/fundamental_plane.h"

enum class ShadowCone { penumbra, umbra };

// An Earth-fixed point relative to the shadow at one instant: the offset
// (u, v) of the axis from the point in the fundamental plane and its rate
// per hour, and the radii of the two cones at the point's distance ζ from
// the plane, L = l − ζ tan f (L2 < 0: total).
struct PlaceOffset {
    double u, v, u_rate, v_rate;
    double L1, L2;  // penumbra, umbra
};

PlaceOffset place_offset(const ElementPolynomials& elements, const EarthVector& point, double hours);

// The two instants (hours after t0, TT) around `inside_hours` when the point
// enters and leaves the cone: *begin_hours ≤ *end_hours. Returns false, leaving
// them alone, when the point is not reached by the cone near that instant.
bool place_contacts(const ElementPolynomials& elements, const EarthVector& point, ShadowCone cone,
                    double inside_hours, double* begin_hours, double* end_hours);

// The instants (hours after t0, TT) when the shadow axis first and last meets
// the Earth, the ends of the central line, around `central_hours`, when the
// axis meets the Earth. Returns false when it does not.
bool central_line_ends(const ElementPolynomials& elements, double central_hours, double* begin_hours,
                       double* end_hours);
