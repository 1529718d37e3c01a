#include "cli/run_steps.h"

#include <cstdint>
#include <initializer_list>
#include <string>

#include "driver/lunation_argument.h"
#include "eclipse/eclipse_circumstances.h"
#include "ephemeris/eclipse_prediction.h"
#include "finder/date_search.h"
#include "finder/eclipse_facts.h"
#include "finder/band_geojson.h"
#include "finder/path_geojson.h"
#include "timecal/calendar.h"
#include "timecal/delta_t_uncertainty.h"

namespace {

// The path's samples a minute apart: smooth on any globe and on any map.
constexpr double kPathStepSeconds = 60.0;

// How far the frames reach from the prediction's greatest eclipse, days:
// 0.135 each way, with room for a source's greatest eclipse some minutes
// from the prediction's.
constexpr double kFramesReach = 0.2;

// False, with the refusal as the run's report, when there is one.
bool accepted(const Report& refusal, RunPlan* plan) {
    if (refusal.text.empty()) return true;
    plan->report = refusal;
    return false;
}

// The lunation of --date's eclipse: the date's year within the source's
// span (the precise mode reads the date for any year), and the search.
bool date_lunation(const Request& request, const SourceChoice& choice, RunPlan* plan, int32_t* lunation) {
    const OptionValue<int32_t>& day = choice.precise ? request.precise_date : request.date;
    if (!accepted(day.refusal, plan)) return false;
    WideCalendarDate date;
    jd_to_wide_calendar(day.value, &date);
    const int32_t year = static_cast<int32_t>(date.year);  // of five digits at most
    if (!accepted(outside_source_span(choice, year, year, SpanAsked::date), plan)) return false;
    const DateSearch search = lunation_for_date(day.value, choice.source);
    if (!search.found) {
        plan->report = search.message;
        return false;
    }
    *lunation = search.lunation;
    return true;
}

}  // namespace

bool list_years(const Request& request, const SourceChoice& choice, RunPlan* plan, ListYears* years) {
    const OptionValue<ListYears>& list = choice.precise ? request.precise_list : request.list;
    if (!accepted(list.refusal, plan)) return false;
    *years = list.value;
    return accepted(outside_source_span(choice, years->from, years->to, SpanAsked::years), plan);
}

bool request_lunation(const Request& request, const SourceChoice& choice, RunPlan* plan, int32_t* lunation) {
    // An empty argument is one given, read as a C program reads a number
    // without digits: 0, which "0" says to the animation as well.
    if (request.lunation_text != nullptr) {
        plan->lunation = request.lunation_text[0] != '\0' ? request.lunation_text : "0";
    }
    // --date stands for the lunation number it finds.
    if (request.date.given) {
        int32_t found = 0;
        if (!date_lunation(request, choice, plan, &found)) return false;
        plan->lunation = std::to_string(found);
    }
    *lunation = plan->lunation.empty() ? kDefaultLunation : parse_lunation(plan->lunation.c_str());
    if (!accepted(outside_source_instant(choice, *lunation), plan)) return false;
    if (request.path_file == nullptr) return true;
    EclipseInfo info;
    predict_eclipse(*lunation, 0, &info);
    if (info.possible == 0) {
        plan->report = eclipse_facts(*lunation);  // the refusal
        return false;
    }
    plan->path = path_of(source_for_geometry(choice), *lunation);
    plan->path_file = request.path_file;
    plan->geojson = path_geojson(*plan->path, band_features(*plan->path, *band_of(*plan->path)));
    return true;
}

void read_frames_positions(const EphemerisSource& source, int32_t lunation) {
    EclipseInfo info;
    predict_eclipse(lunation, 0, &info);
    if (info.possible == 0) return;
    SkyPositions places;
    for (double offset : {-kFramesReach, 0.0, kFramesReach}) source.positions(info.greatest_jd + offset, &places);
}

std::shared_ptr<EclipsePath> path_of(const EphemerisSource& source, int32_t lunation) {
    EclipseCircumstances facts;
    ElementPolynomials elements;
    lunation_circumstances(source, lunation, &facts, &elements);
    auto path = std::make_shared<EclipsePath>();
    eclipse_path(elements, facts, kPathStepSeconds, path.get());
    return path;
}

std::shared_ptr<DeltaTBand> band_of(const EclipsePath& path) {
    // σ changes by the year: any instant of the eclipse will do.
    double sigma = 0.0;
    for (const PathLineId id : {PathLineId::umbra_south, PathLineId::umbra_north}) {
        const PathLine& limit = path.lines[static_cast<int>(id)];
        if (limit.count > 0) sigma = delta_t_sigma_seconds(limit.points[0].tt);
    }
    auto band = std::make_shared<DeltaTBand>();
    delta_t_band(path, sigma, band.get());
    return band;
}
