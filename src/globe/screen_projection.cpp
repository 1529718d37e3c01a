#include "globe/screen_projection.h"

#include <cstdint>

#include "driver/startup_state.h"
#include "gfx/gfx.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// fill_globe_polygon: projects globe units onto the globe's screen ellipse
// and fills the polygon in the current colour.
//   count   number of points
//   points  globe units (rim at 2048, y up); pixels afterwards, in place:
//           centre + coordinate × radius / 2048, the quotient truncated
//           toward zero, y turned downwards
void fill_globe_polygon(int count, ScreenPoint* points) {
    // A copy, which the points written cannot alias.
    const GlobeFrame frame = globe_frame;
    int i = 0;
#ifdef __SSE2__
    // Four points at a time, (x, y) pairs in 16-bit lanes: y is multiplied by
    // −radius_y, which is −(y · radius_y) exactly where −radius_y fits, the quotient truncated
    // toward zero by adding 2047 to negative products before the shift, and
    // the sums kept to their low 16 bits as the scalar conversion keeps them.
    static_assert(globe_scale == 2048, "the quotient is a shift by 11");
    const __m128i radius = _mm_setr_epi16(frame.radius_x, static_cast<int16_t>(-frame.radius_y), frame.radius_x,
                                          static_cast<int16_t>(-frame.radius_y), frame.radius_x,
                                          static_cast<int16_t>(-frame.radius_y), frame.radius_x,
                                          static_cast<int16_t>(-frame.radius_y));
    const __m128i centre = _mm_setr_epi32(frame.center_x, frame.center_y, frame.center_x, frame.center_y);
    const __m128i round = _mm_set1_epi32(globe_scale - 1);
    auto project = [&](__m128i product) {
        const __m128i toward_zero = _mm_and_si128(_mm_srai_epi32(product, 31), round);
        const __m128i sum = _mm_add_epi32(_mm_srai_epi32(_mm_add_epi32(product, toward_zero), 11), centre);
        return _mm_srai_epi32(_mm_slli_epi32(sum, 16), 16);
    };
    for (; i + 4 <= count && frame.radius_y != INT16_MIN; i += 4) {
        __m128i* const p = reinterpret_cast<__m128i*>(points + i);
        const __m128i v = _mm_loadu_si128(p);
        const __m128i low = _mm_mullo_epi16(v, radius);
        const __m128i high = _mm_mulhi_epi16(v, radius);
        _mm_storeu_si128(p, _mm_packs_epi32(project(_mm_unpacklo_epi16(low, high)), project(_mm_unpackhi_epi16(low, high))));
    }
#endif
    for (; i < count; ++i) {
        const int32_t x = static_cast<int32_t>(points[i].x) * frame.radius_x;
        const int32_t y = static_cast<int32_t>(points[i].y) * frame.radius_y;
        points[i].x = static_cast<int16_t>(frame.center_x + x / globe_scale);
        points[i].y = static_cast<int16_t>(frame.center_y + (-y) / globe_scale);
    }
    gfx::_polygon(gfx::kGFillInterior, points, static_cast<int16_t>(count));
}
