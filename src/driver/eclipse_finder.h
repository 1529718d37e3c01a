// Finding eclipses for users who know dates rather than lunation numbers:
// the lunation nearest a date, the facts of one eclipse, and lists of them.
// Every text is Russian, in code page 866, through the console.
#pragma once

#include <cstdint>

// Kind of a solar eclipse from gamma and the umbral radius u of a new moon.
enum class EclipseKind {
    none,                 // the shadow misses the Earth
    partial,              // non-central partial
    non_central,          // non-central total or annular
    total,
    annular,
    annular_total,        // hybrid
};

EclipseKind classify_eclipse(double gamma, double umbral_radius);

// Years that --date and --list accept: the calendar of the date line covers
// them with a margin of more than a year on either side, so every eclipse
// they name can be shown as a date.
constexpr int32_t kFirstFinderYear = -4700;
constexpr int32_t kLastFinderYear = 22700;

// Day number (the Julian Day of the civil day's noon) of a calendar date, in
// the Julian calendar up to 1582 October 4 and the Gregorian from 1582
// October 15, year in astronomical numbering. False, leaving *n alone, for a
// date that does not exist (month or day out of range, 1582 October 5 to 14)
// or a year outside kFirstFinderYear … kLastFinderYear.
bool date_to_day_number(int32_t year, int32_t month, int32_t day, int32_t* n);

// --date YYYY-MM-DD: the lunation whose new moon is nearest that date.
// Returns true with *lunation set when that new moon can bring an eclipse;
// otherwise prints why (with the nearest lunations that have one) and stores
// the exit status in *status.
bool lunation_for_date(const char* text, int32_t* lunation, int* status);

// --info: the prediction for one lunation; returns the exit status.
int print_eclipse_info(int32_t lunation);

// --list FROM TO [--csv]: every possible eclipse between those years;
// returns the exit status.
int print_eclipse_list(const char* from_year, const char* to_year, bool csv);
