// The facts of lunar eclipses that the catalogs give, from the eclipse
// geometry on a source of positions (the demonstration's own theory, or the
// modern ephemeris with --precise): one eclipse (--lunar --info) and the
// eclipses of a span of years (--lunar --list), as the program's texts or
// as a table for programs.
#pragma once

#include <cstdint>

#include "ephemeris/sky_positions.h"
#include "finder/delta_t_line.h"
#include "finder/report.h"

// --lunar --info: the eclipse at the full moon after new moon `lunation`:
// greatest eclipse (TT and UT), Delta T (the source's) with its σ and, from
// `shown`, the name of the Delta T chosen, the kind, gamma, both magnitudes,
// the contacts P1 U1 U2 U3 U4 P4 (UT), the durations of the phases, the
// Saros series and member and the Moon's zenith; with `csv` the table's
// header and its one row. For a full moon without an eclipse the refusal
// and status −1.
Report lunar_facts(const EphemerisSource& source, int32_t lunation, bool csv,
                   const ReportDeltaT& shown = kOwnDeltaT);

// --lunar --list: every lunar eclipse whose greatest eclipse (UT) falls in
// the years from … to (from ≤ to), one line each with its instant, kind,
// gamma, both magnitudes and Saros series; with `csv` the table (UTF-8, the
// columns of lunar_csv_header).
Report lunar_list(const EphemerisSource& source, int32_t from, int32_t to, bool csv);

// The refusal for a full moon without an eclipse: its text (code page 866)
// and status −1.
Report no_lunar_eclipse();
