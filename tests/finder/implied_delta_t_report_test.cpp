// What records imply for Delta T, as the program reports it: the intervals
// of the place of --at and of a file of records, with their intersection,
// through the command line, held at their ends against the geometry fitted
// anew with Delta T a little inside and outside each; the table's rows and
// names; an interval across the window's ends given whole; the records'
// file refused as the user sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "eclipse/eclipse_circumstances.h"
#include "eclipse/implied_delta_t.h"
#include "eclipse/kind_profile.h"
#include "finder/implied_delta_t_report.h"
#include "precise/precise_ephemeris.h"
#include "support/fixed_delta_t.h"
#include "support/run_program.h"
#include "support/russian_texts.h"
#include "support/temp_dir.h"
#include "text/cp866_text.h"

namespace {

// The reports in Russian, as their texts are written here, in the test and
// in the program it runs.
const testrun::RussianTexts kRussian;

testrun::Result in_russian(const std::vector<std::string>& args) { return testrun::run_untraced(args, "ru_RU.UTF-8"); }

constexpr int32_t kLunation1185 = -8839;

struct Row {
    std::string place, lat, lon, seen_as;
    bool has_interval;
    double from_s, to_s;
};

// The fields of a line, a quoted one (with "" for a quote) as one.
std::vector<std::string> fields_of(const std::string& line) {
    std::vector<std::string> f(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
            f.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            f.emplace_back();
        } else {
            f.back() += c;
        }
    }
    return f;
}

// The table's rows.
std::vector<Row> rows_of(const std::string& csv, std::string* header) {
    std::istringstream in(csv);
    std::getline(in, *header);
    std::vector<Row> rows;
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> f = fields_of(line);
        EXPECT_EQ(f.size(), 7u) << line;
        if (f.size() != 7u) continue;
        EXPECT_EQ(f[0], "-8839");
        const bool has = !f[5].empty();
        EXPECT_EQ(has, !f[6].empty()) << line;
        rows.push_back({f[1], f[2], f[3], f[4], has, has ? std::stod(f[5]) : 0.0, has ? std::stod(f[6]) : 0.0});
    }
    return rows;
}

std::string write_records(const testrun::TempDir& dir, const std::string& text) {
    const std::string path = dir.file("records.csv");
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The kind seen at a place for a Delta T, from elements fitted anew with it.
LocalKind kind_at(const ElementPolynomials& fitted, const LocalPlace& place, double delta_t) {
    ElementPolynomials elements;
    fit_element_polynomials(testsources::with_fixed_delta_t(precise_ephemeris(), delta_t), fitted.t0_tt, &elements);
    LocalCircumstances c;
    local_circumstances(elements, place, &c);
    return c.kind;
}

// Each interval's ends against the geometry: what it allows holds 2 s
// inside each end and fails 2 s outside, the window's own ends aside (an
// interval across them runs on past the window's end, to a true end).
void expect_ends_hold(const ElementPolynomials& fitted, const LocalPlace& place, Sighting sighting,
                      const std::vector<Row>& rows, const DeltaTWindow& window) {
    for (const Row& r : rows) {
        if (!r.has_interval) continue;
        SCOPED_TRACE(r.place + " " + r.seen_as + " " + std::to_string(r.from_s) + " … " + std::to_string(r.to_s));
        const double inside = std::fmin(2.0, 0.5 * (r.to_s - r.from_s));
        EXPECT_TRUE(sighting_allows(sighting, kind_at(fitted, place, r.from_s + inside)));
        EXPECT_TRUE(sighting_allows(sighting, kind_at(fitted, place, r.to_s - inside)));
        // The table's tenths: an end at the window's is no change of kind.
        if (std::fabs(r.from_s - window.from_s) > 0.05) {
            EXPECT_FALSE(sighting_allows(sighting, kind_at(fitted, place, r.from_s - 2.0)));
        }
        if (std::fabs(r.to_s - window.to_s) > 0.05) {
            EXPECT_FALSE(sighting_allows(sighting, kind_at(fitted, place, r.to_s + 2.0)));
        }
    }
}

std::vector<Row> rows_for(const std::vector<Row>& rows, const std::string& place, const std::string& seen_as) {
    std::vector<Row> out;
    for (const Row& r : rows) {
        if (r.place == place && r.seen_as == seen_as) out.push_back(r);
    }
    return out;
}

// Places of the eclipse of 1185 that are not among the records of the
// docs, near and across the path.
const LocalPlace kRiga{56.95, 24.11, 0.0}, kSmolensk{54.78, 32.04, 0.0}, kMoscow{55.75, 37.62, 150.0};

TEST(ImpliedDeltaTReport, IntervalsOfHereHoldAgainstTheGeometry) {
    if (!precise_uses_files()) GTEST_SKIP() << "no ephemeris files";
    EclipseCircumstances facts;
    ElementPolynomials fitted;
    lunation_circumstances(precise_ephemeris(), kLunation1185, &facts, &fitted);
    const DeltaTWindow window = whole_turn_window(fitted.delta_t);
    testrun::TempDir dir;
    const std::string file = write_records(dir, "Moscow,55.75,37.62,partial\n");
    for (const LocalPlace& place : {kRiga, kSmolensk, kMoscow}) {
        const std::string at = std::to_string(place.latitude) + "," + std::to_string(place.longitude) + "," +
                               std::to_string(place.height_m);
        const testrun::Result r =
            in_russian({"--date", "1185-05-01", "--precise", "--at", at, "--records", file, "--csv"});
        ASSERT_EQ(r.status, 0) << r.err;
        std::string header;
        const std::vector<Row> rows = rows_of(r.out, &header);
        EXPECT_EQ(header, "lunation,place,lat,lon,seen_as,delta_t_from_s,delta_t_to_s");
        const std::vector<Row> central = rows_for(rows, "here", "central"), any = rows_for(rows, "here", "any");
        ASSERT_FALSE(central.empty());
        ASSERT_FALSE(any.empty());
        EXPECT_EQ(central[0].lat, std::to_string(place.latitude).substr(0, 7));
        expect_ends_hold(fitted, place, Sighting::central, central, window);
        expect_ends_hold(fitted, place, Sighting::any, any, window);
        expect_ends_hold(fitted, kMoscow, Sighting::partial, rows_for(rows, "Moscow", "partial"), window);
    }
}

// The text of --at --info gives the same intervals in whole seconds.
TEST(ImpliedDeltaTReport, TheTextOfAtInfo) {
    EclipseCircumstances facts;
    ElementPolynomials fitted;
    lunation_circumstances(precise_ephemeris(), kLunation1185, &facts, &fitted);
    DeltaTIntervals central, any;
    const DeltaTWindow window = whole_turn_window(fitted.delta_t);
    place_delta_t(fitted, kSmolensk, window, &central, &any);
    ASSERT_GT(central.count, 0);
    ASSERT_GT(central.at[0].from_s, window.from_s);  // nothing to join across the window's ends
    const testrun::Result r = in_russian({"--date", "1185-05-01", "--precise", "--info", "--at", "54.78,32.04"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto seconds = [](double s) { return std::to_string(std::lround(s)); };
    std::string expected = "Дельта T, при которой затмение видно здесь (за полный оборот Земли, от " +
                           seconds(window.from_s) + " до " + seconds(window.to_s) + " с):\n  центральным:  ";
    for (int k = 0; k < central.count; ++k) {
        expected += (k > 0 ? "; от " : "от ") + seconds(central.at[k].from_s) + " до " + seconds(central.at[k].to_s) + " с";
    }
    EXPECT_NE(r.out.find(expected + "\n  хоть отчасти: от "), std::string::npos) << r.out;
    // Partial eclipses have none; nor has the table for programs.
    const testrun::Result partial = in_russian({"--date", "2022-10-25", "--info", "--at", "52,13"});
    EXPECT_EQ(partial.out.find("Дельта T, при которой"), std::string::npos);
    const testrun::Result table = in_russian({"--date", "1185-05-01", "--info", "--at", "54.78,32.04", "--csv"});
    EXPECT_EQ(table.out.find("delta_t"), std::string::npos);
    EXPECT_EQ(std::count(table.out.begin(), table.out.end(), '\n'), 2);
}

// The records' rows: each record's intervals, one row with empty ends for a
// record that no Delta T allows, and `all`, which holds a Delta T exactly
// where every record does. An interval across the window's ends comes whole,
// running a turn on past the window's end.
TEST(ImpliedDeltaTReport, RecordsAndTheirIntersection) {
    EclipseCircumstances facts;
    ElementPolynomials fitted;
    lunation_circumstances(precise_ephemeris(), kLunation1185, &facts, &fitted);
    const DeltaTWindow window = whole_turn_window(fitted.delta_t);
    SightingList list;
    Report refusal;
    ASSERT_TRUE(read_sighting_records("Novgorod,58.52,31.27,total\n"
                                      "\"Vladimir, Rus\",56.13,40.41,any\n"
                                      "Riga,56.95,24.11,central\n"
                                      "Cape Town,-33.9,18.4,total\n",
                                      "r.csv", &list, &refusal));
    bool complete = false;
    const Report table = records_report(fitted, kLunation1185, kOwnDeltaT, nullptr, list, true, &complete);
    EXPECT_TRUE(complete);
    EXPECT_TRUE(table.utf8);
    EXPECT_NE(table.text.find("\n-8839,\"Vladimir, Rus\",56.1300,40.4100,any,"), std::string::npos);
    EXPECT_NE(table.text.find("\n-8839,Cape Town,-33.9000,18.4000,total,,\n"), std::string::npos);
    EXPECT_NE(table.text.find("\n-8839,all,,,,,\n"), std::string::npos);  // Cape Town allows nothing
    const Report none = records_report(fitted, kLunation1185, kOwnDeltaT, nullptr, list, false, &complete);
    EXPECT_NE(none.text.find(CP866("в. д., полное: ни при какой\n").c_str()), std::string::npos);
    const std::string nor_all = CP866("\nВсе записи вместе:                     "
                                      "ни одна Дельта T не подходит им всем\n").c_str();
    EXPECT_EQ(none.text.substr(none.text.size() - nor_all.size()), nor_all);

    // Without Cape Town the intersection is Novgorod's and Riga's.
    list.names.pop_back();
    list.records.pop_back();
    std::vector<DeltaTIntervals> each(3);
    DeltaTIntervals all;
    records_delta_t(fitted, list.records.data(), 3, window, each.data(), &all);
    const Report text = records_report(fitted, kLunation1185, kOwnDeltaT, nullptr, list, false, &complete);
    const Report csv = records_report(fitted, kLunation1185, kOwnDeltaT, nullptr, list, true, &complete);
    std::string header;
    const std::vector<Row> rows = rows_of(csv.text, &header);
    const std::vector<Row> common = rows_for(rows, "all", "");
    ASSERT_EQ(common.size(), static_cast<size_t>(all.count));
    for (double s = window.from_s; s <= window.to_s; s += 7.0) {
        bool every = true, in_all = false;
        for (const DeltaTIntervals& e : each) {
            bool in = false;
            for (int k = 0; k < e.count; ++k) in = in || (s >= e.at[k].from_s && s <= e.at[k].to_s);
            every = every && in;
        }
        for (const Row& r : common) in_all = in_all || (s >= r.from_s && s <= r.to_s);
        EXPECT_EQ(in_all, every) << s;
    }
    // Vladimir sees it at some Delta T on either side of the window's ends:
    // one interval, to past the end.
    const std::vector<Row> vladimir = rows_for(rows, "Vladimir, Rus", "any");
    ASSERT_EQ(each[1].count, 2);
    ASSERT_EQ(vladimir.size(), 1u);
    EXPECT_EQ(each[1].at[0].from_s, window.from_s);
    EXPECT_NEAR(vladimir[0].from_s, each[1].at[1].from_s, 0.05);
    EXPECT_NEAR(vladimir[0].to_s, each[1].at[0].to_s + (window.to_s - window.from_s), 0.05);
    EXPECT_NE(text.text.find(std::string(CP866(", видно: от ")) + std::to_string(std::lround(vladimir[0].from_s))),
              std::string::npos);
}

// A record's name as the user wrote it, in the text as in the table:
// accented Latin letters, Cyrillic ones and a comma where the console's
// character set has them (UTF-8, KOI8-R for the Cyrillic), '?' where it has
// not, a bidirectional control shown as text, as every word the console
// echoes.
TEST(ImpliedDeltaTReport, TheRecordsNamesAsTheUserWroteThem) {
    testrun::TempDir dir;
    const std::string file = write_records(dir, "name,lat,lon,seen\n"
                                                "Zürich,47.37,8.54,partial\n"
                                                "Kraków,50.06,19.94,partial\n"
                                                "\"Turku, Åbo\",60.45,22.27,partial\n"
                                                "Новгород,58.52,31.27,total\n"
                                                "Riga\u202e,56.95,24.11,any\n");
    struct Case { const char* locale; std::vector<std::string> lines; };
    const Case cases[] = {
        {"C.UTF-8", {"  Zürich, 47.37° N, ", "  Kraków, 50.06° N, ", "  Turku, Åbo, 60.45° N, ",
                     "  Новгород, 58.52° N, ", "  Riga\\u202E, 56.95° N, "}},
        {"ru_RU.UTF-8", {"  Zürich, 47.37° с. ш., ", "  Kraków, 50.06° с. ш., ", "  Turku, Åbo, 60.45° с. ш., ",
                         "  Новгород, 58.52° с. ш., ", "  Riga\\u202E, 56.95° с. ш., "}},
        {"ru_RU.KOI8-R", {"  Z?rich, 47.37\x9c \xd3. \xdb., ", "  Krak?w, 50.06\x9c ", "  Turku, ?bo, 60.45\x9c ",
                          "  \xee\xcf\xd7\xc7\xcf\xd2\xcf\xc4, 58.52\x9c ", "  Riga\\u202E, 56.95\x9c "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const testrun::Result text = testrun::run_untraced({"--date", "1185-05-01", "--records", file}, c.locale);
        ASSERT_EQ(text.status, 0) << text.err;
        for (const std::string& line : c.lines) EXPECT_NE(text.out.find("\n" + line), std::string::npos) << line;
        const testrun::Result table =
            testrun::run_untraced({"--date", "1185-05-01", "--records", file, "--csv"}, c.locale);
        for (const char* name : {"\n-8839,Zürich,", "\n-8839,\"Turku, Åbo\",", "\n-8839,Новгород,"}) {
            EXPECT_NE(table.out.find(name), std::string::npos) << name;
        }
    }
}

// What all the records allow together, read as a sentence in both
// languages where no Delta T or every one does; each record's own line
// keeps its short words.
TEST(ImpliedDeltaTReport, AllTheRecordsTogetherInASentence) {
    testrun::TempDir dir;
    const std::string none = write_records(dir, "Novgorod,58.52,31.27,total\nCape Town,-33.9,18.4,total\n");
    const std::string every = dir.file("every.csv");
    std::ofstream(every, std::ios::binary) << "Cape Town,-33.9,18.4,not seen\n";
    struct Case { const std::string* file; const char* locale; const char* own; const char* together; };
    const Case cases[] = {
        {&none, "C.UTF-8", "18.40° E, total: for none\n",
         "\nAll the records together:              no Delta T satisfies them all\n"},
        {&none, "ru_RU.UTF-8", "18.40° в. д., полное: ни при какой\n",
         "\nВсе записи вместе:                     ни одна Дельта T не подходит им всем\n"},
        {&every, "C.UTF-8", "18.40° E, not seen: for any\n",
         "\nAll the records together:              every Delta T satisfies them all\n"},
        {&every, "ru_RU.UTF-8", "18.40° в. д., не видно: при любой\n",
         "\nВсе записи вместе:                     им всем подходит любая Дельта T\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + *c.file);
        const testrun::Result r = testrun::run_untraced({"--date", "1185-05-01", "--records", *c.file}, c.locale);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(c.own), std::string::npos) << r.out;
        const std::string together = c.together;
        ASSERT_GE(r.out.size(), together.size());
        EXPECT_EQ(r.out.substr(r.out.size() - together.size()), together);
    }
}

// The records' file as the user sees its refusals: one line on standard
// error naming it (and the line), status 2, nothing on standard output.
TEST(ImpliedDeltaTReport, TheFilesRefusals) {
    testrun::TempDir dir;
    struct Case { std::string file; std::string says; };
    const Case cases[] = {
        {dir.file("missing.csv"), "missing.csv: файл записей не прочитать: Нет такого файла или каталога\n"},
        {dir.path(), ": файл записей не прочитать: Это каталог\n"},
        {write_records(dir, "name,lat,lon,seen\nNovgorod,58.52,31.27,seen it\n"),
         "records.csv, строка 2: видели: total, annular, partial, not seen, central или any\n"},
    };
    for (const Case& c : cases) {
        for (const bool csv : {false, true}) {
            std::vector<std::string> args = {"--date", "1185-05-01", "--records", c.file};
            if (csv) args.push_back("--csv");
            const testrun::Result r = in_russian(args);
            EXPECT_EQ(r.status, 2) << c.file;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            EXPECT_EQ(r.err.rfind("korventa: ", 0), 0u) << r.err;
            EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        }
    }
    const std::string file = write_records(dir, "Novgorod,58.52,31.27,total\n");
    const testrun::Result list = in_russian({"--list", "1185", "1186", "--records", file});
    EXPECT_EQ(list.status, 2);
    EXPECT_NE(list.err.find("--records читает записи об одном затмении, не о списке"), std::string::npos);
    // The path's file is never written over the records', however spelt;
    // the records show nothing to trace; they are of an eclipse of the Sun.
    const testrun::Result over = in_russian({"--records", file, "--path", dir.path() + "/./records.csv"});
    EXPECT_EQ(over.status, 2);
    EXPECT_NE(over.err.find("--path перезаписал бы файл записей --records: "), std::string::npos) << over.err;
    EXPECT_EQ(testrun::read_file(file), "Novgorod,58.52,31.27,total\n");
    const testrun::Result traced = in_russian({"--records", file, "--trace", dir.file("t.txt")});
    EXPECT_EQ(traced.status, 2);
    EXPECT_NE(traced.err.find("--trace записывает показ, а с --records показа нет"), std::string::npos) << traced.err;
    const testrun::Result lunar = in_russian({"--records", file, "--lunar"});
    EXPECT_EQ(lunar.status, 2);
    EXPECT_NE(lunar.err.find("--records читает записи о затмении Солнца"), std::string::npos) << lunar.err;
    const testrun::Result none = in_russian({"--records", file, "0"});
    EXPECT_EQ(none.status, 255);
    EXPECT_EQ(none.out, "Затмение невозможно!\n");
}

}  // namespace
