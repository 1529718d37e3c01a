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
