// Single pixels, row spans and character cells: the clipped primitives the
// other shapes end in.
#include <algorithm>
#include <cstring>

#include "platform/raster.h"

namespace platform {

void put_pixel(Canvas canvas, int x, int y, uint8_t color) {
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return;
    canvas.pixels[static_cast<size_t>(y) * canvas.width + x] = color;
}

void draw_span(Canvas canvas, int y, int x_left, int x_right, uint8_t color) {
    if (y < 0 || y >= canvas.height) return;
    const int left = std::max(x_left, 0);
    const int right = std::min(x_right, canvas.width - 1);
    if (left > right) return;
    std::memset(canvas.pixels + static_cast<size_t>(y) * canvas.width + left, color, static_cast<size_t>(right - left + 1));
}

void draw_glyph(Canvas canvas, int x, int y, const uint8_t* rows, int row_count, uint8_t color) {
    if (x >= canvas.width || y >= canvas.height || x + 8 <= 0 || y + row_count <= 0) return;
    for (int r = std::max(0, -y); r < row_count && y + r < canvas.height; ++r) {
        const uint8_t bits = rows[r];
        for (int c = std::max(0, -x); c < 8 && x + c < canvas.width; ++c) {
            if (bits & (0x80 >> c)) canvas.pixels[static_cast<size_t>(y + r) * canvas.width + x + c] = color;
        }
    }
}

}  // namespace platform
