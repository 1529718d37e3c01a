// The modern ephemeris behind the sky_positions.h seam: Swiss Ephemeris
// with its data files (JPL DE431 compressed), or, where the files are
// missing, the library's built-in analytical ephemeris.
#pragma once

#include <cstdint>

#include "ephemeris/sky_positions.h"

// Apparent geocentric places of date, the library's Delta T and the apparent
// sidereal time. An instant outside precise_span() gives NaN positions.
const EphemerisSource& precise_ephemeris();

// True when the data files are found; false when the analytical ephemeris
// stands in (the caller says so in one line).
bool precise_uses_files();

// The instants the positions cover: Julian Days (TT) and the whole years
// (astronomical numbering) within them, about −5400 … +5399 with the
// standard files, −3000 … +3002 with the analytical ephemeris (whose
// instants run from −3001 February 28 to 3003 April 29).
struct PreciseSpan {
    double first_jd, last_jd;
    int32_t first_year, last_year;
};
PreciseSpan precise_span();
bool precise_covers(double jd_tt);

// Where the data files are looked for; null for the directory of the
// installed data package. Forgets what was learnt about the files.
void precise_use_directory(const char* directory);

// A data file that the library found but could not read (emptied, cut
// short, damaged), in the directory the library's search took it from (the
// environment's SE_EPHE_PATH first, where it is set). Every file of the span
// (a probe in each) is tried at the first call, and any position asked for
// within the span that failed since counts too; the positions' NaN is then
// no answer to print or draw.
struct PreciseFault {
    bool found;        // some data file could not be read
    const char* file;  // its path; empty when the library's account named none
};
PreciseFault precise_fault();
