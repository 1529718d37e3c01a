#include "cli/lunar_mode.h"

#include <memory>
#include <string>

#include "cli/run_steps.h"
#include "driver/lunation_argument.h"
#include "ephemeris/eclipse_prediction.h"
#include "finder/date_search.h"
#include "finder/lunar_date_search.h"
#include "finder/lunar_local_tables.h"
#include "finder/lunar_tables.h"
#include "text/translation.h"
#include "timecal/calendar.h"

namespace {

constexpr int16_t kFullMoon = 2;

// Without a lunation or a date: the partial eclipse of the Moon of 1185
// April 16, two weeks before the demonstration's eclipse of the Sun; the
// full moon after that eclipse, two weeks later, brings none.
constexpr int32_t kDefaultLunarLunation = kDefaultLunation - 1;

constexpr const char* kOutsideYears = N_(
    "korventa: eclipses of the Moon are looked for in the years from %s to %s, "
    "and this full moon lies outside them\n");

// The year of an instant, within 32 bits.
int32_t year_of(double jd) {
    WideCalendarDate date;
    jd_to_wide_calendar(jd, &date);
    return date.year < INT32_MIN ? INT32_MIN : date.year > INT32_MAX ? INT32_MAX : static_cast<int32_t>(date.year);
}

// False, with the refusal as the run's report, when there is one.
bool without_refusal(const Report& refusal, RunPlan* plan) {
    if (refusal.text.empty()) return true;
    plan->report = refusal;
    return false;
}

// The refusal of a full moon outside the finder's years, whose calendar and
// Delta T the lunar tables are written for; an empty report inside them.
Report outside_finder_years(int32_t year) {
    if (year >= kFirstFinderYear && year <= kLastFinderYear) return {};
    Report report;
    report.to_error = true;
    report.status = gfx::kBadSettingStatus;
    std::string first, last;
    append_int(&first, kFirstFinderYear);
    append_int(&last, kLastFinderYear);
    report.text = tr_format(kOutsideYears, {first, last});
    return report;
}

// The lunation of the request's full moon: the lunar eclipse nearest its
// --date, its lunation argument, or the default; within the finder's years
// and the source's span.
bool lunar_lunation(const Request& request, const SourceChoice& choice, RunPlan* plan, int32_t* lunation) {
    if (request.date.given) {
        if (!without_refusal(request.date.refusal, plan)) return false;
        const int32_t year = year_of(request.date.value);  // within the finder's years
        if (!without_refusal(outside_source_span(choice, year, year, SpanAsked::date), plan)) return false;
        const DateSearch search = lunar_lunation_for_date(request.date.value, source_for_geometry(choice));
        if (!search.found) {
            plan->report = search.message;
            return false;
        }
        *lunation = search.lunation;
    } else {
        *lunation = request.lunation_text != nullptr ? parse_lunation(request.lunation_text) : kDefaultLunarLunation;
    }
    plan->lunation = std::to_string(*lunation);
    const int32_t year = year_of(mean_phase_jd(*lunation, kFullMoon));
    return without_refusal(outside_finder_years(year), plan) &&
           without_refusal(outside_source_span(choice, year, year, SpanAsked::eclipse), plan);
}

}  // namespace

void run_lunar(const Request& request, const SourceChoice& choice, RunPlan* plan) {
    const EphemerisSource& source = source_for_geometry(choice);
    if (request.list.given) {
        ListYears years;
        if (!list_years(request, choice, plan, &years)) return;
        plan->report = request.has_place ? lunar_local_list(source, years.from, years.to, request.place, request.csv)
                                         : lunar_list(source, years.from, years.to, request.csv);
        return;
    }
    int32_t lunation = 0;
    if (!lunar_lunation(request, choice, plan, &lunation)) return;
    if (request.info) {
        plan->report = request.has_place ? lunar_local_facts(source, lunation, request.place, request.csv)
                                         : lunar_facts(source, lunation, request.csv, choice.delta_t);
        return;
    }
    auto show = std::make_shared<LunarShow>();
    lunation_lunar_circumstances(source, lunation, &show->facts, &show->elements);
    if (show->facts.kind == LunarKind::none) {
        plan->report = no_lunar_eclipse();
        return;
    }
    plan->animate = true;
    plan->lunar = show;
    plan->overlays.has_place = request.has_place;
    plan->overlays.place = {request.place.latitude, request.place.longitude};
}
