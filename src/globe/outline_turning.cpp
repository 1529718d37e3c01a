#include "globe/outline_turning.h"

#ifdef __SSE2__
#include <emmintrin.h>
#include <immintrin.h>
#include <tmmintrin.h>
#endif

static_assert(sizeof(MapPoint) == 6, "records are three 16-bit components, unpadded");

namespace {

#ifdef __SSE2__

// Eight records, 48 bytes, are read as their x, y and z in eight 16-bit
// lanes each and turned eight at a time. With SSE2 only, masking the three
// loads picks every third component, each in the lane order 0 3 6 1 4 7 2 5
// once y is turned one lane and z two; `natural` puts the lanes back in
// order. With SSSE3, one byte shuffle of each load picks a component's bytes
// in order.
inline __m128i natural(__m128i v) {
    // 0 3 6 1 4 7 2 5 → 0 3 2 1 | 4 7 6 5 → swap lanes 2 and 6.
    const __m128i u = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(1, 2, 3, 0)), _MM_SHUFFLE(1, 2, 3, 0));
    const __m128i w = _mm_shuffle_epi32(u, _MM_SHUFFLE(1, 0, 3, 2));
    const __m128i lanes_2_6 = _mm_setr_epi16(0, 0, -1, 0, 0, 0, -1, 0);
    return _mm_or_si128(_mm_andnot_si128(lanes_2_6, u), _mm_and_si128(lanes_2_6, w));
}

inline __m128i pick(__m128i a, __m128i b, __m128i c, __m128i ma, __m128i mb, __m128i mc) {
    return _mm_or_si128(_mm_or_si128(_mm_and_si128(a, ma), _mm_and_si128(b, mb)), _mm_and_si128(c, mc));
}

// The rotation's nine elements, each in every lane.
struct Elements {
    __m128i e[9];
};

inline Elements elements_of(const RotationMatrix& m) {
    Elements r;
    for (int i = 0; i < 9; ++i) r.e[i] = _mm_set1_epi16(m.e[i]);
    return r;
}

inline __m128i turned8(__m128i ex, __m128i ey, __m128i ez, __m128i x, __m128i y, __m128i z) {
    const __m128i s = _mm_add_epi16(_mm_add_epi16(_mm_mulhi_epi16(ex, x), _mm_mulhi_epi16(ey, y)), _mm_mulhi_epi16(ez, z));
    return _mm_add_epi16(s, s);
}

// The eight points of x, y and z turned and stored; the lane of the first
// closing record among them, else 8.
inline int store_turned8(const Elements& m, __m128i x, __m128i y, __m128i z, int16_t* turned_x, int16_t* turned_y,
                         int16_t* turned_z) {
    const __m128i* e = m.e;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(turned_x), turned8(e[0], e[3], e[6], x, y, z));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(turned_y), turned8(e[1], e[4], e[7], x, y, z));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(turned_z), turned8(e[2], e[5], e[8], x, y, z));
    // Two mask bits for each lane that is a closing record, and one past.
    const unsigned closing = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_or_si128(_mm_or_si128(x, y), z), _mm_setzero_si128())));
    return __builtin_ctz(closing | 0x10000u) / 2;
}

// The records from begin, eight at a time while eight remain before end,
// turned into the arrays: the points before the first closing record met,
// or all the records read. read(a, b, c, &x, &y, &z) takes a block's three
// loads apart into its components; always inlined, so that a way's read
// and the loop are compiled for that way's instructions together.
template <typename Read>
__attribute__((always_inline)) inline int turn_eights(const MapPoint* records, int begin, int end,
                                                      const RotationMatrix& rotation, int16_t* turned_x,
                                                      int16_t* turned_y, int16_t* turned_z, Read read) {
    const Elements m = elements_of(rotation);
    int count = 0;
    for (; begin + count + 8 <= end; count += 8) {
        const __m128i* p = reinterpret_cast<const __m128i*>(records + begin + count);
        __m128i x, y, z;
        read(_mm_loadu_si128(p), _mm_loadu_si128(p + 1), _mm_loadu_si128(p + 2), &x, &y, &z);
        const int closing = store_turned8(m, x, y, z, turned_x + count, turned_y + count, turned_z + count);
        if (closing < 8) return count + closing;
    }
    return count;
}

int turn_eights_sse2(const MapPoint* records, int begin, int end, const RotationMatrix& rotation, int16_t* turned_x,
                     int16_t* turned_y, int16_t* turned_z) {
    const __m128i lanes_036 = _mm_setr_epi16(-1, 0, 0, -1, 0, 0, -1, 0);
    const __m128i lanes_147 = _mm_setr_epi16(0, -1, 0, 0, -1, 0, 0, -1);
    const __m128i lanes_25 = _mm_setr_epi16(0, 0, -1, 0, 0, -1, 0, 0);
    return turn_eights(records, begin, end, rotation, turned_x, turned_y, turned_z,
                       [&](__m128i a, __m128i b, __m128i c, __m128i* x, __m128i* y, __m128i* z) {
                           const __m128i y1 = pick(a, b, c, lanes_147, lanes_25, lanes_036);
                           const __m128i z2 = pick(a, b, c, lanes_25, lanes_036, lanes_147);
                           *x = natural(pick(a, b, c, lanes_036, lanes_147, lanes_25));
                           *y = natural(_mm_or_si128(_mm_srli_si128(y1, 2), _mm_slli_si128(y1, 14)));
                           *z = natural(_mm_or_si128(_mm_srli_si128(z2, 4), _mm_slli_si128(z2, 12)));
                       });
}

// Where the bytes of x, y and z of eight records lie in their three loads
// a, b and c, as byte shuffles: rows x from a, b, c, then y's, then z's;
// -1 gives a zero byte.
alignas(16) constexpr int8_t kComponentBytes[9][16] = {
    {0, 1, 6, 7, 12, 13, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1, 2, 3, 8, 9, 14, 15, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 4, 5, 10, 11},
    {2, 3, 8, 9, 14, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1, 4, 5, 10, 11, -1, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 1, 6, 7, 12, 13},
    {4, 5, 10, 11, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, 0, 1, 6, 7, 12, 13, -1, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 2, 3, 8, 9, 14, 15},
};

// The bytes of one component from the three loads.
__attribute__((target("ssse3"))) inline __m128i gather(__m128i a, __m128i b, __m128i c, __m128i from_a,
                                                        __m128i from_b, __m128i from_c) {
    return _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, from_a), _mm_shuffle_epi8(b, from_b)),
                        _mm_shuffle_epi8(c, from_c));
}

__attribute__((target("ssse3"))) int turn_eights_ssse3(const MapPoint* records, int begin, int end,
                                                       const RotationMatrix& rotation, int16_t* turned_x,
                                                       int16_t* turned_y, int16_t* turned_z) {
    auto from = [](int i) { return _mm_load_si128(reinterpret_cast<const __m128i*>(kComponentBytes[i])); };
    const __m128i xa = from(0), xb = from(1), xc = from(2);
    const __m128i ya = from(3), yb = from(4), yc = from(5);
    const __m128i za = from(6), zb = from(7), zc = from(8);
    return turn_eights(
        records, begin, end, rotation, turned_x, turned_y, turned_z,
        [&](__m128i a, __m128i b, __m128i c, __m128i* x, __m128i* y, __m128i* z) __attribute__((target("ssse3"))) {
            *x = gather(a, b, c, xa, xb, xc);
            *y = gather(a, b, c, ya, yb, yc);
            *z = gather(a, b, c, za, zb, zc);
        });
}

// Sixteen records at a time with AVX2: the first eight in the low halves
// of the three loads and the next eight in the high ones, so that the
// byte shuffles, which keep to their halves, take each half's components
// apart as the SSSE3 way does, and the turned halves are stored in order.
#define AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline

// Table row i of kComponentBytes in both halves.
AVX2_INLINE __m256i both_halves(int i) {
    return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(kComponentBytes[i])));
}

AVX2_INLINE __m256i halves(const __m128i* low, const __m128i* high) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(low)), _mm_loadu_si128(high), 1);
}

AVX2_INLINE __m256i gather16(__m256i a, __m256i b, __m256i c, __m256i from_a, __m256i from_b, __m256i from_c) {
    return _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(a, from_a), _mm256_shuffle_epi8(b, from_b)),
                           _mm256_shuffle_epi8(c, from_c));
}

AVX2_INLINE __m256i turned16(__m256i ex, __m256i ey, __m256i ez, __m256i x, __m256i y, __m256i z) {
    const __m256i s =
        _mm256_add_epi16(_mm256_add_epi16(_mm256_mulhi_epi16(ex, x), _mm256_mulhi_epi16(ey, y)), _mm256_mulhi_epi16(ez, z));
    return _mm256_add_epi16(s, s);
}

// Returns as turn_eights does, sixteen records for eight.
__attribute__((target("avx2"))) int turn_sixteens_avx2(const MapPoint* records, int begin, int end,
                                                       const RotationMatrix& rotation, int16_t* turned_x,
                                                       int16_t* turned_y, int16_t* turned_z) {
    const __m256i xa = both_halves(0), xb = both_halves(1), xc = both_halves(2);
    const __m256i ya = both_halves(3), yb = both_halves(4), yc = both_halves(5);
    const __m256i za = both_halves(6), zb = both_halves(7), zc = both_halves(8);
    __m256i e[9];
    for (int i = 0; i < 9; ++i) e[i] = _mm256_set1_epi16(rotation.e[i]);
    int count = 0;
    for (; begin + count + 16 <= end; count += 16) {
        const __m128i* p = reinterpret_cast<const __m128i*>(records + begin + count);
        const __m256i a = halves(p, p + 3), b = halves(p + 1, p + 4), c = halves(p + 2, p + 5);
        const __m256i x = gather16(a, b, c, xa, xb, xc);
        const __m256i y = gather16(a, b, c, ya, yb, yc);
        const __m256i z = gather16(a, b, c, za, zb, zc);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(turned_x + count), turned16(e[0], e[3], e[6], x, y, z));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(turned_y + count), turned16(e[1], e[4], e[7], x, y, z));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(turned_z + count), turned16(e[2], e[5], e[8], x, y, z));
        // Two mask bits for each lane that is a closing record.
        const auto closing = static_cast<uint32_t>(_mm256_movemask_epi8(
            _mm256_cmpeq_epi16(_mm256_or_si256(_mm256_or_si256(x, y), z), _mm256_setzero_si256())));
        if (closing != 0) return count + __builtin_ctz(closing) / 2;
    }
    return count;
}

#undef AVX2_INLINE

#endif

}  // namespace

bool turning_way_available(TurningWay way) {
    switch (way) {
        case TurningWay::kOneAtATime:
            return true;
#ifdef __SSE2__
        case TurningWay::kSse2:
            return true;
        case TurningWay::kSsse3:
            __builtin_cpu_init();  // in case this runs before the library's own set-up
            return __builtin_cpu_supports("ssse3");
        case TurningWay::kAvx2:
            __builtin_cpu_init();
            return __builtin_cpu_supports("avx2");
#endif
        default:
            return false;
    }
}

int turn_outline_by(TurningWay way, const MapPoint* records, int begin, int end, const RotationMatrix& m,
                    int16_t* turned_x, int16_t* turned_y, int16_t* turned_z) {
    int count = 0;
#ifdef __SSE2__
    // The vector ways only where they have a block to turn: the culling asks
    // for many single points, the ends of stretches out of view.
    if (way == TurningWay::kAvx2) {
        if (end - begin >= 16) {
            count = turn_sixteens_avx2(records, begin, end, m, turned_x, turned_y, turned_z);
            // Stopped at a closing record, else where fewer than sixteen
            // remain, of which eight may still be turned at once.
            if (begin + count + 16 <= end) return count;
        }
        way = TurningWay::kSsse3;
    }
    if (way != TurningWay::kOneAtATime && end - (begin + count) >= 8) {
        const int first = begin + count;
        count += way == TurningWay::kSsse3
                     ? turn_eights_ssse3(records, first, end, m, turned_x + count, turned_y + count, turned_z + count)
                     : turn_eights_sse2(records, first, end, m, turned_x + count, turned_y + count, turned_z + count);
        // Stopped at a closing record, else where fewer than eight remain.
        if (begin + count + 8 <= end) return count;
    }
#endif
    for (; begin + count < end && !is_closing_record(records[begin + count]); ++count) {
        MapPoint q;
        rotate_point(&m, &records[begin + count], &q);
        turned_x[count] = q.x;
        turned_y[count] = q.y;
        turned_z[count] = q.z;
    }
    return count;
}

int turn_outline(const MapPoint* records, int begin, int end, const RotationMatrix& m, int16_t* turned_x,
                 int16_t* turned_y, int16_t* turned_z) {
    static const TurningWay fastest = turning_way_available(TurningWay::kAvx2)    ? TurningWay::kAvx2
                                      : turning_way_available(TurningWay::kSsse3) ? TurningWay::kSsse3
                                      : turning_way_available(TurningWay::kSse2) ? TurningWay::kSse2
                                                                                 : TurningWay::kOneAtATime;
    return turn_outline_by(fastest, records, begin, end, m, turned_x, turned_y, turned_z);
}
