// Julian Day to calendar date (Julian calendar up to 1582 October 4, Gregorian
// from 1582 October 15) and hours to clock time, by integer arithmetic on the
// day number.
#pragma once

#include <cstdint>

struct CalendarDate {
    int16_t year;         // astronomical numbering: 0 is 1 BC
    int16_t month;        // 1 … 12
    int16_t day;          // 1 … 31
    double day_fraction;  // since midnight, [0, 1)
};

struct ClockTime {
    int16_t hour;
    int16_t minute;
    int16_t second;
    int16_t millisecond;
};

// Fills *out and returns its day_fraction.
double jd_to_calendar(double jd, CalendarDate* out);
void day_number_to_julian_date(int32_t n, int16_t* year, int16_t* month, int16_t* day);
void day_number_to_gregorian_date(int32_t n, int16_t* year, int16_t* month, int16_t* day);
void hours_to_clock(double hours, ClockTime* out);
