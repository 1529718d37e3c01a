// Whole runs of the Moon's eclipses (--lunar): the animation's trace from
// the demonstration's title to its closing message, one frame every two
// minutes through the phases in their order, on every adapter; the facts;
// with Delta T as the Sun's facts give it; and the refusals with their
// statuses, where their messages go and no graphics call before them.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "driver/lunar_frames.h"
#include "support/run_program.h"

namespace {

using testrun::run_korventa;

// The lines of the trace whose operation is `name`.
std::vector<std::string> named(const std::vector<std::string>& trace, const std::string& name) {
    std::vector<std::string> found;
    for (const std::string& line : trace) {
        if (line.rfind(name + " ", 0) == 0) found.push_back(line);
    }
    return found;
}

// Seconds of the day of a date line's text "\r2025/03/14  06:59:08 ".
int clock_seconds(const std::string& outtext) {
    const size_t at = outtext.find("  ");
    return std::stoi(outtext.substr(at + 2, 2)) * 3600 + std::stoi(outtext.substr(at + 5, 2)) * 60 +
           std::stoi(outtext.substr(at + 8, 2));
}

const char* const kTitle[] = {
    "_setvisualpage 0",      "_setactivepage 0",       "_settextcolor 14",          "_settextposition 10 25",
    "_outtext \"КОРВЕНТА\"", "_settextcolor 12",       "_settextposition 13 35",    "_outtext \"Версия 1.2\"",
    "_settextcolor 11",      "_settextposition 15 28", "_outtext \"Разработка: команда КОРВЕНТЫ\"",
};

// This show's own captions in a language: the sky's phases and the globe's.
struct Captions {
    const char* locale;
    const char* outside;
    const char* penumbral;
    const char* partial;
    const char* total;
    const char* globe;
};

const Captions kCaptions[] = {
    {"C.UTF-8", "The Moon outside the shadow", "Penumbral phase", "Partial phase", "Total phase",
     "The Earth seen from the Moon"},
    {"ru_RU.UTF-8", "Луна вне тени Земли", "Полутеневая фаза", "Частная фаза", "Полная фаза",
     "Земля, какой её видно с Луны"},
};

// The total eclipse of 2025 March 14: the demonstration's title, then a
// frame every two minutes from before P1 to after P4, each with its date
// line two minutes after the one before and the phase's caption, the phases
// in the order of the eclipse; then the closing message over the last frame
// and the display restored. The captions speak the user's language; the
// demonstration's title and closing message are the same in every one.
TEST(LunarRun, TheAnimationsTrace) {
    LunarShow show;
    lunation_lunar_circumstances(original_ephemeris(), 1548, &show.facts, &show.elements);
    const int32_t frames = lunar_frame_span(show).count;
    for (const Captions& words : kCaptions) {
        SCOPED_TRACE(words.locale);
        testrun::Options options;
        options.env = testrun::locale_env(words.locale);
        const testrun::Result r = run_korventa({"--lunar", "1548"}, options);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        ASSERT_GT(r.trace.size(), 20u);
        EXPECT_EQ(r.trace[0], "_setvideomode 16 -> 25");
        for (size_t i = 0; i < std::size(kTitle); ++i) EXPECT_EQ(r.trace[2 + i], kTitle[i]);
        EXPECT_EQ(static_cast<int32_t>(named(r.trace, "_clearscreen").size()), frames);

        std::vector<std::string> date_lines, phases;
        size_t globe_captions = 0;
        for (const std::string& line : named(r.trace, "_outtext")) {
            if (line.rfind("_outtext \"\\r", 0) == 0) date_lines.push_back(line);
            if (line == std::string("_outtext \"") + words.globe + "\"") ++globe_captions;
            for (const char* phase : {words.outside, words.penumbral, words.partial, words.total}) {
                if (line == std::string("_outtext \"") + phase + "\"" && (phases.empty() || phases.back() != phase)) {
                    phases.push_back(phase);
                }
            }
        }
        ASSERT_EQ(static_cast<int32_t>(date_lines.size()), frames);
        EXPECT_EQ(static_cast<int32_t>(globe_captions), frames);
        for (size_t i = 1; i < date_lines.size(); ++i) {
            EXPECT_EQ(clock_seconds(date_lines[i]) - clock_seconds(date_lines[i - 1]), 120) << date_lines[i];
        }
        EXPECT_EQ(phases, (std::vector<std::string>{words.outside, words.penumbral, words.partial, words.total,
                                                     words.partial, words.penumbral, words.outside}));
        const size_t n = r.trace.size();
        EXPECT_EQ(r.trace[n - 4], "_settextcolor 12");
        EXPECT_EQ(r.trace[n - 3], "_settextposition 12 16");
        EXPECT_EQ(r.trace[n - 2], "_outtext \"Моделирование завершено. Нажмите любую клавишу...\"");
        EXPECT_EQ(r.trace[n - 1].rfind("_setvideomode -1 -> ", 0), 0u);
    }
}

// Every adapter draws the same frames, the discs by _ellipse on each.
TEST(LunarRun, OnEveryAdapter) {
    size_t frames = 0;
    for (const char* adapter : {"ega", "vga", "mcga", "cga", "hercules"}) {
        const testrun::Result r = run_korventa({"--lunar", "--adapter", adapter, "1231"});  // 1999 July 28
        ASSERT_EQ(r.status, 0) << adapter << r.err;
        const size_t cleared = named(r.trace, "_clearscreen").size();
        if (frames == 0) frames = cleared;
        EXPECT_EQ(cleared, frames) << adapter;
        EXPECT_GE(named(r.trace, "_ellipse").size(), 2 * frames) << adapter;
    }
    EXPECT_GT(frames, 60u);
}

// The facts print on standard output with status 0; a full moon without an
// eclipse is refused there with 255 before any graphics call, a path asked
// of the Moon is a usage error, a date with no lunar eclipse near it is
// refused on standard error with 2. In the Russian locale, where the texts
// read as they were written.
TEST(LunarRun, FactsAndRefusals) {
    struct Case { std::vector<std::string> args; int status; const char* out_starts; const char* err_starts; };
    const Case cases[] = {
        {{"--lunar", "1548", "--info", "--precise"}, 0, "Лунация:                               1548\n", ""},
        {{"--lunar", "--list", "2025", "2025", "--csv"}, 0, "lunation,civil_date,greatest_tt,greatest_ut,", ""},
        {{"--lunar", "1549"}, 255, "Затмения Луны в это полнолуние нет!\n", ""},
        {{"--lunar", "1549", "--info"}, 255, "Затмения Луны в это полнолуние нет!\n", ""},
        {{"--lunar", "1548", "--track"}, 2, "", "korventa: у затмения Луны нет полосы на Земле: --track\n"},
        {{"--lunar", "--date", "2025-03-20"}, 2, "", "korventa: вблизи даты 2025/03/20 лунного затмения быть"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // The facts and the list show nothing to trace, and refuse a trace.
        auto has = [&c](const char* word) { return std::find(c.args.begin(), c.args.end(), word) != c.args.end(); };
        testrun::Options options;
        options.trace = !has("--info") && !has("--list");
        options.env = testrun::locale_env("ru_RU.UTF-8");
        const testrun::Result r = run_korventa(c.args, options);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out.rfind(c.out_starts, 0), 0u) << r.out;
        EXPECT_EQ(r.err.rfind(c.err_starts, 0), 0u) << r.err;
        EXPECT_TRUE(r.trace.empty());
    }
}

// The line that begins with `label` in a report; empty where none does.
std::string line_of(const std::string& text, const std::string& label) {
    const size_t at = text.find("\n" + label);
    if (at == std::string::npos) return "";
    return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

// The Delta T line of the Moon's facts is the one of the Sun's: σ of the
// year beside the value, and the name of the model or "given" when one was
// chosen, for both sources and in both languages. The eclipse of the Moon of
// 1185 April 16 and that of the Sun two weeks later share σ; only the
// values, of other instants, differ.
TEST(LunarRun, TheDeltaTLineIsTheSuns) {
    struct Case { std::vector<std::string> args; const char* english; };
    const Case cases[] = {
        {{}, "849.5 s, standard error 32.2 s"},
        {{"--precise"}, "833.9 s, standard error 32.2 s"},
        {{"--delta-t", "900"}, "900.0 s (given), standard error 32.2 s"},
        {{"--precise", "--delta-t", "-30.5"}, "-30.5 s (given), standard error 32.2 s"},
        {{"--delta-t-model", "espenak-meeus"}, "780.7 s (model espenak-meeus), standard error 32.2 s"},
        {{"--precise", "--delta-t-model", "stephenson-2016"}, "954.1 s (model stephenson-2016), standard error 32.2 s"},
    };
    const std::regex value("-?[0-9]+\\.[0-9] ");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::vector<std::string> lunar = {"--lunar", "--info"}, solar = {"--info"};
        lunar.insert(lunar.end(), c.args.begin(), c.args.end());
        solar.insert(solar.end(), c.args.begin(), c.args.end());
        const testrun::Result english = testrun::run_untraced(lunar, "C.UTF-8");
        EXPECT_EQ(line_of(english.out, "Delta T:"), std::string("Delta T:                               ") + c.english);
        const std::string moon = line_of(testrun::run_untraced(lunar, "ru_RU.UTF-8").out, "Дельта T:");
        const std::string sun = line_of(testrun::run_untraced(solar, "ru_RU.UTF-8").out, "Дельта T:");
        EXPECT_NE(moon.find("ср. кв. погрешность 32.2 с"), std::string::npos) << moon;
        EXPECT_EQ(std::regex_replace(moon, value, "X "), std::regex_replace(sun, value, "X ")) << moon << '\n' << sun;
    }
}

}  // namespace
