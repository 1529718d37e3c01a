// The command line read into the request: each option's value where it
// stands, in the GNU forms; the usage errors that stop the reading (the
// first one, naming its word), and the refusals of a wrong date or wrong
// years, kept in place of the value and replaced when the option comes
// again.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cli/request.h"
#include "support/request_words.h"
#include "support/console_text.h"
#include "timecal/calendar.h"

namespace {

using testrun::parse_words;

int32_t day_number(int32_t year, int32_t month, int32_t day) {
    int32_t n = 0;
    EXPECT_TRUE(date_to_day_number(year, month, day, &n));
    return n;
}

TEST(Request, EachOptionsValue) {
    const auto parsed = parse_words({"--adapter", "cga", "--trace", "t.txt", "--record", "r.gif", "--fps", "0",
                                     "--headless", "--date", "-584-05-28", "--info", "--csv", "--at", "45.5,-24,120",
                                     "--track", "--path", "p.geojson", "--precise", "--facts", "--video-size", "640X480"});
    EXPECT_FALSE(parsed->request.lunar);
    const Request& r = parsed->request;
    ASSERT_EQ(r.error, nullptr) << r.error_word;
    EXPECT_STREQ(r.adapter.adapter, "cga");
    EXPECT_STREQ(r.adapter.trace_path, "t.txt");
    EXPECT_STREQ(r.adapter.record_path, "r.gif");
    EXPECT_EQ(r.adapter.fps, 0);
    EXPECT_TRUE(r.adapter.headless);
    EXPECT_EQ(r.adapter.video_size.width, 640);
    EXPECT_EQ(r.adapter.video_size.height, 480);
    EXPECT_TRUE(r.date.right());
    EXPECT_EQ(r.date.value, day_number(-584, 5, 28));
    EXPECT_FALSE(r.list.given);
    EXPECT_TRUE(r.info && r.csv && r.track && r.precise && r.facts);
    EXPECT_TRUE(r.has_place);
    EXPECT_EQ(r.place.latitude, 45.5);
    EXPECT_EQ(r.place.longitude, -24.0);
    EXPECT_EQ(r.place.height_m, 120.0);
    EXPECT_STREQ(r.path_file, "p.geojson");
    EXPECT_EQ(r.lunation_text, nullptr);

    const auto plain = parse_words({"1232", "--list", "-4700", "+22700", "--at", "-90,180"});
    EXPECT_STREQ(plain->request.lunation_text, "1232");
    EXPECT_TRUE(plain->request.list.right());
    EXPECT_EQ(plain->request.list.value.from, -4700);
    EXPECT_EQ(plain->request.list.value.to, 22700);
    EXPECT_EQ(plain->request.place.height_m, 0.0);
    EXPECT_FALSE(plain->request.adapter.headless);
    EXPECT_EQ(plain->request.adapter.fps, 25);

    const auto lunar = parse_words({"--lunar", "1548", "--info", "--at", "1,2", "--csv", "--precise"});
    EXPECT_EQ(lunar->request.error, nullptr);
    EXPECT_TRUE(lunar->request.lunar);
    EXPECT_STREQ(lunar->request.lunation_text, "1548");  // --lunar takes no value of its own

    EXPECT_EQ(plain->request.adapter.video_size.width, 960);
    EXPECT_EQ(plain->request.adapter.video_size.height, 720);
    for (const char* size : {"32x24", "4096x3072", "1440x1080", "0320x0240"}) {
        EXPECT_EQ(parse_words({"--video-size", size})->request.error, nullptr) << size;
    }
}

TEST(Request, UsageErrorsNameTheirWord) {
    struct Case { std::vector<std::string> words; const char* word; };
    const Case cases[] = {
        {{"--frobnicate", "0"}, "--frobnicate"},
        {{"--frobnicate", "--adapter"}, "--frobnicate"},  // the first one stops the reading
        {{"-x"}, "-x"},
        {{"-xh"}, "-xh"},                                 // a cluster of short options stops at the first wrong one
        {{"--info=yes"}, "--info=yes"},                   // a value for an option without one
        {{"--frobnicate=1"}, "--frobnicate=1"},
        {{"--list=2020"}, "--list=2020"},                 // the second year missing
        {{"--frobnicate", "--help"}, "--frobnicate"},
        {{"--info", "1232", "1233"}, "1233"},             // with an option, a word too many
        {{"1232", "1233", "--headless"}, "1233"},
        {{"--adapter"}, "--adapter"},
        {{"--trace"}, "--trace"},
        {{"--fps", "fast"}, "fast"},
        {{"--fps", "1001"}, "1001"},
        {{"--fps", "-1"}, "-1"},
        {{"--fps", "12x"}, "12x"},
        {{"--date"}, "--date"},
        {{"--list", "2020"}, "--list"},
        {{"--at"}, "--at"},
        {{"--at", "91,0"}, "91,0"},
        {{"--at", "0,181"}, "0,181"},
        {{"--at", "0,0,-501"}, "0,0,-501"},
        {{"--at", "0,0,9001"}, "0,0,9001"},
        {{"--at", "1"}, "1"},
        {{"--at", "1,2,3,4"}, "1,2,3,4"},
        {{"--at", "1,nan"}, "1,nan"},
        {{"--at", " 1,2"}, " 1,2"},
        {{"--video-size"}, "--video-size"},
        {{"--video-size", "961x720"}, "961x720"},      // not 4:3
        {{"--video-size", "36x27"}, "36x27"},          // 4:3, but odd
        {{"--video-size", "24x18"}, "24x18"},          // too small
        {{"--video-size", "4104x3078"}, "4104x3078"},  // too large
        {{"--video-size", "960*720"}, "960*720"},
        {{"--video-size", "960x720x"}, "960x720x"},
        {{"--video-size", " 960x720"}, " 960x720"},
        {{"--video-size", "+960x720"}, "+960x720"},
        {{"--video-size", "960"}, "960"},
        {{"--video-size", "x720"}, "x720"},
        {{"--video-size", "9600000x7200000"}, "9600000x7200000"},
        {{"--path"}, "--path"},
        {{"--path", ""}, "--path"},
        {{"--path", "--info"}, "--path"},
        {{"--csv", "1232"}, "--csv"},
        {{"--csv", "--path", "p.geojson", "1232"}, "--csv"},
        {{"--path", "p.geojson", "--list", "1", "2"}, "--path"},
        {{"--date", "1999-08-11", "1232"}, "1232"},
        {{"--date", "nonsense", "1232"}, "1232"},
        {{"--lunar", "--track"}, "--track"},                // an eclipse of the Moon has no path
        {{"--path", "p.geojson", "--lunar", "1548"}, "--path"},
        {{"--lunar", "--csv", "1548"}, "--csv"},           // as for the Sun
    };
    for (const Case& c : cases) {
        const auto parsed = parse_words(c.words);
        const Request& r = parsed->request;
        SCOPED_TRACE(c.words.back());
        if (c.word == nullptr) {
            EXPECT_EQ(r.error, nullptr);
            continue;
        }
        ASSERT_NE(r.error, nullptr);
        EXPECT_STREQ(r.error_word, c.word);
    }
    // --csv is taken with a list, or with --info, from a place or not.
    EXPECT_EQ(parse_words({"--csv", "--list", "1", "2"})->request.error, nullptr);
    EXPECT_EQ(parse_words({"--csv", "--info", "--at", "1,2"})->request.error, nullptr);
    EXPECT_EQ(parse_words({"--csv", "--info", "1232"})->request.error, nullptr);
}

// The GNU forms: a value after '=' or in the next word alike, -h and -V (the
// first of a cluster counts), help and version ending the reading, "--"
// ending the options, a dash before digits a number. Without any option the
// words after the lunation are passed over, as the demonstration does.
TEST(Request, TheGnuForms) {
    struct Case { std::vector<std::string> words; std::vector<std::string> same_as; };
    const Case cases[] = {
        {{"--date=2024-04-08"}, {"--date", "2024-04-08"}},
        {{"--adapter=cga", "--fps=0", "--trace=t.txt", "--record=r.gif"},
         {"--adapter", "cga", "--fps", "0", "--trace", "t.txt", "--record", "r.gif"}},
        {{"--list=2020", "2030"}, {"--list", "2020", "2030"}},
        {{"--at=1,2", "--info", "--path=-"}, {"--at", "1,2", "--info", "--path", "-"}},
        {{"--date=", "--info"}, {"--date", "", "--info"}},
        {{"-8839", "--info"}, {"--info", "-8839"}},
        {{"--info", "--", "--x"}, {"--info", " --x"}},
        {{"--", "-h"}, {" -h"}},
        {{"-hV"}, {"--help"}},
        {{"-Vh"}, {"--version"}},
        {{"-h", "--frobnicate"}, {"--help"}},
        {{"--version", "--list"}, {"--version"}},
        {{"1232", "1233"}, {"1232"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words));
        const auto parsed = parse_words(c.words);
        const auto same = parse_words(c.same_as);
        const Request& r = parsed->request;
        const Request& s = same->request;
        ASSERT_EQ(r.error, nullptr) << r.error_word;
        ASSERT_EQ(s.error, nullptr) << s.error_word;
        EXPECT_EQ(r.help, s.help);
        EXPECT_EQ(r.version, s.version);
        EXPECT_EQ(r.info, s.info);
        EXPECT_EQ(r.date.given, s.date.given);
        EXPECT_EQ(r.date.value, s.date.value);
        EXPECT_EQ(r.date.refusal.text, s.date.refusal.text);
        EXPECT_EQ(r.list.value.from, s.list.value.from);
        EXPECT_EQ(r.list.value.to, s.list.value.to);
        EXPECT_EQ(r.has_place, s.has_place);
        EXPECT_EQ(r.adapter.fps, s.adapter.fps);
        for (const auto& [a, b] : {std::pair{r.adapter.adapter, s.adapter.adapter},
                                   {r.adapter.trace_path, s.adapter.trace_path},
                                   {r.adapter.record_path, s.adapter.record_path}, {r.path_file, s.path_file}}) {
            EXPECT_EQ(a == nullptr, b == nullptr);
            if (a != nullptr && b != nullptr) {
                EXPECT_STREQ(a, b);
            }
        }
        // The lunation word as it reads, blanks before it or not.
        EXPECT_EQ(r.lunation_text == nullptr, s.lunation_text == nullptr);
        if (r.lunation_text != nullptr && s.lunation_text != nullptr) {
            EXPECT_EQ(std::string(r.lunation_text), std::string(s.lunation_text).substr(s.lunation_text[0] == ' '));
        }
    }
}

// Each usage error says what is wrong with its own words.
TEST(Request, UsageErrorsSayWhatIsWrong) {
    struct Case { std::vector<std::string> words; const char* error; };
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option"},
        {{"-x"}, "unknown option"},
        {{"--adapter"}, "the option needs a value"},
        {{"--headless=1"}, "the option takes no value"},
        {{"--info", "1", "2"}, "a word too many"},
        {{"--fps", "x"}, "the frames per second must be from 0 to 1000"},
        {{"--path", ""}, "--path: the name of a .geojson file is needed"},
    };
    for (const Case& c : cases) {
        const auto parsed = parse_words(c.words);
        ASSERT_NE(parsed->request.error, nullptr) << c.words[0];
        EXPECT_STREQ(parsed->request.error, c.error) << c.words[0];
    }
}

constexpr char kDateForm[] = "korventa: a date has the form YYYY-MM-DD: ";
constexpr char kDateYear[] = "korventa: the year of a date must be from -4700 to 22700: ";
constexpr char kNoSuchDate[] = "korventa: the calendar has no such date (1582 October 4 is followed by October 15): ";
constexpr char kYear[] = "korventa: a year must be a whole number from -4700 to 22700: ";
constexpr char kReversed[] = "korventa: the first year is after the last: ";

// A wrong date or wrong years are no usage error: the refusal, one line on
// standard error with status 2 and the word marked for the console, stands in
// place of the value.
TEST(Request, RefusedValuesStandInPlaceOfTheValue) {
    struct Case { std::vector<std::string> words; bool date; const char* message; const char* shown; };
    const Case cases[] = {
        {{"--date", "1999"}, true, kDateForm, "1999"},
        {{"--date", "1999-08-11\x1b"}, true, kDateForm, "1999-08-11\x1b"},  // the console escapes it
        {{"--date", "22701-01-01"}, true, kDateYear, "22701-01-01"},
        {{"--date", "1582-10-10"}, true, kNoSuchDate, "1582-10-10"},
        {{"--list", "x", "2020"}, false, kYear, "x"},
        {{"--list", "2020", "22701"}, false, kYear, "22701"},
        {{"--list", "2030", "2020"}, false, kReversed, "2030 2020"},
        // Given again, the option's last value counts, right or wrong.
        {{"--date", "1999-08-11", "--date", "1999"}, true, kDateForm, "1999"},
        {{"--list", "2020", "2021", "--list", "1", "0"}, false, kReversed, "1 0"},
    };
    for (const Case& c : cases) {
        const auto parsed = parse_words(c.words);
        const Request& r = parsed->request;
        SCOPED_TRACE(c.words[1]);
        ASSERT_EQ(r.error, nullptr);
        const Report& refusal = c.date ? r.date.refusal : r.list.refusal;
        EXPECT_TRUE(c.date ? r.date.given : r.list.given);
        EXPECT_FALSE(c.date ? r.date.right() : r.list.right());
        EXPECT_EQ(unmarked(refusal.text), std::string(c.message) + c.shown + "\n");
        EXPECT_EQ(refusal.status, 2);
        EXPECT_TRUE(refusal.to_error);
        EXPECT_FALSE(refusal.utf8);
    }
    const auto again = parse_words({"--date", "1999", "--date", "1999-08-11", "--list", "x", "y", "--list", "1", "2"});
    EXPECT_TRUE(again->request.date.right());
    EXPECT_EQ(again->request.date.value, day_number(1999, 8, 11));
    EXPECT_TRUE(again->request.list.right());
    EXPECT_EQ(again->request.list.value.from, 1);
}

}  // namespace
