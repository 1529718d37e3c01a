// The facts of the eclipse tables through the command line: the table for
// programs with its exact header and formats, held against NASA's catalog
// for a decade; the facts of one eclipse labelled TT and UT; the span of the
// modern ephemeris; the same columns from the demonstration's own theory.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/csv_fields.h"
#include "support/paths.h"
#include "support/run_program.h"

namespace {

// In the Russian locale, where the reports read as they always have.
testrun::Result run(const std::vector<std::string>& args) { return testrun::run_untraced(args, "ru_RU.UTF-8"); }

std::vector<std::vector<std::string>> rows_of(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) rows.push_back(testcsv::fields(line));
    return rows;
}

constexpr char kHeader[] =
    "lunation,civil_date,greatest_tt,greatest_ut,delta_t_s,kind,central,gamma,u,magnitude,lat,lon,sun_alt,"
    "path_width_km,central_duration_s,saros,saros_member";

// Seconds of the day of an ISO instant "…THH:MM:SS.s".
double seconds_of_day(const std::string& iso) {
    const size_t t = iso.find('T');
    return std::stod(iso.substr(t + 1, 2)) * 3600 + std::stod(iso.substr(t + 4, 2)) * 60 + std::stod(iso.substr(t + 7));
}

struct CatalogRow {
    std::string date, greatest_td, type;
    int saros;
    double gamma, magnitude, latitude, longitude;
};

// NASA's catalog, by our lunation number (its own plus 1237).
std::map<int, CatalogRow> catalog() {
    std::map<int, CatalogRow> rows;
    std::istringstream in(testrun::read_file(testpaths::source_dir() + "/tests/eclipse/data/nasa-solar-eclipses-1901-2000.csv"));
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        const auto f = testcsv::fields(line);
        rows[std::stoi(f[4]) + 1237] = {f[1], f[2], f[6], std::stoi(f[5]), std::stod(f[7]), std::stod(f[8]),
                                        std::stod(f[9]), std::stod(f[10])};
    }
    return rows;
}

// A row for each of the catalog's eclipses and no other, with its letter and
// whether it is central as the catalog marks them.
TEST(EclipseTables, TheDecade1951To1960AgainstNasasCatalog) {
    const testrun::Result r = run({"--list", "1951", "1960", "--precise", "--csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), kHeader);
    const std::regex tt(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d)");
    const std::regex ut(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\dZ)");
    const auto nasa = catalog();
    int compared = 0;
    for (const auto& f : rows_of(r.out)) {
        ASSERT_EQ(f.size(), 17u);
        const int lunation = std::stoi(f[0]);
        EXPECT_TRUE(std::regex_match(f[2], tt)) << f[2];
        EXPECT_TRUE(std::regex_match(f[3], ut)) << f[3];
        const auto found = nasa.find(lunation);
        ASSERT_NE(found, nasa.end()) << "no eclipse in the catalog at lunation " << lunation;
        const CatalogRow& e = found->second;
        SCOPED_TRACE(e.date);
        ++compared;
        EXPECT_EQ(f[3].substr(0, 10), e.date);
        std::string civil = e.date;
        for (char& c : civil) c = c == '-' ? '/' : c;
        EXPECT_EQ(f[1], civil);
        EXPECT_NEAR(seconds_of_day(f[2]), seconds_of_day("T" + e.greatest_td), 5.0);
        // The catalog's codes carry a mark after the letter (Pb, Pe, Tm, A+,
        // T-): a non-central eclipse is A+ or A-, T+ or T- there.
        const bool non_central = e.type.size() == 2 && (e.type[1] == '+' || e.type[1] == '-');
        EXPECT_EQ(f[5], e.type.substr(0, 1)) << "the catalog's " << e.type;
        const bool central = f[5] != "P" && !non_central;
        EXPECT_EQ(f[6], central ? "true" : "false") << "the catalog's " << e.type;
        EXPECT_NEAR(std::stod(f[7]), e.gamma, 0.0003);
        EXPECT_NEAR(std::stod(f[9]), e.magnitude, 0.002);
        EXPECT_NEAR(std::stod(f[10]), e.latitude, 0.2);
        EXPECT_EQ(std::stoi(f[15]), e.saros);
        EXPECT_EQ(!f[13].empty(), central) << "a path width only for central eclipses";
    }
    EXPECT_EQ(compared, 22);  // the catalog's eclipses of 1951–1960, and no other row
}

TEST(EclipseTables, TheFactsOfOneEclipseLabelledTTAndUT) {
    const testrun::Result r = run({"--info", "--precise", "--date", "1999-08-11"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* line : {"Лунация:                               1232\n",
                             "Наибольшая фаза (TT):                  1999/08/11  11:04:09",
                             "Наибольшая фаза (UT):                  1999/08/11  11:03:0",
                             "Вид затмения:                          полное (T)\n",
                             "Фаза (доля диаметра Солнца):           1.028",
                             "Место наибольшей фазы:                 45.0",
                             "Ширина полосы:                         112.", "Длительность в центре полосы:          2 мин 2",
                             "Сарос:                                 145, 21-е затмение серии\n"}) {
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    }
    // The demonstration's own theory gives the same facts, a little apart.
    const testrun::Result own = run({"--info", "--facts", "1232"});
    ASSERT_EQ(own.status, 0) << own.err;
    EXPECT_NE(own.out.find("Наибольшая фаза (TT):                  1999/08/11  11:04:"), std::string::npos) << own.out;
    EXPECT_NE(own.out.find("Сарос:                                 145, 21-е затмение серии\n"), std::string::npos);
    // Without either option, the facts as they always were.
    const testrun::Result plain = run({"--info", "1232"});
    EXPECT_NE(plain.out.find("Наибольшая фаза (динамическое время):  1999/08/11  11:04:"), std::string::npos);
    EXPECT_EQ(plain.out.find("Сарос"), std::string::npos);
}

// Outside the years the modern ephemeris covers, nothing is computed: one
// line naming the span, status 2; the default mode keeps serving them.
TEST(EclipseTables, InstantsOutsideTheModernEphemerisAreRefused) {
    const std::vector<std::vector<std::string>> cases = {
        {"--precise", "--list", "6000", "6001"},
        {"--precise", "--info", "300000"},
        {"--precise", "--headless", "--record", "x.gif", "-200000"},
        {"--precise", "--date", "9000-06-01"},
    };
    for (const auto& args : cases) {
        const testrun::Result r = run(args);
        EXPECT_EQ(r.status, 2) << args[2];
        EXPECT_NE(r.err.find("точный режим охватывает годы от -5400 до 5399"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    EXPECT_EQ(run({"--info", "300000"}).status, 0);
}

// With --precise, dates and lists take every year the ephemeris's files
// cover, −5400 to 5399, beyond the default mode's −4700; an eclipse is
// refused only when its own instant lies outside them. Without --precise
// the default mode's years stay as they are.
TEST(EclipseTables, TheYearsTheModernEphemerisCovers) {
    constexpr char kSpan[] = "точный режим охватывает годы от -5400 до 5399, а затмение вне их\n";
    constexpr char kDateSpan[] = "точный режим охватывает годы от -5400 до 5399, а дата вне их\n";
    constexpr char kListSpan[] =
        "точный режим охватывает годы от -5400 до 5399, а запрошенные годы выходят за них\n";
    struct Case { std::vector<std::string> args; int status; std::string out, err; };
    const Case cases[] = {
        {{"--date", "5399-06-09", "--precise", "--info"}, 0, "Лунация:                               43282\n", ""},
        {{"--list", "-5400", "-5300", "--precise"}, 0, "\n -90287  -5400/03/24  15:53:", ""},
        {{"--list", "5399", "5399", "--precise", "--csv"}, 0, "\n43288,5399/12/02,5399-12-03T", ""},
        {{"--date", "-5400-03-24", "--precise", "--info", "--csv"}, 0, "\n-90287,-5400/03/24,-5400-02-12T", ""},
        // In the span, but no eclipse possible: the prediction's answer.
        {{"--info", "--precise", "43289"}, 255, "Затмение невозможно!\n", ""},
        {{"--info", "--precise", "43293"}, 2, "", kSpan},  // 5400 April, past the files' end
        {{"--date", "-5401-12-01", "--precise"}, 2, "", kDateSpan},
        {{"--list", "-5401", "-5400", "--precise"}, 2, "", kListSpan},
        {{"--list", "5399", "5400", "--precise"}, 2, "", kListSpan},
        {{"--date", "-5000-03-01", "--info"}, 2, "", "korventa: год даты должен быть от -4700 до 22700: -5000-03-01\n"},
        {{"--list", "-5400", "-5300"}, 2, "", "korventa: год должен быть целым числом от -4700 до 22700: -5400\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const testrun::Result r = run(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.out.empty()) {
            EXPECT_EQ(r.out, "");
        } else {
            EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
        }
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
}

TEST(EclipseTables, TheSameColumnsFromTheDemonstrationsOwnTheory) {
    const testrun::Result own = run({"--list", "1999", "1999", "--facts", "--csv"});
    ASSERT_EQ(own.status, 0) << own.err;
    EXPECT_EQ(own.out.substr(0, own.out.find('\n')), kHeader);
    const auto rows = rows_of(own.out);
    ASSERT_EQ(rows.size(), 2u);  // 1999 February 16 and August 11
    EXPECT_EQ(rows[1][0], "1232");
    EXPECT_EQ(rows[1][5], "T");
    // Far in the past the table's instants keep the astronomical year, with
    // a sign, in the Gregorian calendar: the eclipse of 585 BC May 28
    // (Julian) falls on May 22.
    const testrun::Result past = run({"--list", "-584", "-584", "--facts", "--csv"});
    EXPECT_NE(past.out.find(",-584/05/28,-0584-05-22T"), std::string::npos) << past.out;
    // The row of one eclipse is the list's.
    const testrun::Result one = run({"--info", "--facts", "--csv", "1232"});
    ASSERT_EQ(one.status, 0);
    EXPECT_EQ(one.out, std::string(kHeader) + "\n" + own.out.substr(own.out.rfind("\n1232,") + 1));
}

}  // namespace
