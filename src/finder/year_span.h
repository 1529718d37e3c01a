// The lunations whose eclipses a span of years may hold.
#pragma once

#include <cstdint>

struct YearSpan {
    double start, end;           // 0 h UT of January 1 of the first year and of the year after the last
    int32_t first_lunation;      // with a margin wide enough for the mean phase's
    int32_t last_lunation;       // drift and Delta T: each eclipse is kept by its instant
};

// The span of the years from … to (of the finder's years, from ≤ to).
YearSpan year_span(int32_t from, int32_t to);

// Whether the instant jd (UT) falls within the span's years.
inline bool span_holds(const YearSpan& span, double jd) { return jd >= span.start && jd < span.end; }
