// One handler a mode: the mode each request asks for, the table's rows tied
// to the modes, and each mode's plan holding what its finder routine gives
// (a report, the path's file, the animation), refusals included.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cli/modes.h"
#include "cli/run_plan.h"
#include "finder/eclipse_facts.h"
#include "eclipse/eclipse_circumstances.h"
#include "finder/eclipse_tables.h"
#include "finder/implied_delta_t_report.h"
#include "finder/local_tables.h"
#include "precise/precise_ephemeris.h"
#include "support/request_words.h"

namespace {

using testrun::parse_words;

TEST(RequestMode, OneModeForEachRequest) {
    struct Case { std::vector<std::string> words; Mode mode; };
    const Case cases[] = {
        {{}, Mode::animation},
        {{"1232", "--track", "--at", "1,2", "--precise"}, Mode::animation},
        {{"--date", "1999-08-11"}, Mode::animation},
        {{"--info", "1232"}, Mode::facts},
        {{"--info", "--path", "p.geojson"}, Mode::facts},      // the path's file too
        {{"--list", "1999", "2000"}, Mode::list},
        {{"--list", "1999", "2000", "--info"}, Mode::list},    // a list before the facts
        {{"--list", "x", "y"}, Mode::list},                     // and its refusal
        {{"--at", "1,2", "--info"}, Mode::place},
        {{"--at", "1,2", "--list", "1999", "2000"}, Mode::place},
        {{"--path", "p.geojson"}, Mode::path},
        {{"--path", "p.geojson", "--at", "1,2", "--track"}, Mode::path},
        {{"--records", "r.csv"}, Mode::records},
        {{"--records", "r.csv", "--at", "1,2", "--info", "--path", "p.geojson"}, Mode::records},
        {{"--lunar"}, Mode::lunar},                             // with any of the others
        {{"--info", "--lunar", "1548"}, Mode::lunar},
        {{"--list", "1999", "2000", "--at", "1,2", "--lunar"}, Mode::lunar},
    };
    for (const Case& c : cases) {
        const auto parsed = parse_words(c.words);
        ASSERT_EQ(parsed->request.error, nullptr);
        EXPECT_EQ(request_mode(parsed->request), c.mode) << testing::PrintToString(c.words);
    }
}

TEST(ModeHandler, RowsFollowTheModes) {
    for (std::size_t i = 0; i < kModes; ++i) {
        const Mode mode = static_cast<Mode>(i);
        EXPECT_EQ(mode_handler(mode).mode, mode);
        EXPECT_NE(mode_handler(mode).run, nullptr);
    }
    EXPECT_EQ(mode_handler(static_cast<Mode>(kModes)).mode, Mode::animation);
}

RunPlan plan_of(const std::vector<std::string>& words) {
    const auto parsed = parse_words(words);
    EXPECT_EQ(parsed->request.error, nullptr);
    return resolve_request(parsed->request);
}

// The facts from a place, and for an eclipse whose umbra reaches the Earth
// the Delta T for which the place sees it central and at all.
Report facts_from(const EphemerisSource& source, int32_t lunation, const LocalPlace& place) {
    Report report = local_facts(source, lunation, place, false);
    EclipseCircumstances facts;
    ElementPolynomials elements;
    lunation_circumstances(source, lunation, &facts, &elements);
    bool complete = true;
    append_place_intervals(&report.text, elements, place, &complete);
    return report;
}

// What each mode's handler puts in the plan is what the finder's routine for
// it gives, on the source the options choose.
TEST(ModeHandler, EachModesPlan) {
    const LocalPlace place{48.5, 10.0, 0.0};
    struct Case { std::vector<std::string> words; Report expected; };
    const Case cases[] = {
        {{"--info", "1232"}, eclipse_facts(1232)},
        {{"--info", "1232", "--csv"}, eclipse_facts(1232, true)},
        {{"--info", "1232", "--facts"}, table_facts(original_ephemeris(), 1232)},
        {{"--info", "1232", "--facts", "--csv"}, table_facts(original_ephemeris(), 1232, true)},
        {{"--info", "0"}, eclipse_facts(0)},  // the refusal: no eclipse possible
        {{"--list", "1999", "2000"}, eclipse_list(1999, 2000, false)},
        {{"--list", "1999", "2000", "--csv", "--facts"}, table_list(original_ephemeris(), 1999, 2000, true)},
        {{"--info", "--at", "48.5,10", "1232"}, facts_from(original_ephemeris(), 1232, place)},
        {{"--info", "--at", "48.5,10", "1232", "--csv"}, local_facts(original_ephemeris(), 1232, place, true)},
        {{"--list", "1999", "2000", "--at", "48.5,10"}, local_list(original_ephemeris(), 1999, 2000, place, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words));
        const RunPlan plan = plan_of(c.words);
        EXPECT_FALSE(plan.animate);
        EXPECT_TRUE(plan.path_file.empty());
        EXPECT_EQ(plan.report.text, c.expected.text);
        EXPECT_EQ(plan.report.status, c.expected.status);
        EXPECT_EQ(plan.report.utf8, c.expected.utf8);
    }
}

TEST(ModeHandler, ThePathAndTheAnimation) {
    const RunPlan path = plan_of({"--path", "p.geojson", "1232"});
    EXPECT_FALSE(path.animate);
    EXPECT_TRUE(path.report.text.empty());
    EXPECT_EQ(path.path_file, "p.geojson");
    EXPECT_EQ(path.geojson.rfind("{\"type\":\"FeatureCollection\"", 0), 0u);

    // With --info, the facts and the file both.
    const RunPlan both = plan_of({"--path", "p.geojson", "--info", "1232"});
    EXPECT_EQ(both.report.text, eclipse_facts(1232).text);
    EXPECT_EQ(both.geojson, path.geojson);

    // No eclipse possible: the refusal, and no file.
    const RunPlan none = plan_of({"--path", "p.geojson", "0"});
    EXPECT_EQ(none.report.text, eclipse_facts(0).text);
    EXPECT_EQ(none.report.status, -1);
    EXPECT_TRUE(none.path_file.empty());

    const RunPlan plain = plan_of({});
    EXPECT_TRUE(plain.animate);
    EXPECT_TRUE(plain.lunation.empty());
    EXPECT_EQ(plain.source, nullptr);
    EXPECT_EQ(plain.overlays.path, nullptr);
    EXPECT_FALSE(plain.overlays.has_place);

    const RunPlan marked = plan_of({"--date", "1999-08-11", "--track", "--at", "48.5,10", "--facts"});
    EXPECT_TRUE(marked.animate);
    EXPECT_EQ(marked.lunation, "1232");
    EXPECT_EQ(marked.source, nullptr);  // --facts animates by the demonstration's own frames
    ASSERT_NE(marked.overlays.path, nullptr);
    EXPECT_EQ(marked.overlays.path->lunation, 1232);
    EXPECT_TRUE(marked.overlays.has_place);
    EXPECT_EQ(marked.overlays.place.latitude, 48.5);

    const RunPlan precise = plan_of({"--precise", "1232"});
    EXPECT_TRUE(precise.animate);
    EXPECT_NE(precise.source, nullptr);
}

// An empty lunation argument is one given: without digits it reads as 0, as
// the demonstration reads its argument, not as the default.
TEST(ModeHandler, AnEmptyLunationReadsAsZero) {
    EXPECT_EQ(plan_of({""}).lunation, "0");
    EXPECT_TRUE(plan_of({""}).animate);
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"--info"}, {"--info", "--facts"}, {"--at", "1,2", "--info"}}) {
        std::vector<std::string> empty = words, zero = words;
        empty.push_back("");
        zero.push_back("0");
        EXPECT_EQ(plan_of(empty).report.text, plan_of(zero).report.text) << testing::PrintToString(words);
        EXPECT_EQ(plan_of(empty).report.status, plan_of(zero).report.status) << testing::PrintToString(words);
    }
    EXPECT_NE(plan_of({"--info", ""}).report.text, plan_of({"--info"}).report.text);
}

// Without the ephemeris's files the precise mode takes the years of the
// library's analytical theory: a list of its last whole year, a date in it
// and an eclipse in it are served, a list or an eclipse after it refused
// with the span, and a date of the default mode's years outside it too,
// each refusal saying what lies outside; so is an eclipse within the
// theory's instants, which begin on −3001 February 28, but before its first
// whole year (−60608, −3001 October 16), which no list of its years holds.
TEST(ModeHandler, ThePreciseYearsWithoutTheFiles) {
    char directory[] = "/tmp/korventa-no-ephemeris-XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    precise_use_directory(directory);
    const PreciseSpan span = precise_span();
    const std::string last = std::to_string(span.last_year), after = std::to_string(span.last_year + 1);
    const RunPlan list = plan_of({"--precise", "--list", last, last, "--csv"});
    const RunPlan beyond = plan_of({"--precise", "--list", last, after});
    const RunPlan first = plan_of({"--precise", "--list", std::to_string(span.first_year), std::to_string(span.first_year)});
    const RunPlan before = plan_of({"--precise", "--date", std::to_string(span.first_year - 1) + "-06-01"});
    // The last eclipse of the span, and the one a year after it.
    const std::string rows = list.report.text;
    const size_t row = rows.rfind('\n', rows.size() - 2) + 1;
    const int lunation = std::atoi(rows.c_str() + row);
    const RunPlan inside = plan_of({"--precise", "--info", std::to_string(lunation)});
    const RunPlan outside = plan_of({"--precise", "--info", std::to_string(lunation + 12)});
    const RunPlan partial_year = plan_of({"--precise", "--info", "-60608"});
    precise_use_directory(nullptr);
    rmdir(directory);

    EXPECT_LT(span.last_year, 5000);
    EXPECT_EQ(list.report.status, 0) << list.report.text;
    EXPECT_EQ(rows.substr(row, 1 + rows.find(',', row) - row), std::to_string(lunation) + ",");
    EXPECT_NE(rows.find("," + last + "/", row), std::string::npos) << rows;
    EXPECT_EQ(inside.report.status, 0) << inside.report.text;
    EXPECT_EQ(first.report.status, 0) << first.report.text;
    EXPECT_EQ(span.first_year, -3000);
    const struct {
        const RunPlan* plan;
        const char* says;
    } refusals[] = {{&beyond, "the years asked for reach beyond them"},
                    {&before, "the date lies outside them"},
                    {&outside, "the eclipse lies outside them"},
                    {&partial_year, "the eclipse lies outside them"}};
    for (const auto& refused : refusals) {
        EXPECT_EQ(refused.plan->report.status, 2);
        EXPECT_NE(refused.plan->report.text.find(last), std::string::npos) << refused.plan->report.text;
        EXPECT_NE(refused.plan->report.text.find(refused.says), std::string::npos) << refused.plan->report.text;
    }
}

}  // namespace
