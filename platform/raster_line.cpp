// Straight lines, clipped to the page before the first pixel is drawn.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/raster.h"

namespace platform {

namespace {

// Steps the major coordinate m from m0 to m1 (m0 < m1) over the part that
// can be visible; the minor coordinate of each step comes straight from the
// nearer endpoint, so that a clipped line lights exactly the pixels of the
// whole one and a reversed or mirrored line the same or mirrored pixels.
void draw_along_major(Canvas canvas, bool x_major, int m0, int n0, int m1, int n1, uint8_t color) {
    const int m_size = x_major ? canvas.width : canvas.height;
    const int n_size = x_major ? canvas.height : canvas.width;
    const int64_t dm = m1 - m0;
    const int64_t dn = n1 - n0;
    double lo = std::max(m0, 0);
    double hi = std::min(m1, m_size - 1);
    if (dn != 0) {
        // Where the minor coordinate enters and leaves [0, n_size), widened
        // by a pixel against rounding; the loop checks each pixel anyway.
        const double at_zero = m0 + (-0.5 - n0) * static_cast<double>(dm) / static_cast<double>(dn);
        const double at_end = m0 + (n_size - 0.5 - n0) * static_cast<double>(dm) / static_cast<double>(dn);
        lo = std::max(lo, std::floor(std::min(at_zero, at_end)) - 1.0);
        hi = std::min(hi, std::ceil(std::max(at_zero, at_end)) + 1.0);
    }
    if (lo > hi) return;
    // |dn| · steps / dm rounded to the nearest whole pixel, a half toward the
    // end it is counted from.
    const int64_t sign = dn < 0 ? -1 : 1;
    const int64_t abs_dn = dn < 0 ? -dn : dn;
    auto rounded_offset = [&](int64_t steps) { return (2 * abs_dn * steps + dm - 1) / (2 * dm); };
    for (int m = static_cast<int>(lo); m <= static_cast<int>(hi); ++m) {
        const int64_t n = 2 * (m - m0) <= dm ? n0 + sign * rounded_offset(m - m0) : n1 - sign * rounded_offset(m1 - m);
        if (n < 0 || n >= n_size) continue;
        if (x_major) {
            put_pixel(canvas, m, static_cast<int>(n), color);
        } else {
            put_pixel(canvas, static_cast<int>(n), m, color);
        }
    }
}

}  // namespace

void draw_line(Canvas canvas, int x0, int y0, int x1, int y1, uint8_t color) {
    if (x0 == x1 && y0 == y1) {
        put_pixel(canvas, x0, y0, color);
        return;
    }
    const bool x_major = std::abs(x1 - x0) >= std::abs(y1 - y0);
    if (x_major) {
        if (x0 > x1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        draw_along_major(canvas, true, x0, y0, x1, y1, color);
    } else {
        if (y0 > y1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        draw_along_major(canvas, false, y0, x0, y1, x1, color);
    }
}

}  // namespace platform
