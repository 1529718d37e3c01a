#include "cli/source_choice.h"

#include "eclipse/eclipse_circumstances.h"
#include "ephemeris/eclipse_prediction.h"
#include "finder/span_eclipses.h"
#include "text/translation.h"
#include "text/user_word.h"
#ifdef KORVENTA_HAS_PRECISE
#include "precise/precise_ephemeris.h"
#endif

namespace {

constexpr const char* kNoPrecise =
    N_("korventa: this build has no precise mode (it was built without the Swiss Ephemeris library)\n");
constexpr const char* kNoFiles =
    N_("korventa: no ephemeris files, so the precise mode computes from the built-in analytical theory\n");
constexpr const char* kUnreadableFile =
    N_("korventa: an ephemeris file cannot be read (damaged, cut short or not to be opened): ");
constexpr const char* kUnreadableFiles = N_("korventa: the ephemeris files cannot be read\n");
constexpr const char* kOutsideSpan[] = {
    N_("korventa: the precise mode covers the years from %s to %s, and the years asked for reach beyond them\n"),
    N_("korventa: the precise mode covers the years from %s to %s, and the date lies outside them\n"),
    N_("korventa: the precise mode covers the years from %s to %s, and the eclipse lies outside them\n"),
};

// A line for standard error with the given status.
Report error_line(const std::string& text, int status) {
    Report report;
    report.text = text;
    report.to_error = true;
    report.status = status;
    return report;
}

}  // namespace

bool choose_source(const Request& request, SourceChoice* choice, Report* notice, Report* refusal) {
    *choice = SourceChoice{};
    if (request.precise) {
#ifdef KORVENTA_HAS_PRECISE
        choice->source = &precise_ephemeris();
        choice->precise = true;
        *refusal = source_fault(*choice);
        if (!refusal->text.empty()) return false;
        if (!precise_uses_files()) *notice = error_line(tr(kNoFiles), gfx::kNormalStatus);
#else
        (void)notice;
        *refusal = error_line(tr(kNoPrecise), gfx::kBadSettingStatus);
        refusal->usage = true;  // an option this build does not have
        return false;
#endif
    } else if (request.facts) {
        choice->source = &original_ephemeris();
    }
    (void)refusal;
    return true;
}

const EphemerisSource& source_for_geometry(const SourceChoice& choice) {
    if (choice.source != nullptr) return *choice.source;
    return choice.geometry != nullptr ? *choice.geometry : original_ephemeris();
}

Report source_fault(const SourceChoice& choice) {
#ifdef KORVENTA_HAS_PRECISE
    if (!choice.precise) return {};
    const PreciseFault fault = precise_fault();
    if (!fault.found) return {};
    if (fault.file[0] == '\0') return error_line(tr(kUnreadableFiles), gfx::kBadSettingStatus);
    Report report = error_line(tr(kUnreadableFile), gfx::kBadSettingStatus);
    append_shown_word(&report.text, fault.file, kShownPathLength);
    report.text += "\n";
    return report;
#else
    (void)choice;
    return {};
#endif
}

#ifdef KORVENTA_HAS_PRECISE
namespace {

// The refusal naming the span of the modern ephemeris.
Report span_refusal(SpanAsked asked) {
    const PreciseSpan span = precise_span();
    std::string first, last;
    append_int(&first, span.first_year);
    append_int(&last, span.last_year);
    Report report = error_line(tr_format(kOutsideSpan[static_cast<int>(asked)], {first, last}), gfx::kBadSettingStatus);
    // The years of --list and --date are option values; an eclipse is not.
    report.usage = asked != SpanAsked::eclipse;
    return report;
}

// Whether an instant (UT) falls within the span's whole years.
bool within_span_years(double jd_ut) {
    const PreciseSpan span = precise_span();
    const YearSpan years = year_span(span.first_year, span.last_year);
    return jd_ut >= years.start && jd_ut < years.end;
}

}  // namespace
#endif

Report outside_source_span(const SourceChoice& choice, int32_t first_year, int32_t last_year, SpanAsked asked) {
#ifdef KORVENTA_HAS_PRECISE
    if (!choice.precise) return {};
    const PreciseSpan span = precise_span();
    if (first_year >= span.first_year && last_year <= span.last_year) return {};
    return span_refusal(asked);
#else
    (void)choice, (void)first_year, (void)last_year, (void)asked;
    return {};
#endif
}

// The prediction's instant (the mean new moon where no eclipse is possible)
// stands for the eclipse's where the positions are wanted at all; an
// eclipse the prediction finds possible also needs the positions of the fit
// around it, and its greatest eclipse within the years the span states, so
// that what is served by lunation is what the lists of those years hold.
Report outside_source_instant(const SourceChoice& choice, int32_t lunation) {
#ifdef KORVENTA_HAS_PRECISE
    if (!choice.precise) return {};
    EclipseInfo info;
    predict_eclipse(lunation, 0, &info);
    if (!precise_covers(info.greatest_jd)) return span_refusal(SpanAsked::eclipse);
    if (info.possible == 0) return {};
    EclipseCircumstances facts;
    lunation_circumstances(*choice.source, lunation, &facts, nullptr);
    return facts.has_greatest && within_span_years(facts.greatest_ut) ? Report{} : span_refusal(SpanAsked::eclipse);
#else
    (void)choice, (void)lunation;
    return {};
#endif
}
