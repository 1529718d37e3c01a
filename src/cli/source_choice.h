// Which positions a request's answers come from, the source: the lunation
// prediction alone (no option), the demonstration's own theory (--facts) or
// the modern ephemeris (--precise), whose span of years is checked.
#pragma once

#include <cstdint>

#include "cli/request.h"
#include "ephemeris/sky_positions.h"
#include "finder/delta_t_line.h"
#include "finder/report.h"

struct SourceChoice {
    const EphemerisSource* source = nullptr;    // null: the lunation prediction alone
    bool precise = false;                       // the source is the modern ephemeris
    const EphemerisSource* geometry = nullptr;  // the geometry's without a source; null: the demonstration's
                                                // own theory as it is (set with a chosen Delta T)
    ReportDeltaT delta_t = kOwnDeltaT;          // the prediction's Delta T and its name in the facts
};

// The source of a request into *choice; false, with the refusal in
// *refusal, when the precise mode is asked of a build without it or its
// data files cannot all be read (source_fault). The notice that the precise
// mode runs without its files goes to *notice.
bool choose_source(const Request& request, SourceChoice* choice, Report* notice, Report* refusal);

// The refusal (status 2) naming a data file of the modern ephemeris that
// could not be read, at the choice or for anything computed since; an empty
// report when the precise mode is off or every file read well.
Report source_fault(const SourceChoice& choice);

// The source the eclipse geometry (a place, the path) runs on: the chosen
// one, or the demonstration's own theory without one (with the chosen
// Delta T, when there is one: choice.geometry).
const EphemerisSource& source_for_geometry(const SourceChoice& choice);

// What a refusal of the span says lies outside it: the years of --list,
// the year of --date, or the eclipse itself.
enum class SpanAsked { years, date, eclipse };

// The refusal of years from first_year to last_year that the modern
// ephemeris does not cover, with its span (the whole years of
// precise_span()); an empty report when the precise mode is off or the
// years lie inside it.
Report outside_source_span(const SourceChoice& choice, int32_t first_year, int32_t last_year, SpanAsked asked);

// The same refusal for a lunation whose eclipse lies outside those years:
// its greatest eclipse (UT) before January 1 of the first or from January 1
// after the last, as a list of the years would leave it out; its predicted
// instant beyond the ephemeris's instants; or so near their ends that the
// elements cannot be fitted around it.
Report outside_source_instant(const SourceChoice& choice, int32_t lunation);
