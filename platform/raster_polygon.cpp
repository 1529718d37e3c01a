// Filled polygons: even-odd scanlines at pixel centres over the visible rows,
// and the edges drawn as well so that boundary pixels and thin slivers show.
//
// Each edge flips, for every visible row it crosses at c, the bit ⌈c⌉ of
// that row's crossing bits, stepped exactly in whole numbers. A pixel is
// then inside where an odd number of bits lie at or left of it: the pixels
// between each pair of crossings but those at a crossing with a whole x,
// which lie on an edge and so on the outline. With the outline drawn these
// are the pixels of the pairs' spans, and no sort is needed. Small polygons
// on the page take one word per row (fill_narrow), the others a row of
// words (fill_by_bits); on the page both draw the outline in the pass that
// flips the bits, and both then read each row's bits as runs. The filler
// is in raster_polygon_way.inc, built here once for each way of
// platform/raster_ways.h.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/floor_division.h"
#include "platform/outline_on_page.h"
#include "platform/pixel_words.h"
#include "platform/raster.h"
#include "platform/raster_ways.h"

namespace platform {

#define KORVENTA_RASTER_WAY_BODY "platform/raster_polygon_way.inc"
#include "platform/raster_ways_build.inc"

void fill_polygon(Canvas canvas, const gfx::xycoord* points, int count, uint8_t color) {
#ifdef KORVENTA_RASTER_BIT_WAY
    if (raster_way() == RasterWay::kBitInstructions) {
        bit_instructions::fill_polygon(canvas, points, count, color);
        return;
    }
#endif
    any_processor::fill_polygon(canvas, points, count, color);
}

}  // namespace platform
