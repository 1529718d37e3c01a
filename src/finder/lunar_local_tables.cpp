#include "finder/lunar_local_tables.h"

#include "eclipse/lunar_local.h"
#include "eclipse/lunar_search.h"
#include "finder/csv_columns.h"
#include "finder/lunar_tables.h"
#include "finder/lunar_words.h"
#include "finder/table_fields.h"
#include "finder/report_words.h"
#include "text/translation.h"

namespace {

constexpr const char* kPlace = N_("Place:                                 ");
constexpr const char* kHeight = N_(", height ");
constexpr const char* kMetres = N_(" m\n");
constexpr const char* kKindSeen = N_("Seen from here:                        ");
constexpr const char* kGreatest = N_("Greatest eclipse (UT):                 ");
constexpr const char* kMoonrise = N_("Moonrise (UT):                         ");
constexpr const char* kMoonset = N_("Moonset (UT):                          ");
constexpr const char* kMoonAt = N_("   Moon: altitude ");
constexpr const char* kAzimuth = N_(", azimuth ");
constexpr const char* kMoonAzimuth = N_("   Moon: azimuth ");
constexpr const char* kBelowHorizon = N_(" (below the horizon)");
constexpr const char* kSeenWhole = N_("The whole eclipse is seen, from P1 to P4.\n");
constexpr const char* kSeenPart = N_("Part of the eclipse seen (UT):         from ");
constexpr const char* kSeenUntil = N_(" to ");
constexpr const char* kVisibleGreatest = N_("Greatest phase seen (UT):              ");
constexpr const char* kPenumbralWord = N_(", penumbral ");
constexpr const char* kUmbralWord = N_(", umbral ");
constexpr const char* kMoonDown =
    N_("The eclipse is not seen from here: the Moon is below the horizon all the while.\n");
constexpr const char* kListHeader = N_("Lunation Greatest phase seen (UT)      Seen from here Penumbra     Umbra\n");

// The eclipse of a lunation seen from the place; false for a full moon
// without an eclipse.
bool seen_from(const EphemerisSource& source, int32_t lunation, const LocalPlace& place,
               LunarLocalCircumstances* out) {
    LunarCircumstances facts;
    LunarElements elements;
    lunation_lunar_circumstances(source, lunation, &facts, &elements);
    if (facts.kind == LunarKind::none) return false;
    lunar_local_circumstances(elements, facts, place, out);
    return true;
}

void append_moon_place(std::string* out, const LunarLocalEvent& e) {
    *out += tr(kMoonAt);
    append_fixed(out, e.moon_altitude, 1);
    *out += kDegreeSign;
    *out += tr(kAzimuth);
    append_fixed(out, e.moon_azimuth, 1);
    *out += kDegreeSign;
    if (!e.above_horizon) *out += tr(kBelowHorizon);
}

void append_event(std::string* out, const char* label, const LunarLocalEvent& e) {
    if (!e.applies) return;
    *out += tr(label);
    append_instant(out, e.ut, false);
    append_moon_place(out, e);
    *out += '\n';
}

// Moonrise or moonset: the instant and where on the horizon.
void append_horizon_event(std::string* out, const char* label, const LunarLocalEvent& e) {
    if (!e.applies) return;
    *out += tr(label);
    append_instant(out, e.ut, false);
    *out += tr(kMoonAzimuth);
    append_fixed(out, e.moon_azimuth, 1);
    *out += kDegreeSign;
    *out += '\n';
}

// A row of the table: the lunation and what the place sees of its eclipse.
struct Row {
    int32_t lunation;
    const LunarLocalCircumstances& c;
};

// The fields of one event: its instant (UT), the Moon's altitude and
// azimuth then; empty when the event does not happen.
template <LunarLocalEvent LunarLocalCircumstances::*event>
void instant_field(std::string* out, const Row& r) {
    if ((r.c.*event).applies) append_iso_instant(out, (r.c.*event).ut, TimeScale::ut);
}

template <LunarLocalEvent LunarLocalCircumstances::*event, double LunarLocalEvent::*angle>
void angle_field(std::string* out, const Row& r) {
    if ((r.c.*event).applies) append_fixed(out, (r.c.*event).*angle, 1);
}

// The events of the eclipse that happen with the Moon above the horizon, by
// the names of their columns, parted by blanks.
void seen_field(std::string* out, const Row& r) {
    const struct {
        const char* name;
        const LunarLocalEvent& event;
    } events[] = {{"p1", r.c.p1}, {"u1", r.c.u1}, {"u2", r.c.u2}, {"greatest", r.c.greatest},
                  {"u3", r.c.u3}, {"u4", r.c.u4}, {"p4", r.c.p4}};
    const char* blank = "";
    for (const auto& e : events) {
        if (!e.event.applies || !e.event.above_horizon) continue;
        *out += blank;
        *out += e.name;
        blank = " ";
    }
}

// The magnitudes of the greatest phase seen, empty when nothing is.
template <double LunarLocalCircumstances::*value>
void seen_magnitude_field(std::string* out, const Row& r) {
    if (r.c.greatest_visible.applies) append_fixed(out, r.c.*value, 4);
}

using C = LunarLocalCircumstances;
using E = LunarLocalEvent;

constexpr CsvColumn<Row> kCsvColumns[] = {
    {"lunation", [](std::string* out, const Row& r) { append_int(out, r.lunation); }},
    {"civil_date", [](std::string* out, const Row& r) { append_civil_date(out, r.c.greatest.ut); }},
    {"kind_here", [](std::string* out, const Row& r) {
         if (r.c.kind_seen != LunarKind::none) *out += lunar_kind_code(r.c.kind_seen);
     }},
    {"p1_ut", instant_field<&C::p1>},
    {"u1_ut", instant_field<&C::u1>},
    {"u2_ut", instant_field<&C::u2>},
    {"greatest_ut", instant_field<&C::greatest>},
    {"u3_ut", instant_field<&C::u3>},
    {"u4_ut", instant_field<&C::u4>},
    {"p4_ut", instant_field<&C::p4>},
    {"contacts_seen", seen_field},
    {"moon_alt_p1", angle_field<&C::p1, &E::moon_altitude>},
    {"moon_alt_u1", angle_field<&C::u1, &E::moon_altitude>},
    {"moon_alt_u2", angle_field<&C::u2, &E::moon_altitude>},
    {"moon_alt_greatest", angle_field<&C::greatest, &E::moon_altitude>},
    {"moon_alt_u3", angle_field<&C::u3, &E::moon_altitude>},
    {"moon_alt_u4", angle_field<&C::u4, &E::moon_altitude>},
    {"moon_alt_p4", angle_field<&C::p4, &E::moon_altitude>},
    {"moon_az_p1", angle_field<&C::p1, &E::moon_azimuth>},
    {"moon_az_u1", angle_field<&C::u1, &E::moon_azimuth>},
    {"moon_az_u2", angle_field<&C::u2, &E::moon_azimuth>},
    {"moon_az_greatest", angle_field<&C::greatest, &E::moon_azimuth>},
    {"moon_az_u3", angle_field<&C::u3, &E::moon_azimuth>},
    {"moon_az_u4", angle_field<&C::u4, &E::moon_azimuth>},
    {"moon_az_p4", angle_field<&C::p4, &E::moon_azimuth>},
    {"moonrise_ut", instant_field<&C::moonrise>},
    {"moonset_ut", instant_field<&C::moonset>},
    {"first_seen_ut", instant_field<&C::first_visible>},
    {"last_seen_ut", instant_field<&C::last_visible>},
    {"greatest_seen_ut", instant_field<&C::greatest_visible>},
    {"penumbral_magnitude_seen", seen_magnitude_field<&C::visible_penumbral_magnitude>},
    {"umbral_magnitude_seen", seen_magnitude_field<&C::visible_umbral_magnitude>},
};

void append_facts_text(std::string* out, int32_t lunation, const LocalPlace& place, const LunarLocalCircumstances& c) {
    *out += tr(kLunationLabel);
    append_int(out, lunation);
    *out += '\n';
    *out += tr(kPlace);
    append_place(out, place.latitude, place.longitude);
    *out += tr(kHeight);
    append_fixed(out, place.height_m, 0);
    *out += tr(kMetres);
    *out += tr(kKindSeen);
    *out += lunar_kind_words(c.kind_seen, false);
    *out += '\n';
    append_event(out, kLunarP1Label, c.p1);
    append_event(out, kLunarU1Label, c.u1);
    append_event(out, kLunarU2Label, c.u2);
    append_event(out, kGreatest, c.greatest);
    append_event(out, kLunarU3Label, c.u3);
    append_event(out, kLunarU4Label, c.u4);
    append_event(out, kLunarP4Label, c.p4);
    append_horizon_event(out, kMoonrise, c.moonrise);
    append_horizon_event(out, kMoonset, c.moonset);
    if (c.kind_seen == LunarKind::none) {
        *out += tr(kMoonDown);
        return;
    }
    if (c.first_visible.ut == c.p1.ut && c.last_visible.ut == c.p4.ut) {
        *out += tr(kSeenWhole);
        return;
    }
    *out += tr(kSeenPart);
    append_instant(out, c.first_visible.ut, false);
    *out += tr(kSeenUntil);
    append_instant(out, c.last_visible.ut, false);
    *out += '\n';
    if (!c.greatest.above_horizon) {
        *out += tr(kVisibleGreatest);
        append_instant(out, c.greatest_visible.ut, false);
        *out += tr(kPenumbralWord);
        append_fixed(out, c.visible_penumbral_magnitude, 4);
        *out += tr(kUmbralWord);
        append_fixed(out, c.visible_umbral_magnitude, 4);
        *out += '\n';
    }
}

struct ListContext {
    const LocalPlace* place;
    std::string* out;
    bool csv;
};

void list_eclipse(const LunarCircumstances& facts, const LunarElements& elements, void* context) {
    const ListContext* list = static_cast<const ListContext*>(context);
    LunarLocalCircumstances c;
    lunar_local_circumstances(elements, facts, *list->place, &c);
    if (c.kind_seen == LunarKind::none) return;
    std::string* out = list->out;
    if (list->csv) {
        append_csv_row(out, kCsvColumns, Row{facts.lunation, c});
        return;
    }
    append_lunation_column(out, facts.lunation);
    append_instant(out, c.greatest_visible.ut, false);
    *out += "        ";
    append_padded(out, lunar_kind_words(c.kind_seen, false), 15);
    *out += "  ";
    append_fixed(out, c.visible_penumbral_magnitude, 4);
    *out += "  ";
    if (c.visible_umbral_magnitude >= 0.0) *out += ' ';
    append_fixed(out, c.visible_umbral_magnitude, 4);
    *out += '\n';
}

}  // namespace

Report lunar_local_facts(const EphemerisSource& source, int32_t lunation, const LocalPlace& place, bool csv) {
    LunarLocalCircumstances c;
    if (!seen_from(source, lunation, place, &c)) return no_lunar_eclipse();
    Report report;
    if (csv) {
        report.utf8 = true;
        append_csv_header(&report.text, kCsvColumns);
        append_csv_row(&report.text, kCsvColumns, Row{lunation, c});
    } else {
        append_facts_text(&report.text, lunation, place, c);
    }
    return report;
}

Report lunar_local_list(const EphemerisSource& source, int32_t from, int32_t to, const LocalPlace& place,
                        bool csv) {
    Report report;
    report.utf8 = csv;
    if (csv) {
        append_csv_header(&report.text, kCsvColumns);
    } else {
        report.text += tr(kListHeader);
    }
    ListContext context = {&place, &report.text, csv};
    lunar_eclipses_in_years(source, from, to, list_eclipse, &context);
    return report;
}
