#include "globe/outline_culling.h"

#include <algorithm>

#include "globe/outline_turning.h"

namespace {

constexpr int kBoundedComponent = 4096;

int component(const MapPoint& p, int axis) {
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

// The sphere about the box round the stretch's records, begin < end.
void bound_stretch(const MapPoint* records, StretchBound* stretch) {
    stretch->bounded = true;
    for (int axis = 0; axis < 3; ++axis) {
        int lo = component(records[stretch->begin], axis), hi = lo;
        for (int i = stretch->begin; i < stretch->end; ++i) {
            lo = std::min(lo, component(records[i], axis));
            hi = std::max(hi, component(records[i], axis));
        }
        stretch->bounded = stretch->bounded && lo >= -kBoundedComponent && hi <= kBoundedComponent;
        stretch->center[axis] = 0.5 * (lo + hi);
    }
    double farthest = 0.0;
    for (int i = stretch->begin; i < stretch->end; ++i) {
        const double dx = records[i].x - stretch->center[0];
        const double dy = records[i].y - stretch->center[1];
        const double dz = records[i].z - stretch->center[2];
        farthest = std::max(farthest, dx * dx + dy * dy + dz * dz);
    }
    stretch->radius_squared = farthest;
}

}  // namespace

void bound_outlines(const MapPoint* records, CoastlineBounds* bounds) {
    int index = 0;
    int stretch = 0;
    for (int i = 0; i < kCoastlineOutlines; ++i) {
        OutlineBound& outline = bounds->outlines[i];
        outline = OutlineBound{index, index, stretch, 0};
        while (outline.end < kCoastlineRecords && !is_closing_record(records[outline.end])) ++outline.end;
        for (int from = outline.begin; from < outline.end; from += kStretchRecords) {
            StretchBound& p = bounds->stretches[stretch++];
            p.begin = from;
            p.end = std::min(from + kStretchRecords, outline.end);
            bound_stretch(records, &p);
            ++outline.stretches;
        }
        index = std::max(outline.end, outline.begin) + 1;
    }
    bounds->found = true;
}

ViewAxis view_axis(const RotationMatrix& m) {
    const double x = m.e[0], y = m.e[3], z = m.e[6];
    return ViewAxis{x, y, z, x * x + y * y + z * z};
}

bool stretch_out_of_view(const StretchBound& stretch, const ViewAxis& axis) {
    // rotate_point's x of p is 2·Σ⌊m.e[3j]·p_j / 2^16⌋ <= m.e[0, 3, 6] · p / 2^15,
    // with no overflow within ±4096. Over the sphere that dot product is at
    // most axis · center + |axis|·radius, here below −1, which covers its
    // rounding many times over; compared squared, with no square root.
    const double lead = -1.0 - (axis.x * stretch.center[0] + axis.y * stretch.center[1] + axis.z * stretch.center[2]);
    return stretch.bounded & (lead > 0.0) & (lead * lead > axis.length_squared * stretch.radius_squared);
}

int turn_outline_in_view(const MapPoint* records, const CoastlineBounds& bounds, int outline,
                         const RotationMatrix& m, int16_t* turned_x, int16_t* turned_y, int16_t* turned_z) {
    const OutlineBound& o = bounds.outlines[outline];
    const StretchBound* const stretches = bounds.stretches + o.first_stretch;
    const ViewAxis axis = view_axis(m);
    bool out_of_view[kMaxStretches + 1];
    int in_view = 0;
    for (int k = 0; k < o.stretches; ++k) {
        out_of_view[k] = stretch_out_of_view(stretches[k], axis);
        in_view += !out_of_view[k];
    }
    if (in_view == 0) return 0;
    out_of_view[o.stretches] = false;
    // The stretches in view turned a run at a time; of each run of those out
    // of view, only its first and last points.
    int count = 0;
    int run = o.begin;
    for (int k = 0; k < o.stretches; ++k) {
        if (!out_of_view[k]) continue;
        const int first = stretches[k].begin;
        while (out_of_view[k + 1]) ++k;
        const int last = stretches[k].end - 1;
        count += turn_outline(records, run, first, m, turned_x + count, turned_y + count, turned_z + count);
        count += turn_outline(records, first, first + 1, m, turned_x + count, turned_y + count, turned_z + count);
        if (last > first) {
            count += turn_outline(records, last, last + 1, m, turned_x + count, turned_y + count, turned_z + count);
        }
        run = last + 1;
    }
    // Up to the closing record, which ends the turning as the end would,
    // but lets the last records be turned eight at a time.
    return count + turn_outline(records, run, kCoastlineRecords, m, turned_x + count, turned_y + count, turned_z + count);
}
