// Filled polygons: even-odd scanlines at pixel centres over the visible rows,
// then the edges on top so that boundary pixels and thin slivers show.
//
// Small polygons on the page take one word of crossing bits per row (see
// fill_narrow). Of the others, each edge writes its crossing of every visible row it spans, stepped
// exactly in whole numbers, into that row's slots; each row then sorts its
// few crossings and fills between them. Rows first get a fixed number of
// slots each, which the coastlines never fill; a polygon with a row of more
// crossings is done again with its slots counted first, so that one array
// holds exactly the crossings, in bands of rows when they are more than it
// keeps.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/outline_on_page.h"
#include "platform/raster.h"

namespace platform {

namespace {

// At most this many crossings are held at once (4 MiB).
constexpr size_t kMaxCrossings = size_t{1} << 20;

// An edge from its upper end down.
struct Edge {
    int x_top, y_top;
    int dx, dy;  // dy >= 0; > 0 for an edge that crosses a row
};

// The edge from point i to the next (the last to the first), its ends
// picked by index arithmetic.
inline Edge edge_from(const gfx::xycoord* points, int count, int i) {
    const int j = i + 1 < count ? i + 1 : 0;
    const int down = points[i].y < points[j].y;
    const gfx::xycoord top = points[j + (i - j) * down];
    const gfx::xycoord bottom = points[i + (j - i) * down];
    return Edge{top.x, top.y, bottom.x - top.x, bottom.y - top.y};
}

// ⌊a / b⌋ and the remainder a − b·⌊a / b⌋ in [0, b), for b > 0.
template <typename Int>
Int floor_div(Int a, Int b, Int* remainder) {
    Int q = a / b;
    Int r = a % b;
    if (r < 0) {
        --q;
        r += b;
    }
    *remainder = r;
    return q;
}

// A crossing's key: 2·⌊c⌋, plus 1 when c is not whole. Sorted by key, a
// row's crossings pair up into its inside spans ⌈first⌉..⌊second⌋;
// crossings with the same whole part differ in those spans only as whole or
// not, so the key orders them exactly enough.
int key_of(int x, int rem) { return 2 * x + (rem != 0); }

// Calls put(row, key) for the edge's crossings of the rows first..last.
template <typename Put>
void write_crossings(const Edge& e, int first, int last, Put put) {
    const int dx = e.dx;
    const int dy = e.dy;
    int x = e.x_top;
    int rem = 0;
    if (first > e.y_top) {
        int64_t r = 0;
        x += static_cast<int>(floor_div<int64_t>(int64_t{first - e.y_top} * dx, dy, &r));
        rem = static_cast<int>(r);
    }
    put(first, key_of(x, rem));
    if (first == last) return;
    int x_step = 0;
    int rem_step = dx;
    if (dx < 0 || dx >= dy) x_step = floor_div<int>(dx, dy, &rem_step);
    for (int y = first + 1; y <= last; ++y) {
        rem += rem_step;
        const int carry = -static_cast<int>(rem >= dy);
        rem -= dy & carry;
        x += x_step - carry;
        put(y, key_of(x, rem));
    }
}

// Rows have a few crossings: insertion sort, two by a minimum and a
// maximum; a full sort for the rows of a polygon with many.
void sort_keys(int* k, int n) {
    if (n == 2) {
        const int low = std::min(k[0], k[1]);
        k[1] = std::max(k[0], k[1]);
        k[0] = low;
        return;
    }
    if (n > 16) {
        std::sort(k, k + n);
        return;
    }
    for (int i = 1; i < n; ++i) {
        const int v = k[i];
        int j = i;
        for (; j > 0 && k[j - 1] > v; --j) k[j] = k[j - 1];
        k[j] = v;
    }
}

// The n >= 1 pixels from p on: short runs, as most spans of small polygons
// are, with a few overlapping word stores rather than a call.
inline void fill_run(uint8_t* p, size_t n, uint8_t color) {
    if (n >= 32) {
        std::memset(p, color, n);
        return;
    }
    const uint64_t word = 0x0101010101010101u * color;
    if (n >= 8) {
        for (size_t i = 8; i < n; i += 8) std::memcpy(p + i - 8, &word, 8);
        std::memcpy(p + n - 8, &word, 8);
    } else if (n >= 4) {
        const auto half = static_cast<uint32_t>(word);
        std::memcpy(p, &half, 4);
        std::memcpy(p + n - 4, &half, 4);
    } else {
        p[0] = color;
        p[n / 2] = color;
        p[n - 1] = color;
    }
}

// Sorts a row's n crossings and fills between each pair.
inline void fill_row(uint8_t* row, int* k, int n, int right_edge, uint8_t color) {
    if (n < 2) return;
    sort_keys(k, n);
    for (int c = 0; c + 1 < n; c += 2) {
        const int left = std::max((k[c] + 1) >> 1, 0);
        const int right = std::min(k[c + 1] >> 1, right_edge);
        if (left <= right) fill_run(row + left, static_cast<size_t>(right - left + 1), color);
    }
}

// The polygon's edges that cross some of the rows row_first..row_last, as
// they come round, into `edges`: their number.
size_t collect_edges(const gfx::xycoord* points, int count, int row_first, int row_last, std::vector<Edge>* edges) {
    edges->resize(static_cast<size_t>(count));
    Edge* out = edges->data();
    size_t n = 0;
    for (int i = 0; i < count; ++i) {
        const Edge e = edge_from(points, count, i);
        out[n] = e;
        // Kept without a branch: a horizontal edge or one off the rows is
        // overwritten by the next.
        n += e.dy > 0 && e.y_top + e.dy > row_first && e.y_top <= row_last;
    }
    return n;
}

// Rows with this many slots each: the coastlines' polygons cross a row at
// most 18 times.
constexpr int kRowSlots = 24;

// Fills the rows row_first..row_last with kRowSlots slots to a row; false,
// before a pixel is drawn, when some row has more crossings.
bool fill_in_row_slots(Canvas canvas, const gfx::xycoord* points, int count, int row_first, int row_last,
                       uint8_t color) {
    static std::vector<int> used;
    static std::vector<int> keys;
    const int rows = row_last - row_first + 1;
    used.assign(static_cast<size_t>(rows), 0);
    keys.resize(static_cast<size_t>(rows) * kRowSlots);
    int* const n = used.data();
    int* const k = keys.data();
    // A row's crossings past its last slot overwrite that slot; the row is
    // then found full below.
    auto put = [n, k](int r, int key) {
        k[r * kRowSlots + std::min(n[r], kRowSlots - 1)] = key;
        ++n[r];
    };
    for (int i = 0; i < count; ++i) {
        const Edge edge = edge_from(points, count, i);
        const int first = std::max(edge.y_top, row_first);
        const int last = std::min(edge.y_top + edge.dy - 1, row_last);
        if (first > last) continue;  // horizontal, or off the rows
        if (first == edge.y_top && edge.dy <= 2) {
            // Most edges cross one row or two from their upper end, at
            // x_top and at x_top + dx/2.
            put(first - row_first, 2 * edge.x_top);
            if (first < last) put(first + 1 - row_first, 2 * edge.x_top + edge.dx);
        } else {
            write_crossings(edge, first, last, [&](int y, int key) { put(y - row_first, key); });
        }
    }
    for (int r = 0; r < rows; ++r) {
        if (n[r] > kRowSlots) return false;
    }
    const int right_edge = canvas.width - 1;
    for (int r = 0; r < rows; ++r) {
        fill_row(canvas.pixels + static_cast<size_t>(row_first + r) * canvas.width, k + r * kRowSlots, n[r], right_edge, color);
    }
    return true;
}

// Fills the rows row_first..row_last with each row's crossings counted
// first, so that they take exactly their number of slots.
void fill_in_counted_slots(Canvas canvas, const Edge* edges, size_t edge_count, int row_first, int row_last,
                           uint8_t color) {
    // per_row[r] counts the crossings of row row_first + r (first as
    // differences from the row above), slot[r] is where the next of them goes.
    static std::vector<int> per_row;
    static std::vector<int> slot;
    static std::vector<int> keys;
    const int rows = row_last - row_first + 1;
    per_row.assign(static_cast<size_t>(rows) + 1, 0);
    slot.resize(static_cast<size_t>(rows) + 1);
    for (size_t e = 0; e < edge_count; ++e) {
        const int first = std::max(edges[e].y_top, row_first);
        const int end = std::min(edges[e].y_top + edges[e].dy, row_last + 1);
        ++per_row[static_cast<size_t>(first - row_first)];
        --per_row[static_cast<size_t>(end - row_first)];
    }
    for (int r = 1; r < rows; ++r) per_row[static_cast<size_t>(r)] += per_row[static_cast<size_t>(r) - 1];

    const int right_edge = canvas.width - 1;
    for (int band_first = row_first; band_first <= row_last;) {
        // As many rows as the array holds, at least one.
        size_t total = 0;
        int band_last = band_first;
        for (; band_last <= row_last; ++band_last) {
            const size_t n = static_cast<size_t>(per_row[static_cast<size_t>(band_last - row_first)]);
            if (band_last > band_first && total + n > kMaxCrossings) break;
            slot[static_cast<size_t>(band_last - band_first)] = static_cast<int>(total);
            total += n;
        }
        --band_last;
        keys.resize(std::max(keys.size(), total));
        int* const slots = slot.data();
        int* const out = keys.data();
        for (size_t e = 0; e < edge_count; ++e) {
            const Edge& edge = edges[e];
            const int first = std::max(edge.y_top, band_first);
            const int last = std::min(edge.y_top + edge.dy - 1, band_last);
            if (first <= last) {
                write_crossings(edge, first, last, [&](int y, int key) { out[slots[y - band_first]++] = key; });
            }
        }
        // slot[r] now ends row r's crossings; they begin where row r − 1's end.
        int begin = 0;
        for (int y = band_first; y <= band_last; ++y) {
            const int end = slot[static_cast<size_t>(y - band_first)];
            fill_row(canvas.pixels + static_cast<size_t>(y) * canvas.width, keys.data() + begin, end - begin, right_edge, color);
            begin = end;
        }
        band_first = band_last + 1;
    }
}

// Small polygons wholly on the page, as most coastlines are, take one pass
// over their edges that draws the outline and flips, for each crossing c of
// a row, the bit ⌈c⌉ of that row's word: a pixel is then inside where an
// odd number of bits lie at or left of it. That fills the pixels between
// each pair of crossings but those at a crossing with a whole x, which lie
// on an edge and so on the outline: the same pixels as the pairs' spans
// with the outline drawn on them.
constexpr int kNarrowSpan = 56;   // x_max − x_min at most: the bits 0..57 fit a word
constexpr int kNarrowRows = 256;  // rows at most

// The eight pixels of a byte of inside bits, bit c the pixel c, as a mask of
// whole bytes in memory order.
struct InsideMasks {
    uint64_t of[256];
    InsideMasks() {
        for (int bits = 0; bits < 256; ++bits) {
            uint8_t bytes[8];
            for (int c = 0; c < 8; ++c) bytes[c] = (bits >> c) & 1 ? 0xff : 0x00;
            std::memcpy(&of[bits], bytes, 8);
        }
    }
};

const InsideMasks inside_masks;

// Bit c of the result: the parity of bits 0..c of v.
inline uint64_t prefix_parity(uint64_t v) {
    v ^= v << 1;
    v ^= v << 2;
    v ^= v << 4;
    v ^= v << 8;
    v ^= v << 16;
    v ^= v << 32;
    return v;
}

// Whether the polygon with these bounds takes the narrow way: on the page,
// and its rows' bytes blended eight at a time without passing the row's end.
bool is_narrow(Canvas canvas, int x_min, int x_max, int y_min, int y_max) {
    return x_min >= 0 && y_min >= 0 && y_max < canvas.height && x_max - x_min <= kNarrowSpan &&
           y_max - y_min < kNarrowRows && x_min + ((x_max - x_min) / 8 + 1) * 8 <= canvas.width;
}

void fill_narrow(Canvas canvas, const gfx::xycoord* points, int count, int x_min, int x_max, int y_min, int y_max,
                 uint8_t color) {
    // One word per row and one spare, which horizontal edges of the last
    // row flip nothing in.
    uint64_t bits[kNarrowRows + 1];
    const int rows = y_max - y_min + 1;
    std::memset(bits, 0, sizeof bits[0] * static_cast<size_t>(rows + 1));
    const ShortEdgeMiddles& between = short_edge_middles(canvas.width);
    for (int i = 0; i < count; ++i) {
        const gfx::xycoord a = points[i];
        const gfx::xycoord b = points[i + 1 < count ? i + 1 : 0];
        outline_edge_on_page(canvas, between, a.x, a.y, b.x, b.y, color);
        const Edge e = edge_from(points, count, i);
        const int r = e.y_top - y_min;
        const int t = e.x_top - x_min;
        if (e.dy <= 2) {
            // At x_top, and a row down at x_top + dx/2; flipping by zero for
            // the rows the edge does not cross. ⌈dx/2⌉ keeps the bit between
            // the ends.
            bits[r] ^= uint64_t{e.dy != 0} << t;
            bits[r + 1] ^= uint64_t{e.dy == 2} << (t + ((e.dx + 1) >> 1));
        } else {
            write_crossings(e, e.y_top, e.y_top + e.dy - 1,
                            [&](int y, int key) { bits[y - y_min] ^= uint64_t{1} << (((key + 1) >> 1) - x_min); });
        }
    }
    const uint64_t ink = 0x0101010101010101u * color;
    const int groups = (x_max - x_min) / 8 + 1;
    uint8_t* row = canvas.pixels + static_cast<size_t>(y_min) * canvas.width + x_min;
    for (int r = 0; r < rows; ++r, row += canvas.width) {
        const uint64_t inside = prefix_parity(bits[r]);
        for (int g = 0; g < groups; ++g) {
            const uint64_t mask = inside_masks.of[(inside >> (8 * g)) & 0xff];
            uint64_t old;
            std::memcpy(&old, row + 8 * g, 8);
            old = (old & ~mask) | (ink & mask);
            std::memcpy(row + 8 * g, &old, 8);
        }
    }
}

}  // namespace

void fill_polygon(Canvas canvas, const gfx::xycoord* points, int count, uint8_t color) {
    if (count < 3 || canvas.width <= 0 || canvas.height <= 0) return;

    const Bounds bounds = bounds_of(points, count);
    const int x_min = bounds.x_min, x_max = bounds.x_max, y_min = bounds.y_min, y_max = bounds.y_max;
    if (is_narrow(canvas, x_min, x_max, y_min, y_max)) {
        fill_narrow(canvas, points, count, x_min, x_max, y_min, y_max, color);
        return;
    }
    const int row_first = std::max(y_min, 0);
    const int row_last = std::min(y_max, canvas.height - 1);

    if (row_first <= row_last) {
        // Kept between calls: a run fills tens of thousands of polygons.
        if (!fill_in_row_slots(canvas, points, count, row_first, row_last, color)) {
            static std::vector<Edge> edges;
            const size_t edge_count = collect_edges(points, count, row_first, row_last, &edges);
            fill_in_counted_slots(canvas, edges.data(), edge_count, row_first, row_last, color);
        }
    }

    draw_outline_within(canvas, points, count, bounds, color);
}

}  // namespace platform
