#include "finder/implied_delta_t_report.h"

#include <vector>

#include "eclipse/implied_delta_t.h"
#include "eclipse/kind_profile.h"
#include "finder/csv_columns.h"
#include "finder/report_words.h"
#include "text/translation.h"
#include "text/user_word.h"

namespace {

constexpr const char* kHereHeading =
    N_("Delta T for which the eclipse is seen here (over a whole turn of the Earth, from ");
constexpr const char* kHeadingTail = N_(" s):\n");
constexpr const char* kCentral = N_("  central:      ");
constexpr const char* kAny = N_("  at all:       ");
constexpr const char* kWindow = N_("Delta T window (a turn of the Earth):  from ");
constexpr const char* kHere = N_("Here, ");
constexpr const char* kRecordsHeading = N_("The records and the Delta T for which they would be so:\n");
constexpr const char* kAllRecords = N_("All the records together:              ");
constexpr const char* kFrom = N_("from ");
constexpr const char* kTo = N_(" to ");
constexpr const char* kSeconds = N_(" s");
constexpr const char* kNever = N_("for none");
constexpr const char* kAlways = N_("for any");
// The same of all the records together, as sentences of their own.
constexpr const char* kAllNever = N_("no Delta T satisfies them all");
constexpr const char* kAllAlways = N_("every Delta T satisfies them all");
constexpr const char* kCut = N_("  (the search was cut short: beyond ");
constexpr const char* kCutTail = N_(" s not looked at)\n");

// What a record says, as the text shows it.
constexpr const char* kSeenTotal = N_("total");
constexpr const char* kSeenAnnular = N_("annular");
constexpr const char* kSeenPartial = N_("partial");
constexpr const char* kSeenNone = N_("not seen");
constexpr const char* kSeenCentral = N_("central");
constexpr const char* kSeenAny = N_("seen");

const char* seen_words(Sighting sighting) {
    switch (sighting) {
        case Sighting::total: return tr(kSeenTotal);
        case Sighting::annular: return tr(kSeenAnnular);
        case Sighting::partial: return tr(kSeenPartial);
        case Sighting::not_seen: return tr(kSeenNone);
        case Sighting::central: return tr(kSeenCentral);
        case Sighting::any: return tr(kSeenAny);
    }
    return tr(kSeenAny);
}

// A record's name as the user wrote it, UTF-8 (without control characters,
// sighting_records.h), marked for the console to show it in the user's
// character set, as long as a path may be shown.
void append_name(std::string* out, const std::string& name) { append_shown_word(out, name.c_str(), kShownPathLength); }

// The intervals as the report gives them: where the first begins at the
// window's start and the last ends at its end, the two are one interval
// across the ends (the kinds repeat one turn on), given as the last running
// a turn on to where the first ends.
DeltaTIntervals across_the_turn(const DeltaTIntervals& in, const DeltaTWindow& window) {
    DeltaTIntervals out = in;
    const int16_t n = in.count;
    if (!in.complete || n < 2 || in.at[0].from_s != window.from_s || in.at[n - 1].to_s != window.to_s) return out;
    for (int16_t k = 0; k + 1 < n; ++k) out.at[k] = in.at[k + 1];
    out.count = static_cast<int16_t>(n - 1);
    out.at[n - 2].to_s = in.at[0].to_s + (window.to_s - window.from_s);
    return out;
}

// A place's intervals, central and at all, as the report gives them.
void here_intervals(const ElementPolynomials& elements, const LocalPlace& place, const DeltaTWindow& window,
                    DeltaTIntervals* central, DeltaTIntervals* any) {
    place_delta_t(elements, place, window, central, any);
    *central = across_the_turn(*central, window);
    *any = across_the_turn(*any, window);
}

void append_interval(std::string* out, const DeltaTInterval& interval) {
    *out += tr(kFrom);
    append_fixed(out, interval.from_s, 0);
    *out += tr(kTo);
    append_fixed(out, interval.to_s, 0);
    *out += tr(kSeconds);
}

// The intervals in whole seconds, parted by "; ", and a line end; the
// words `never` for none and `always` for the whole window (English source
// texts).
void append_intervals(std::string* out, const DeltaTIntervals& intervals, const DeltaTWindow& window,
                      const char* never = kNever, const char* always = kAlways) {
    if (intervals.count == 0) {
        *out += tr(never);
    } else if (intervals.count == 1 && intervals.complete && intervals.at[0].from_s == window.from_s &&
               intervals.at[0].to_s == window.to_s) {
        *out += tr(always);
    } else {
        for (int k = 0; k < intervals.count; ++k) {
            if (k > 0) *out += "; ";
            append_interval(out, intervals.at[k]);
        }
    }
    *out += '\n';
}

void append_window(std::string* out, const DeltaTWindow& window) {
    append_fixed(out, window.from_s, 0);
    *out += tr(kTo);
    append_fixed(out, window.to_s, 0);
}

// Where a cut search ended, as a line; nothing for a complete one.
void append_cut(std::string* out, const DeltaTIntervals& intervals, const DeltaTWindow& window, bool* complete) {
    if (intervals.complete) return;
    *complete = false;
    *out += tr(kCut);
    append_fixed(out, intervals.count > 0 ? intervals.at[intervals.count - 1].to_s : window.from_s, 0);
    *out += tr(kCutTail);
}

// One row of the table for programs: an interval of a place, or its want of one.
struct IntervalRow {
    int32_t lunation;
    const std::string* place;  // UTF-8
    bool has_place;            // lat and lon apply
    LocalPlace where;
    const char* seen_as;
    const DeltaTInterval* interval;  // null: none
};

// The place's name, in double quotes where it holds a comma or a quote.
void place_field(std::string* out, const IntervalRow& r) {
    if (r.place->find_first_of(",\"") == std::string::npos) {
        *out += *r.place;
        return;
    }
    *out += '"';
    for (char c : *r.place) {
        if (c == '"') *out += '"';
        *out += c;
    }
    *out += '"';
}

// An end of the interval, seconds to a tenth; empty where there is none.
template <double DeltaTInterval::*end>
void end_field(std::string* out, const IntervalRow& r) {
    if (r.interval != nullptr) append_fixed(out, r.interval->*end, 1);
}

constexpr CsvColumn<IntervalRow> kCsvColumns[] = {
    {"lunation", [](std::string* out, const IntervalRow& r) { append_int(out, r.lunation); }},
    {"place", place_field},
    {"lat", [](std::string* out, const IntervalRow& r) { if (r.has_place) append_fixed(out, r.where.latitude, 4); }},
    {"lon", [](std::string* out, const IntervalRow& r) { if (r.has_place) append_fixed(out, r.where.longitude, 4); }},
    {"seen_as", [](std::string* out, const IntervalRow& r) { *out += r.seen_as; }},
    {"delta_t_from_s", end_field<&DeltaTInterval::from_s>},
    {"delta_t_to_s", end_field<&DeltaTInterval::to_s>},
};

// The rows of one place's intervals, one with empty ends for none.
void append_rows(std::string* out, IntervalRow row, const DeltaTIntervals& intervals) {
    if (intervals.count == 0) append_csv_row(out, kCsvColumns, row);
    for (int k = 0; k < intervals.count; ++k) {
        row.interval = &intervals.at[k];
        append_csv_row(out, kCsvColumns, row);
    }
}

}  // namespace

void append_place_intervals(std::string* out, const ElementPolynomials& elements, const LocalPlace& place,
                            bool* complete) {
    const DeltaTWindow window = whole_turn_window(elements.delta_t);
    DeltaTIntervals central, any;
    here_intervals(elements, place, window, &central, &any);
    *complete = true;
    *out += tr(kHereHeading);
    append_window(out, window);
    *out += tr(kHeadingTail);
    *out += tr(kCentral);
    append_intervals(out, central, window);
    append_cut(out, central, window, complete);
    *out += tr(kAny);
    append_intervals(out, any, window);
    append_cut(out, any, window, complete);
}

Report records_report(const ElementPolynomials& elements, int32_t lunation, const ReportDeltaT& shown,
                      const LocalPlace* here, const SightingList& records, bool csv, bool* complete) {
    const DeltaTWindow window = whole_turn_window(elements.delta_t);
    const auto count = static_cast<int16_t>(records.records.size());
    std::vector<DeltaTIntervals> each(records.records.size());
    DeltaTIntervals all;
    records_delta_t(elements, records.records.data(), count, window, each.data(), &all);
    for (DeltaTIntervals& e : each) e = across_the_turn(e, window);
    all = across_the_turn(all, window);
    DeltaTIntervals central{}, any{};
    if (here != nullptr) here_intervals(elements, *here, window, &central, &any);
    *complete = all.complete && (here == nullptr || (central.complete && any.complete));
    for (const DeltaTIntervals& e : each) *complete = *complete && e.complete;

    Report report;
    std::string* out = &report.text;
    if (csv) {
        report.utf8 = true;
        append_csv_header(out, kCsvColumns);
        const std::string here_name = "here", all_name = "all";
        if (here != nullptr) {
            append_rows(out, {lunation, &here_name, true, *here, "central", nullptr}, central);
            append_rows(out, {lunation, &here_name, true, *here, "any", nullptr}, any);
        }
        for (size_t r = 0; r < records.records.size(); ++r) {
            const SightingRecord& record = records.records[r];
            append_rows(out, {lunation, &records.names[r], true, record.place, sighting_csv_word(record.seen), nullptr},
                        each[r]);
        }
        append_rows(out, {lunation, &all_name, false, {}, "", nullptr}, all);
        return report;
    }
    bool ignored = true;
    *out += tr(kLunationLabel);
    append_int(out, lunation);
    *out += '\n';
    append_delta_t_line(out, elements.delta_t, elements.t0_tt, shown);
    *out += tr(kWindow);
    append_window(out, window);
    *out += tr(kSeconds);
    *out += '\n';
    if (here != nullptr) {
        *out += tr(kHere);
        append_place(out, here->latitude, here->longitude);
        *out += ":\n";
        *out += tr(kCentral);
        append_intervals(out, central, window);
        append_cut(out, central, window, &ignored);
        *out += tr(kAny);
        append_intervals(out, any, window);
        append_cut(out, any, window, &ignored);
    }
    *out += tr(kRecordsHeading);
    for (size_t r = 0; r < records.records.size(); ++r) {
        const SightingRecord& record = records.records[r];
        *out += "  ";
        append_name(out, records.names[r]);
        *out += ", ";
        append_place(out, record.place.latitude, record.place.longitude);
        *out += ", ";
        *out += seen_words(record.seen);
        *out += ": ";
        append_intervals(out, each[r], window);
        append_cut(out, each[r], window, &ignored);
    }
    *out += tr(kAllRecords);
    append_intervals(out, all, window, kAllNever, kAllAlways);
    append_cut(out, all, window, &ignored);
    return report;
}
