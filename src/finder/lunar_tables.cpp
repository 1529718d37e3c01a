#include "finder/lunar_tables.h"

#include "eclipse/lunar_circumstances.h"
#include "eclipse/lunar_search.h"
#include "finder/csv_columns.h"
#include "finder/lunar_words.h"
#include "finder/table_fields.h"
#include "finder/report_words.h"
#include "text/translation.h"

namespace {

constexpr const char* kNoLunarEclipse = N_("No eclipse of the Moon at this full moon!\n");
constexpr const char* kGreatestTT = N_("Greatest eclipse (TT):                 ");
constexpr const char* kGreatestUT = N_("Greatest eclipse (UT):                 ");
constexpr const char* kPenumbralMagnitude = N_("Penumbral magnitude:                   ");
constexpr const char* kUmbralMagnitude = N_("Umbral magnitude:                      ");
constexpr const char* kPenumbralDuration = N_("Duration of the penumbral phase:       ");
constexpr const char* kPartialDuration = N_("Duration of the partial phase:         ");
constexpr const char* kTotalDuration = N_("Duration of totality:                  ");
constexpr const char* kSaros = N_("Saros:                                 ");
constexpr const char* kMember = N_("eclipse %s of the series");
constexpr const char* kZenith = N_("The Moon in the zenith:                ");
constexpr const char* kListHeader =
    N_("Lunation Greatest eclipse (UT)    Kind of eclipse      Gamma  Penumbra     Umbra  Saros\n");

using Row = LunarCircumstances;

// The table's fields: a value with `places` decimals, an instant, or
// nothing where the value does not apply.
template <double Row::*value, int places>
void fixed_field(std::string* out, const Row& c) {
    append_fixed(out, c.*value, places);
}

template <LunarContact Row::*contact>
void contact_field(std::string* out, const Row& c) {
    if ((c.*contact).applies) append_iso_instant(out, (c.*contact).ut, TimeScale::ut);
}

// A phase's duration, empty when the eclipse has no such phase (its first
// contact does not apply).
template <LunarContact Row::*first, double Row::*duration>
void duration_field(std::string* out, const Row& c) {
    if ((c.*first).applies) append_fixed(out, c.*duration, 1);
}

constexpr CsvColumn<Row> kCsvColumns[] = {
    {"lunation", [](std::string* out, const Row& c) { append_int(out, c.lunation); }},
    {"civil_date", [](std::string* out, const Row& c) { append_civil_date(out, c.greatest_ut); }},
    {"greatest_tt", [](std::string* out, const Row& c) { append_iso_instant(out, c.greatest_tt, TimeScale::tt); }},
    {"greatest_ut", [](std::string* out, const Row& c) { append_iso_instant(out, c.greatest_ut, TimeScale::ut); }},
    {"delta_t_s", fixed_field<&Row::delta_t, 1>},
    {"kind", [](std::string* out, const Row& c) { *out += lunar_kind_code(c.kind); }},
    {"central", [](std::string* out, const Row& c) { append_flag(out, c.central); }},
    {"gamma", fixed_field<&Row::gamma, 4>},
    {"penumbral_magnitude", fixed_field<&Row::penumbral_magnitude, 4>},
    {"umbral_magnitude", fixed_field<&Row::umbral_magnitude, 4>},
    {"p1_ut", contact_field<&Row::p1>},
    {"u1_ut", contact_field<&Row::u1>},
    {"u2_ut", contact_field<&Row::u2>},
    {"u3_ut", contact_field<&Row::u3>},
    {"u4_ut", contact_field<&Row::u4>},
    {"p4_ut", contact_field<&Row::p4>},
    {"penumbral_duration_s", duration_field<&Row::p1, &Row::penumbral_duration_s>},
    {"partial_duration_s", duration_field<&Row::u1, &Row::partial_duration_s>},
    {"total_duration_s", duration_field<&Row::u2, &Row::total_duration_s>},
    {"saros", [](std::string* out, const Row& c) { append_int(out, c.saros_series); }},
    {"saros_member", [](std::string* out, const Row& c) { if (c.has_saros_member) append_int(out, c.saros_member); }},
    {"zenith_lat", fixed_field<&Row::zenith_latitude, 2>},
    {"zenith_lon", fixed_field<&Row::zenith_longitude, 2>},
};

// A signed value with a blank in place of a plus sign, so that columns of
// them line up.
void append_signed(std::string* out, double value, int places) {
    if (value >= 0.0) *out += ' ';
    append_fixed(out, value, places);
}

void append_text_row(std::string* out, const LunarCircumstances& c) {
    append_lunation_column(out, c.lunation);
    append_instant(out, c.greatest_ut, false);
    *out += "   ";
    append_padded(out, lunar_kind_words(c.kind, c.central), 19);
    append_signed(out, c.gamma, 4);
    *out += "   ";
    append_signed(out, c.penumbral_magnitude, 4);
    *out += "   ";
    append_signed(out, c.umbral_magnitude, 4);
    *out += "  ";
    append_int(out, c.saros_series);
    *out += '\n';
}

void append_contact(std::string* out, const char* label, const LunarContact& contact) {
    if (!contact.applies) return;
    *out += tr(label);
    append_instant(out, contact.ut, false);
    *out += '\n';
}

// A line of a value to four decimals.
void append_value_line(std::string* out, const char* label, double value) {
    *out += tr(label);
    append_fixed(out, value, 4);
    *out += '\n';
}

void append_duration_line(std::string* out, const char* label, double seconds) {
    *out += tr(label);
    append_duration(out, seconds);
    *out += '\n';
}

void append_facts_text(std::string* out, const LunarCircumstances& c, const ReportDeltaT& shown) {
    *out += tr(kLunationLabel);
    append_int(out, c.lunation);
    *out += '\n';
    *out += tr(kGreatestTT);
    append_instant(out, c.greatest_tt, false);
    *out += '\n';
    *out += tr(kGreatestUT);
    append_instant(out, c.greatest_ut, false);
    *out += '\n';
    append_delta_t_line(out, c.delta_t, c.greatest_tt, shown);
    *out += tr(kKindLabel);
    *out += lunar_kind_words(c.kind, c.central);
    *out += " (";
    *out += lunar_type_code(c);
    *out += ")\n";
    append_value_line(out, kGammaLabel, c.gamma);
    append_value_line(out, kPenumbralMagnitude, c.penumbral_magnitude);
    append_value_line(out, kUmbralMagnitude, c.umbral_magnitude);
    append_contact(out, kLunarP1Label, c.p1);
    append_contact(out, kLunarU1Label, c.u1);
    append_contact(out, kLunarU2Label, c.u2);
    append_contact(out, kLunarU3Label, c.u3);
    append_contact(out, kLunarU4Label, c.u4);
    append_contact(out, kLunarP4Label, c.p4);
    append_duration_line(out, kPenumbralDuration, c.penumbral_duration_s);
    if (c.u1.applies) append_duration_line(out, kPartialDuration, c.partial_duration_s);
    if (c.u2.applies) append_duration_line(out, kTotalDuration, c.total_duration_s);
    *out += tr(kSaros);
    append_int(out, c.saros_series);
    if (c.has_saros_member) {
        std::string member;
        append_int(&member, c.saros_member);
        *out += ", ";
        *out += tr_format(kMember, {member});
    }
    *out += '\n';
    *out += tr(kZenith);
    append_place(out, c.zenith_latitude, c.zenith_longitude);
    *out += '\n';
}

struct ListContext {
    std::string* out;
    bool csv;
};

void list_eclipse(const LunarCircumstances& facts, const LunarElements&, void* context) {
    const ListContext* list = static_cast<const ListContext*>(context);
    if (list->csv) {
        append_csv_row(list->out, kCsvColumns, facts);
    } else {
        append_text_row(list->out, facts);
    }
}

}  // namespace

Report no_lunar_eclipse() {
    Report report;
    report.text = tr(kNoLunarEclipse);
    report.status = gfx::kRefusalStatus;
    return report;
}

Report lunar_facts(const EphemerisSource& source, int32_t lunation, bool csv, const ReportDeltaT& shown) {
    LunarCircumstances c;
    lunation_lunar_circumstances(source, lunation, &c, nullptr);
    if (c.kind == LunarKind::none) return no_lunar_eclipse();
    Report report;
    if (csv) {
        report.utf8 = true;
        append_csv_header(&report.text, kCsvColumns);
        append_csv_row(&report.text, kCsvColumns, c);
    } else {
        append_facts_text(&report.text, c, shown);
    }
    return report;
}

Report lunar_list(const EphemerisSource& source, int32_t from, int32_t to, bool csv) {
    Report report;
    report.utf8 = csv;
    if (csv) {
        append_csv_header(&report.text, kCsvColumns);
    } else {
        report.text += tr(kListHeader);
    }
    ListContext context = {&report.text, csv};
    lunar_eclipses_in_years(source, from, to, list_eclipse, &context);
    return report;
}
