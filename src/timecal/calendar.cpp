#include "timecal/calendar.h"

#include <cmath>

#include "timecal/numeric.h"

namespace {

// Day number of 1582 October 15, the first day of the Gregorian calendar.
constexpr int32_t kFirstGregorianDay = 2299161;

// jd + 0.5 of the first instant whose year does not fit in 16 bits: the
// beginning of 32768 January 1 (day number 13689326). The year count from
// −10000 leaves 16 bits after 22767, but every 16-bit step wraps modulo 2^16,
// so the year that comes out stays right as long as it fits in 16 bits itself.
constexpr double kFirstInexactHalfDay = 13689326.0;

// A 32-bit step of the day-number arithmetic. Within the dates the routines
// are meant for nothing wraps; beyond them the value wraps as 32-bit
// hardware arithmetic does instead of overflowing.
int32_t wrap32(int64_t value) { return static_cast<int32_t>(value); }

// Floor division for the wide calendar (divisor positive).
int64_t floor_div(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Month and day from the day of a March-based year counted from 0.
void month_and_day_from_march(int64_t day_of_year, int16_t* month, int16_t* day) {
    const int64_t mp = (5 * day_of_year + 2) / 153;
    *day = static_cast<int16_t>(day_of_year - (153 * mp + 2) / 5 + 1);
    *month = static_cast<int16_t>(mp < 10 ? mp + 3 : mp - 9);
}

}  // namespace

// Civil date of a Julian Day.
//   jd   Julian Day (any time scale); specified from −4712 January 1, 0 h on
//   out  year (astronomical), month, day and fraction of the day since midnight
// Returns the fraction of the day. Day 2299160 (1582 October 4) is the last
// Julian-calendar day, day 2299161 (1582 October 15) the first Gregorian one.
double jd_to_calendar(double jd, CalendarDate* out) {
    double whole;
    const double f = std::modf(jd + 0.5, &whole);
    const int32_t n = truncate_to_int32(whole + 0.1);
    if (n < kFirstGregorianDay) {
        day_number_to_julian_date(n, &out->year, &out->month, &out->day);
    } else {
        day_number_to_gregorian_date(n, &out->year, &out->month, &out->day);
    }
    out->day_fraction = f;
    return f;
}

// Julian-calendar date of day number n (the Julian Day of the day's noon).
// Exact from −10000 March 1 to 22767 December 31; the year is counted from
// −10000 in 16 bits.
void day_number_to_julian_date(int32_t n, int16_t* year, int16_t* month, int16_t* day) {
    const int32_t a = wrap32(int64_t{n} + 1931383);
    int16_t c = static_cast<int16_t>(wrap32(4 * int64_t{a} - 1) / 1461);
    const int32_t e = wrap32(4 * int64_t{a} + 3 - 1461 * int64_t{c}) / 4;
    int16_t m = static_cast<int16_t>(wrap32(5 * int64_t{e} - 3) / 153);
    *day = static_cast<int16_t>(wrap32(5 * int64_t{e} + 2 - 153 * int64_t{m}) / 5);
    m = static_cast<int16_t>(m + 3);
    if (m > 12) {
        m = static_cast<int16_t>(m - 12);
        c = static_cast<int16_t>(c + 1);
    }
    *month = m;
    *year = static_cast<int16_t>(c - 10000);
}

// Gregorian-calendar date of day number n, over the same span of years.
void day_number_to_gregorian_date(int32_t n, int16_t* year, int16_t* month, int16_t* day) {
    const int32_t a = wrap32(int64_t{n} + 1931306);
    const int16_t c = static_cast<int16_t>(wrap32(4 * int64_t{a} - 1) / 146097);
    const int32_t b = wrap32(4 * int64_t{a} - 1 - 146097 * int64_t{c}) >> 2;
    int16_t y = static_cast<int16_t>(wrap32(4 * int64_t{b} + 3) / 1461);
    const int32_t d = wrap32(4 * int64_t{b} + 7 - 1461 * int64_t{y}) / 4;
    y = static_cast<int16_t>(y + 100 * c);
    int16_t m = static_cast<int16_t>(wrap32(5 * int64_t{d} - 3) / 153);
    *day = static_cast<int16_t>(wrap32(5 * int64_t{d} + 2 - 153 * int64_t{m}) / 5);
    m = static_cast<int16_t>(m + 3);
    if (m > 12) {
        m = static_cast<int16_t>(m - 12);
        y = static_cast<int16_t>(y + 1);
    }
    *month = m;
    *year = static_cast<int16_t>(y - 10000);
}

// Hours as clock time, every part truncated, nothing rounded.
//   hours  time of day in hours, [0, 24) in use; any double is safe
//   out    hour, minute, second, millisecond
void hours_to_clock(double hours, ClockTime* out) {
    double whole;
    double x = std::modf(hours, &whole);
    out->hour = truncate_to_int16(whole);
    x = std::modf(x * 60.0, &whole);
    out->minute = truncate_to_int16(whole);
    x = std::modf(x * 60.0, &whole);
    out->second = truncate_to_int16(whole);
    std::modf(x * 1000.0, &whole);
    out->millisecond = truncate_to_int16(whole);
}

bool calendar_date_exact(double jd) {
    const double half_day = jd + 0.5;
    return std::isfinite(half_day) && half_day >= 0.0 && half_day < kFirstInexactHalfDay;
}

double jd_to_wide_calendar(double jd, WideCalendarDate* out) {
    // Days beyond ±2^60 (some 3·10^15 years) saturate; the calendar
    // arithmetic below then stays far inside 64 bits.
    constexpr double kDayLimit = 1152921504606846976.0;
    double x = jd + 0.5;
    if (std::isnan(x)) x = 0.0;
    double whole = std::floor(x);
    double f = x - whole;
    if (f >= 1.0) {  // a tiny negative fraction rounds up to the next midnight
        f = 0.0;
        whole += 1.0;
    }
    if (whole > kDayLimit) whole = kDayLimit;
    if (whole < -kDayLimit) whole = -kDayLimit;
    if (!std::isfinite(f)) f = 0.0;
    const int64_t n = static_cast<int64_t>(whole);

    int64_t year;
    if (n < kFirstGregorianDay) {
        // Days from 0000 March 1 of the Julian calendar, in cycles of four years.
        const int64_t z = n - 1721118;
        const int64_t cycle = floor_div(z, 1461);
        const int64_t day_of_cycle = z - cycle * 1461;                       // [0, 1460]
        const int64_t year_of_cycle = (day_of_cycle - day_of_cycle / 1460) / 365;  // [0, 3]
        year = cycle * 4 + year_of_cycle;
        month_and_day_from_march(day_of_cycle - 365 * year_of_cycle, &out->month, &out->day);
    } else {
        // Days from 0000 March 1 of the Gregorian calendar, in cycles of 400 years.
        const int64_t z = n - 1721120;
        const int64_t cycle = floor_div(z, 146097);
        const int64_t day_of_cycle = z - cycle * 146097;  // [0, 146096]
        const int64_t year_of_cycle =
            (day_of_cycle - day_of_cycle / 1460 + day_of_cycle / 36524 - day_of_cycle / 146096) / 365;
        year = cycle * 400 + year_of_cycle;
        month_and_day_from_march(day_of_cycle - (365 * year_of_cycle + year_of_cycle / 4 - year_of_cycle / 100),
                                 &out->month, &out->day);
    }
    if (out->month <= 2) year += 1;  // January and February close the March-based year
    out->year = year;
    out->day_fraction = f;
    return f;
}

double jd_to_shown_date(double jd, WideCalendarDate* out) {
    if (!calendar_date_exact(jd)) return jd_to_wide_calendar(jd, out);
    CalendarDate date;
    const double fraction = jd_to_calendar(jd, &date);
    *out = WideCalendarDate{date.year, date.month, date.day, fraction};
    return fraction;
}
