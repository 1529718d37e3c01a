// Stand-ins until the real routines land; each is removed as it is implemented.
#include "timecal/calendar.h"
#include "timecal/delta_t.h"
#include "timecal/sidereal_time.h"

double jd_to_calendar(double, CalendarDate* out) { *out = CalendarDate{}; return 0.0; }
void day_number_to_julian_date(int32_t, int16_t* y, int16_t* m, int16_t* d) { *y = *m = *d = 0; }
void day_number_to_gregorian_date(int32_t, int16_t* y, int16_t* m, int16_t* d) { *y = *m = *d = 0; }
void hours_to_clock(double, ClockTime* out) { *out = ClockTime{}; }
double delta_t(double) { return 0.0; }
double sidereal_time(double) { return 0.0; }
