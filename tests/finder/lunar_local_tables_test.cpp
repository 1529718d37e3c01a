// A lunar eclipse seen from a place, as the reports write it: for each way
// of seeing it (whole, cut by moonrise or by moonset, not at all) the lines
// and the table's fields that say so, against the circumstances the report
// is made from; the list of a span of years keeps only the eclipses seen.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "eclipse/lunar_local.h"
#include "eclipse/lunar_search.h"
#include "finder/lunar_local_tables.h"
#include "finder/lunar_tables.h"
#include "precise/precise_ephemeris.h"
#include "support/csv_fields.h"
#include "support/russian_texts.h"
#include "text/cp866_text.h"

namespace {

// The reports in Russian, as their texts are written here.
const testrun::RussianTexts kRussian;

constexpr char kHeader[] =
    "lunation,civil_date,kind_here,p1_ut,u1_ut,u2_ut,greatest_ut,u3_ut,u4_ut,p4_ut,contacts_seen,moon_alt_p1,"
    "moon_alt_u1,moon_alt_u2,moon_alt_greatest,moon_alt_u3,moon_alt_u4,moon_alt_p4,moon_az_p1,moon_az_u1,moon_az_u2,"
    "moon_az_greatest,moon_az_u3,moon_az_u4,moon_az_p4,moonrise_ut,moonset_ut,first_seen_ut,last_seen_ut,"
    "greatest_seen_ut,penumbral_magnitude_seen,umbral_magnitude_seen";

std::map<std::string, std::string> only_row(const std::string& csv) {
    std::istringstream in(csv);
    std::string header, line, extra;
    std::getline(in, header);
    EXPECT_EQ(header, kHeader);
    std::getline(in, line);
    EXPECT_FALSE(std::getline(in, extra)) << "one row";
    const std::vector<std::string> names = testcsv::fields(header), f = testcsv::fields(line);
    EXPECT_EQ(f.size(), names.size());
    std::map<std::string, std::string> row;
    for (size_t i = 0; i < f.size() && i < names.size(); ++i) row[names[i]] = f[i];
    return row;
}

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

enum class Seen { whole, from_moonrise, until_moonset, not_at_all };

// 2000 January 21 (total) and 2018 July 27 (total): New York sees all of the
// first, Moscow until the Moon sets in its last partial phase, Tokyo none
// of it (its day); London sees the second from moonrise in totality.
TEST(LunarLocalFacts, EachWayOfSeeingIt) {
    ASSERT_TRUE(precise_uses_files());
    struct Case {
        const char* name;
        int32_t lunation;
        LocalPlace place;
        Seen seen;
        const char* kind_seen;
        const char* contacts_seen;
        const char* civil_date;  // of greatest eclipse (UT), wherever it is seen from
    };
    const Case cases[] = {
        {"New York", 1237, {40.71, -74.01, 10}, Seen::whole, "T", "p1 u1 u2 greatest u3 u4 p4", "2000/01/21"},
        {"Moscow", 1237, {55.75, 37.62, 150}, Seen::until_moonset, "T", "p1 u1 u2 greatest u3", "2000/01/21"},
        {"Tokyo", 1237, {35.68, 139.69, 40}, Seen::not_at_all, "", "", "2000/01/21"},
        {"London", 1466, {51.50, -0.12, 0}, Seen::from_moonrise, "T", "greatest u3 u4 p4", "2018/07/27"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LunarCircumstances facts;
        LunarElements elements;
        lunation_lunar_circumstances(precise_ephemeris(), c.lunation, &facts, &elements);
        LunarLocalCircumstances local;
        lunar_local_circumstances(elements, facts, c.place, &local);

        const Report text = lunar_local_facts(precise_ephemeris(), c.lunation, c.place, false);
        EXPECT_EQ(text.status, 0);
        EXPECT_FALSE(text.utf8);
        const std::string& t = text.text;
        EXPECT_EQ(has(t, CP866("Затмение видно целиком, от P1 до P4.")), c.seen == Seen::whole) << t;
        EXPECT_EQ(has(t, CP866("Отсюда затмение не видно")), c.seen == Seen::not_at_all) << t;
        EXPECT_EQ(has(t, CP866("Видна часть затмения (UT):")),
                  c.seen == Seen::from_moonrise || c.seen == Seen::until_moonset)
            << t;
        EXPECT_EQ(has(t, CP866("Восход Луны (UT):")), local.moonrise.applies);
        EXPECT_EQ(has(t, CP866("Заход Луны (UT):")), local.moonset.applies);
        // Each of the seven instants under the horizon is marked so.
        size_t marks = 0;
        for (size_t at = t.find(CP866("(под горизонтом)").c_str()); at != std::string::npos;
             at = t.find(CP866("(под горизонтом)").c_str(), at + 1)) {
            ++marks;
        }
        std::istringstream names(c.contacts_seen);
        size_t seen = 0;
        for (std::string name; names >> name;) ++seen;
        EXPECT_EQ(marks, 7 - seen);

        const Report table = lunar_local_facts(precise_ephemeris(), c.lunation, c.place, true);
        EXPECT_TRUE(table.utf8);
        const auto row = only_row(table.text);
        EXPECT_EQ(row.at("lunation"), std::to_string(c.lunation));
        EXPECT_EQ(row.at("civil_date"), c.civil_date);
        EXPECT_EQ(row.at("kind_here"), c.kind_seen);
        EXPECT_EQ(row.at("moonrise_ut").empty(), c.seen != Seen::from_moonrise);
        EXPECT_EQ(row.at("moonset_ut").empty(), c.seen != Seen::until_moonset);
        EXPECT_EQ(row.at("greatest_seen_ut").empty(), c.seen == Seen::not_at_all);
        EXPECT_EQ(row.at("first_seen_ut"), c.seen == Seen::from_moonrise ? row.at("moonrise_ut")
                                           : c.seen == Seen::not_at_all  ? ""
                                                                          : row.at("p1_ut"));
        EXPECT_EQ(row.at("last_seen_ut"), c.seen == Seen::until_moonset ? row.at("moonset_ut")
                                          : c.seen == Seen::not_at_all  ? ""
                                                                         : row.at("p4_ut"));
        EXPECT_EQ(row.at("contacts_seen"), c.contacts_seen);
        EXPECT_FALSE(row.at("moon_alt_u2").empty());
    }
}

// The contacts a kind has and no others: a penumbral eclipse seen whole from
// Tokyo (2020 January 10) gives only P1, greatest eclipse and P4.
TEST(LunarLocalFacts, OnlyTheContactsOfItsKind) {
    ASSERT_TRUE(precise_uses_files());
    const auto row = only_row(lunar_local_facts(precise_ephemeris(), 1484, {35.68, 139.69, 40}, true).text);
    EXPECT_EQ(row.at("kind_here"), "N");
    for (const char* empty : {"u1_ut", "u2_ut", "u3_ut", "u4_ut", "moon_alt_u1", "moon_az_u4"}) {
        EXPECT_EQ(row.at(empty), "") << empty;
    }
    EXPECT_EQ(row.at("contacts_seen"), "p1 greatest p4");
}

// The list keeps every eclipse of the span that is seen there and none that
// is not, text and table alike.
TEST(LunarLocalList, OnlyTheEclipsesSeen) {
    const LocalPlace tokyo = {35.68, 139.69, 40};
    struct Seen { int32_t lunation; bool seen; };
    std::vector<Seen> every;
    lunar_eclipses_in_years(
        original_ephemeris(), 1996, 2000,
        [](const LunarCircumstances& facts, const LunarElements& elements, void* context) {
            LunarLocalCircumstances c;
            lunar_local_circumstances(elements, facts, {35.68, 139.69, 40}, &c);
            static_cast<std::vector<Seen>*>(context)->push_back({facts.lunation, c.kind_seen != LunarKind::none});
        },
        &every);
    std::vector<std::string> expected;
    for (const Seen& s : every) {
        if (s.seen) expected.push_back(std::to_string(s.lunation));
    }
    ASSERT_GT(expected.size(), 2u);
    ASSERT_LT(expected.size(), every.size());

    std::vector<std::string> in_table, in_text;
    std::istringstream table(lunar_local_list(original_ephemeris(), 1996, 2000, tokyo, true).text);
    std::string line;
    std::getline(table, line);
    EXPECT_EQ(line, kHeader);
    while (std::getline(table, line)) in_table.push_back(testcsv::fields(line)[0]);
    std::istringstream text(lunar_local_list(original_ephemeris(), 1996, 2000, tokyo, false).text);
    std::getline(text, line);
    EXPECT_EQ(line.rfind(CP866("Лунация  Наибольшая видимая фаза (UT)").c_str(), 0), 0u);
    while (std::getline(text, line)) in_text.push_back(std::to_string(std::stoi(line.substr(0, 7))));
    EXPECT_EQ(in_table, expected);
    EXPECT_EQ(in_text, expected);
}

// A full moon without an eclipse is refused from a place too.
TEST(LunarLocalFacts, NoEclipseIsRefused) {
    const Report report = lunar_local_facts(original_ephemeris(), 1238, {0.0, 0.0, 0.0}, false);
    EXPECT_EQ(report.status, -1);
    EXPECT_EQ(report.text, no_lunar_eclipse().text);
}

}  // namespace
