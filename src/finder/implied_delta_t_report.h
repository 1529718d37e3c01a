// What a record of an eclipse implies for Delta T, as the program reports
// it: for the place of --at, the intervals of Delta T for which it sees the
// eclipse central (total or annular) and at all; for the records of a list
// (--records), the intervals each allows and those all of them allow. Every
// interval lies within one whole turn of the Earth about the elements' Delta
// T (whole_turn_window): any Delta T outside repeats one inside.
#pragma once

#include <cstdint>
#include <string>

#include "eclipse/element_polynomials.h"
#include "eclipse/local_circumstances.h"
#include "finder/delta_t_line.h"
#include "finder/report.h"
#include "finder/sighting_records.h"

// The lines --at --info adds for an eclipse whose umbra reaches the Earth:
// the window and the place's intervals, central and at all, in whole
// seconds (code page 866). *complete is false when a search was cut short
// (the lines then say where).
void append_place_intervals(std::string* out, const ElementPolynomials& elements, const LocalPlace& place,
                            bool* complete);

// --records: the lunation, its Delta T (as `shown` names it, with σ), the
// window, the intervals of `here` when not null, of each record and of all
// records together, in code page 866 with each record's name as the user's
// word for the console (text/user_word.h). With `csv` a UTF-8 table, one row an interval (one
// with empty ends where there is none) with the columns lunation, place
// (`here`, the record's name, `all`), lat, lon (empty for `all`), seen_as
// (`central` and `any` for here, the record's sighting: total, annular,
// partial, not_seen, central, any; empty for `all`), delta_t_from_s and
// delta_t_to_s (seconds, a decimal). *complete as above.
Report records_report(const ElementPolynomials& elements, int32_t lunation, const ReportDeltaT& shown,
                      const LocalPlace* here, const SightingList& records, bool csv, bool* complete);
