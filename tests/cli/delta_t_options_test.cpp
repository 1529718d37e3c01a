// Delta T chosen on the command line: --delta-t's seconds and
// --delta-t-model's names read where they stand; a wrong word, and the two
// options together, refused in one line with status 2 before anything
// runs; the choice reaching the facts, the lists and the views from a
// place of both sources, and σ beside Delta T in --info.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "cli/run_plan.h"
#include "eclipse/delta_t_choice.h"
#include "eclipse/eclipse_circumstances.h"
#include "eclipse/local_circumstances.h"
#include "ephemeris/eclipse_prediction.h"
#include "finder/report.h"
#include "precise/precise_ephemeris.h"
#include "support/csv_fields.h"
#include "support/request_words.h"
#include "support/run_program.h"
#include "support/russian_texts.h"
#include "support/console_text.h"
#include "text/cp866_text.h"
#include "text/translation.h"
#include "timecal/delta_t.h"

namespace {

// The reports in Russian, as their texts are written here, in the test and
// in the program it runs.
const testrun::RussianTexts kRussian;

testrun::Result in_russian(const std::vector<std::string>& args) { return testrun::run_untraced(args, "ru_RU.UTF-8"); }

using testrun::parse_words;

RunPlan plan_of(const std::vector<std::string>& words) {
    const auto parsed = parse_words(words);
    EXPECT_EQ(parsed->request.error, nullptr) << testing::PrintToString(words);
    return resolve_request(parsed->request);
}

// What follows `label` (code page 866) on its line of a report, without
// the blanks that align it; empty when there is no such line.
std::string line_after(const std::string& text, const char* label) {
    const size_t at = text.find(label);
    if (at == std::string::npos) return "";
    const size_t from = text.find_first_not_of(' ', at + std::string(label).size());
    return text.substr(from, text.find('\n', from) - from);
}

// Seconds of the day of "YYYY/MM/DD  hh:mm:ss[.s]" or of "…Thh:mm:ss.s".
double clock_seconds(const std::string& instant) {
    const size_t colon = instant.find(':');
    if (colon == std::string::npos || colon < 2) return NAN;
    return std::stod(instant.substr(colon - 2, 2)) * 3600.0 + std::stod(instant.substr(colon + 1, 2)) * 60.0 +
           std::stod(instant.substr(colon + 4));
}

constexpr int32_t kLunation1185 = -8839;

TEST(DeltaTOptions, SecondsAndModelsRead) {
    struct Case { const char* text; double seconds; };
    const Case seconds[] = {
        {"900", 900.0}, {"-12.5", -12.5}, {"+0", 0.0}, {"2000000", 2.0e6}, {"-2000000.0", -2.0e6}, {"0.25", 0.25},
    };
    for (const Case& c : seconds) {
        const auto parsed = parse_words({"--delta-t", c.text});
        EXPECT_TRUE(parsed->request.delta_t.right()) << c.text;
        EXPECT_EQ(parsed->request.delta_t.value, c.seconds) << c.text;
    }
    for (const char* name : {"original", "espenak-meeus", "stephenson-2016", "swisseph"}) {
        const auto parsed = parse_words({"--delta-t-model", name});
        ASSERT_TRUE(parsed->request.delta_t_model.right()) << name;
        EXPECT_STREQ(parsed->request.delta_t_model.value->name, name);
    }
    // The library's model is the precise source's own Delta T.
    const auto swisseph = parse_words({"--delta-t-model", "swisseph"});
    const double jd = 2154116.0;  // 1185 May
    EXPECT_EQ(swisseph->request.delta_t_model.value->seconds(jd), precise_ephemeris().delta_t_seconds(jd));
    // Without a value either is a usage error naming it.
    for (const char* option : {"--delta-t", "--delta-t-model"}) {
        const auto parsed = parse_words({"1232", option});
        EXPECT_STREQ(parsed->request.error_word, option);
    }
}

// Each wrong word is refused when the run would use it, in one line naming
// it, a usage error (the hint of --help follows it); the model's refusal
// lists the names there are.
TEST(DeltaTOptions, WrongWordsRefusedInOneLine) {
    struct Case { std::vector<std::string> words; std::string says; };
    const std::string names = "original, espenak-meeus, stephenson-2016, swisseph: ";
    const Case cases[] = {
        {{"--delta-t", "2000000.5"}, "2000000.5"},
        {{"--delta-t", "-2000001"}, "-2000001"},
        {{"--delta-t", "1e3"}, "1e3"},
        {{"--delta-t", "0x10"}, "0x10"},
        {{"--delta-t", "inf"}, "inf"},
        {{"--delta-t", "nan"}, "nan"},
        {{"--delta-t", ""}, ": \n"},
        {{"--delta-t", "9x"}, "9x"},
        {{"--delta-t", ".5"}, ".5"},
        {{"--delta-t", "5."}, "5."},
        {{"--delta-t", "--1"}, "--1"},
        {{"--delta-t", " 5"}, " 5"},
        {{"--delta-t-model", "Original"}, names + "Original"},
        {{"--delta-t-model", "stephenson"}, names + "stephenson"},
        {{"--delta-t-model", ""}, names + "\n"},
        {{"--delta-t", "5", "--delta-t-model", "original"}, "--delta-t"},
        {{"--delta-t-model", "nope", "--delta-t", "5"}, "--delta-t-model"},  // both: that refusal first
    };
    const std::vector<std::vector<std::string>> modes = {
        {}, {"--info"}, {"--info", "--precise"}, {"--list", "1185", "1185"}, {"--at", "1,2", "--info"},
        {"--path", "p.geojson"}, {"--track"},
    };
    for (const Case& c : cases) {
        for (const auto& mode : modes) {
            std::vector<std::string> words = c.words;
            words.insert(words.end(), mode.begin(), mode.end());
            SCOPED_TRACE(testing::PrintToString(words));
            const RunPlan plan = plan_of(words);
            EXPECT_FALSE(plan.animate);
            EXPECT_TRUE(plan.path_file.empty());
            EXPECT_EQ(plan.report.status, 2);
            EXPECT_TRUE(plan.report.to_error);
            EXPECT_TRUE(plan.report.usage);
            EXPECT_EQ(plan.report.text.find('\n'), plan.report.text.size() - 1) << plan.report.text;
            EXPECT_NE(unmarked(plan.report.text).find(c.says), std::string::npos) << plan.report.text;
        }
    }
    // As the user sees it: the line on standard error and the hint of
    // --help, nothing else.
    const testrun::Result both = in_russian({"--delta-t", "5", "--delta-t-model", "original", "--info"});
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.out, "");
    EXPECT_EQ(both.err,
              "korventa: --delta-t и --delta-t-model вместе не задаются\n"
              "Попробуйте 'korventa --help', чтобы узнать больше.\n");
}

// σ stands beside Delta T in the facts of every source, the chosen model's
// name or the word that it was fixed with it: 32.2 s in 1185 (0.8 t², t =
// −6.35 centuries from 1820), 0.1 s in 1999.
TEST(DeltaTOptions, SigmaBesideDeltaT) {
    struct Case { std::vector<std::string> words; std::string line; };
    const Case cases[] = {
        {{"--info"}, std::string(CP866("849.4 с, ср. кв. погрешность 32.2 с"))},
        {{"--info", "--facts"}, std::string(CP866("849.4 с, ср. кв. погрешность 32.2 с"))},
        {{"--info", "--precise"}, std::string(CP866("833.8 с, ср. кв. погрешность 32.2 с"))},
        {{"--info", "--delta-t-model", "espenak-meeus"}, std::string(CP866("780.5 с (модель espenak-meeus), ср. кв. погрешность 32.2 с"))},
        {{"--info", "--precise", "--delta-t-model", "stephenson-2016"},
         std::string(CP866("954.0 с (модель stephenson-2016), ср. кв. погрешность 32.2 с"))},
        {{"--info", "--facts", "--delta-t", "-30.5"}, std::string(CP866("-30.5 с (задана), ср. кв. погрешность 32.2 с"))},
        {{"--info", "1232"}, std::string(CP866("65.3 с, ср. кв. погрешность 0.1 с"))},
        {{"--info", "1232", "--precise", "--delta-t", "64"}, std::string(CP866("64.0 с (задана), ср. кв. погрешность 0.1 с"))},
    };
    for (const Case& c : cases) {
        const RunPlan plan = plan_of(c.words);
        EXPECT_EQ(line_after(plan.report.text, CP866("Дельта T:")), c.line)
            << testing::PrintToString(c.words);
    }
}

// A model that is the source's own changes nothing but the Delta T line's
// name of it; a fixed Delta T an hour more than the source's puts every
// instant in UT an hour earlier, and the place of greatest eclipse 15.04°
// further east (the Earth's turn in an hour of UT).
TEST(DeltaTOptions, TheChoiceReachesTheFactsAndTheLists) {
    const auto without_delta_t_line = [](std::string text) {
        const size_t at = text.find(CP866("Дельта T:"));
        return at == std::string::npos ? text : text.erase(at, text.find('\n', at) - at);
    };
    EXPECT_EQ(without_delta_t_line(plan_of({"--info", "--delta-t-model", "original"}).report.text),
              without_delta_t_line(plan_of({"--info"}).report.text));
    EXPECT_EQ(without_delta_t_line(plan_of({"--info", "--precise", "--delta-t-model", "swisseph"}).report.text),
              without_delta_t_line(plan_of({"--info", "--precise"}).report.text));
    EXPECT_EQ(plan_of({"--list", "1100", "1300", "--delta-t-model", "original"}).report.text,
              plan_of({"--list", "1100", "1300"}).report.text);

    EclipseInfo prediction;
    predict_eclipse(kLunation1185, 0, &prediction);
    const double own = delta_t(prediction.greatest_jd);
    const std::string later = std::to_string(own + 3600.0);
    const RunPlan base = plan_of({"--info"}), moved = plan_of({"--info", "--delta-t", later});
    constexpr auto ut = CP866("(всемирное время, UT): ");
    EXPECT_NEAR(clock_seconds(line_after(base.report.text, ut)) - clock_seconds(line_after(moved.report.text, ut)),
                3600.0, 1.0);

    EclipseCircumstances c;
    lunation_circumstances(precise_ephemeris(), kLunation1185, &c, nullptr);
    const std::string precise_later = std::to_string(c.delta_t + 3600.0);
    const std::string list = plan_of({"--list", "1185", "1185", "--precise", "--csv"}).report.text;
    const std::string list_moved =
        plan_of({"--list", "1185", "1185", "--precise", "--csv", "--delta-t", precise_later}).report.text;
    // The row of 1185 by its columns' names.
    const auto row_of_1185 = [](const std::string& csv) {
        const std::vector<std::string> names = testcsv::fields(csv.substr(0, csv.find('\n')));
        const size_t at = csv.find("\n-8839,");
        const std::vector<std::string> values = testcsv::fields(csv.substr(at + 1, csv.find('\n', at + 1) - at - 1));
        std::map<std::string, std::string> row;
        for (size_t i = 0; i < names.size() && i < values.size(); ++i) row[names[i]] = values[i];
        return row;
    };
    auto a = row_of_1185(list), b = row_of_1185(list_moved);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(a["greatest_tt"], b["greatest_tt"]);
    EXPECT_NEAR(clock_seconds(a["greatest_ut"]) - clock_seconds(b["greatest_ut"]), 3600.0, 0.11);
    EXPECT_NEAR(std::stod(b["delta_t_s"]) - std::stod(a["delta_t_s"]), 3600.0, 0.051);
    EXPECT_NEAR(std::stod(b["lon"]) - std::stod(a["lon"]), 3600.0 * kEarthTurnDegreesPerSecond, 0.011);
    EXPECT_EQ(a["gamma"], b["gamma"]);
}

// The view from a place with a chosen Delta T, against the elements moved
// to it by the Earth's turn alone (the core's way): the same kind and
// maximum to the tenth of a second, on either source.
TEST(DeltaTOptions, TheChoiceReachesTheViewFromAPlace) {
    const LocalPlace novgorod{58.52, 31.27, 0.0};
    for (const bool precise : {false, true}) {
        const EphemerisSource& source = precise ? precise_ephemeris() : original_ephemeris();
        EclipseCircumstances facts;
        ElementPolynomials elements;
        lunation_circumstances(source, kLunation1185, &facts, &elements);
        for (const double offset : {-2500.0, 600.0, 9000.0}) {
            SCOPED_TRACE(std::to_string(offset) + (precise ? " precise" : ""));
            const double chosen = std::round(elements.delta_t + offset);
            ElementPolynomials moved;
            elements_for_delta_t(elements, chosen, &moved);
            LocalCircumstances expected;
            local_circumstances(moved, novgorod, &expected);
            std::vector<std::string> words = {"--info", "--at", "58.52,31.27", "--delta-t", std::to_string(chosen)};
            if (precise) words.push_back("--precise");
            const std::string text = plan_of(words).report.text;
            EXPECT_EQ(line_after(text, CP866("Вид затмения здесь:")), tr(local_kind_row(expected.kind).words));
            if (expected.kind == LocalKind::none) continue;
            std::string maximum;
            append_instant(&maximum, expected.maximum.ut, false);
            EXPECT_EQ(line_after(text, CP866("Наибольшая фаза (UT):")).substr(0, maximum.size()), maximum);
        }
    }
}

}  // namespace
