// Filled polygons: even-odd scanlines at pixel centres over the visible rows,
// then the edges on top so that boundary pixels and thin slivers show.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/raster.h"

namespace platform {

namespace {

struct Edge {
    int x_top, y_top;        // upper end (smaller y)
    int x_bottom, y_bottom;  // lower end
};

}  // namespace

void fill_polygon(Canvas canvas, const gfx::xycoord* points, int count, uint8_t color) {
    if (count < 3 || canvas.width <= 0 || canvas.height <= 0) return;

    // Working arrays kept between calls: a run fills tens of thousands of
    // polygons.
    static std::vector<Edge> edges;
    static std::vector<double> crossings;
    edges.clear();
    int y_min = points[0].y;
    int y_max = points[0].y;
    for (int i = 0; i < count; ++i) {
        const gfx::xycoord a = points[i];
        const gfx::xycoord b = points[(i + 1) % count];
        y_min = std::min<int>(y_min, a.y);
        y_max = std::max<int>(y_max, a.y);
        if (a.y == b.y) continue;  // horizontal edges cross no pixel centre row
        if (a.y < b.y) {
            edges.push_back({a.x, a.y, b.x, b.y});
        } else {
            edges.push_back({b.x, b.y, a.x, a.y});
        }
    }

    // Each row y takes the edges with y_top <= y < y_bottom: a vertex shared
    // by two edges counts once, and the pairs of sorted crossings bound the
    // inside.
    const int row_first = std::max(y_min, 0);
    const int row_last = std::min(y_max, canvas.height - 1);
    for (int y = row_first; y <= row_last; ++y) {
        crossings.clear();
        for (const Edge& e : edges) {
            if (y < e.y_top || y >= e.y_bottom) continue;
            // The product is exact in a double, so a crossing on a whole
            // pixel comes out whole.
            const double offset = static_cast<double>(int64_t{y - e.y_top} * (e.x_bottom - e.x_top));
            crossings.push_back(e.x_top + offset / static_cast<double>(e.y_bottom - e.y_top));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            const double left = std::max(std::ceil(crossings[k]), -1.0);
            const double right = std::min(std::floor(crossings[k + 1]), static_cast<double>(canvas.width));
            if (left <= right) draw_span(canvas, y, static_cast<int>(left), static_cast<int>(right), color);
        }
    }

    for (int i = 0; i < count; ++i) {
        const gfx::xycoord a = points[i];
        const gfx::xycoord b = points[(i + 1) % count];
        draw_line(canvas, a.x, a.y, b.x, b.y, color);
    }
}

}  // namespace platform
