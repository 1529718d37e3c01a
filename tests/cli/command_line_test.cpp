// The command line as a GNU one: a wrong option is one line and the hint of
// --help before anything else happens; -h, -V and their clusters; a value
// after '=' or in the next word alike; "--"; "-" naming standard output for
// every output. And standard output is an output: a write it does not take
// is a failure with its message and status 3, and a pipe closed by its
// reader ends the program quietly by SIGPIPE.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "support/paths.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using testrun::run_korventa;

constexpr char kHint[] = "Try 'korventa --help' for more information.\n";

testrun::Result untraced(const std::vector<std::string>& args, testrun::Options options = {}) {
    options.trace = false;
    return run_korventa(args, options);
}

// One rule for the hint: every refusal of an option or its value (status
// 2) ends with it, whichever step of the run finds the fault: the reading of
// the command line, of a value (a date, the years), the precise mode's span
// or the display adapter.
TEST(CommandLine, AWrongOptionOrValueIsOneLineAndTheHintBeforeAnythingElse) {
    struct Case { std::vector<std::string> args; std::string line; };
    const Case cases[] = {
        {{"--frobnicate", "0"}, "korventa: unknown option: --frobnicate"},
        {{"-x"}, "korventa: unknown option: -x"},
        {{"--adapter"}, "korventa: the option needs a value: --adapter"},
        {{"--info=yes", "1232"}, "korventa: the option takes no value: --info=yes"},
        {{"--fps", "fast"}, "korventa: the frames per second must be from 0 to 1000: fast"},
        {{"--list", "2020"}, "korventa: the option needs two years (FROM TO): --list"},
        {{"--csv", "1232"}, "korventa: the option works only with --list or with --info: --csv"},
        {{"--date", "1999-08-11", "1232"}, "korventa: a date and a lunation number are not given together: 1232"},
        {{"--info", "1232", "1233"}, "korventa: a word too many: 1233"},
        {{"--date", "1999-8"}, "korventa: a date has the form YYYY-MM-DD: 1999-8"},
        {{"--date", "1999-13-01"},
         "korventa: the calendar has no such date (1582 October 4 is followed by October 15): 1999-13-01"},
        {{"--adapter", "ibm", "1232"}, "korventa: unknown display adapter (ega, vga, mcga, cga, hercules, none): ibm"},
        {{"--list", "2020", "20x"}, "korventa: a year must be a whole number from -4700 to 22700: 20x"},
        {{"--list", "2030", "2020"}, "korventa: the first year is after the last: 2030 2020"},
        {{"--list", "5399", "5400", "--precise"},
         "korventa: the precise mode covers the years from -5400 to 5399, "
         "and the years asked for reach beyond them"},
        {{"--delta-t", "x", "--info", "1232"}, "korventa: Delta T is given in seconds, from -2000000 to 2000000: x"},
    };
    for (const Case& c : cases) {
        const testrun::TempDir empty;
        testrun::Options options;
        options.workdir = empty.path();
        // A run that would print makes no trace: --trace is refused with it.
        options.trace = std::none_of(c.args.begin(), c.args.end(),
                                     [](const std::string& word) { return word == "--info" || word == "--list"; });
        const testrun::Result r = run_korventa(c.args, options);
        EXPECT_EQ(r.status, 2) << c.line;
        EXPECT_EQ(r.err, c.line + "\n" + kHint);
        EXPECT_TRUE(r.out.empty()) << c.line;
        EXPECT_TRUE(r.trace.empty()) << c.line;
    }
}

// A refusal of what was asked for (no eclipse near the date, an eclipse
// outside the precise mode's span) and the demonstration's own refusal have
// no hint of --help: they are no usage errors.
TEST(CommandLine, ARefusalOfWhatWasAskedForHasNoHint) {
    const std::vector<std::vector<std::string>> refused = {
        {"--date", "1999-08-25", "--info"}, {"--info", "--precise", "43294"}, {"0"}};
    for (const auto& args : refused) {
        const testrun::Result r = untraced(args);
        EXPECT_NE(r.status, 0) << args[0];
        EXPECT_FALSE(r.err.empty()) << args[0];
        EXPECT_EQ(r.err.find(kHint), std::string::npos) << r.err;
    }
}

TEST(CommandLine, HelpAndVersionInTheirShortAndLongForms) {
    const testrun::Result help = untraced({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: korventa [OPTIONS] [LUNATION]\n", 0), 0u) << help.out;
    const testrun::Result version = untraced({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("korventa 1.", 0), 0u) << version.out;
    EXPECT_NE(version.out.find("\nLicence: MIT"), std::string::npos) << version.out;
    EXPECT_NE(version.out.find("AGPL-3.0"), std::string::npos) << "this build links the ephemeris library";
    // The first of them counts, and ends the reading.
    const std::vector<std::vector<std::string>> as_help = {{"-h"}, {"-hV"}, {"--help", "--frobnicate"}};
    for (const auto& args : as_help) EXPECT_EQ(untraced(args).out, help.out) << args[0];
    const std::vector<std::vector<std::string>> as_version = {{"-V"}, {"-Vh"}, {"--version", "--list"}};
    for (const auto& args : as_version) EXPECT_EQ(untraced(args).out, version.out) << args[0];
    EXPECT_EQ(untraced({"-h"}).status, 0);
}

// Each form gives what its plain form gives, byte for byte.
TEST(CommandLine, TheGnuFormsGiveWhatThePlainOnesGive) {
    struct Case { std::vector<std::string> words, plain; };
    const Case cases[] = {
        {{"--date=1999-08-11", "--info"}, {"--date", "1999-08-11", "--info"}},
        {{"--list=2020", "2021"}, {"--list", "2020", "2021"}},
        {{"--info", "--at=48.5,10", "1232"}, {"--info", "--at", "48.5,10", "1232"}},
        {{"--info", "-8839"}, {"--info"}},  // a dash before digits is the lunation
        {{"--info", "--", "-8839"}, {"--info"}},
        {{"--info", "--", "--x"}, {"--info", "0"}},  // after "--" a plain word, read as a C number
        // Without options a second word is passed over, as the demonstration
        // passes it over.
        {{"0", "1232"}, {"0"}},
        {{"1232", "1233"}, {"1232"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words));
        const testrun::Result form = untraced(c.words);
        const testrun::Result plain = untraced(c.plain);
        EXPECT_EQ(form.status, plain.status);
        EXPECT_EQ(form.out, plain.out);
        EXPECT_EQ(form.err, plain.err);
    }
}

// "-" is standard output for every output, written there directly: the
// same bytes as the file, and no temporary left anywhere.
TEST(CommandLine, ADashIsStandardOutputForEveryOutput) {
    struct Case { std::string option, file; std::vector<std::string> rest; };
    const Case cases[] = {
        {"--path", "p.geojson", {"--precise", "--date", "2017-08-21"}},
        {"--trace", "t.txt", {"--headless", "--fps", "0", "1232"}},
        {"--record", "r.gif", {"--headless", "--fps", "0", "--adapter", "cga", "1232"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        const testrun::TempDir dir;
        testrun::copy_file(testpaths::run_dir() + "/globe.map", dir.path());
        testrun::Options options;
        options.workdir = dir.path();
        std::vector<std::string> to_file = {c.option, c.file};
        std::vector<std::string> to_output = {c.option, "-"};
        to_file.insert(to_file.end(), c.rest.begin(), c.rest.end());
        to_output.insert(to_output.end(), c.rest.begin(), c.rest.end());
        const testrun::Result file = untraced(to_file, options);
        ASSERT_EQ(file.status, 0) << file.err;
        const std::string bytes = testrun::read_file(dir.file(c.file));
        ASSERT_FALSE(bytes.empty());
        std::filesystem::remove(dir.file(c.file));
        const testrun::Result output = untraced(to_output, options);
        EXPECT_EQ(output.status, 0) << output.err;
        EXPECT_EQ(output.err, "");
        EXPECT_EQ(output.out, bytes);
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            left.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(left, std::vector<std::string>{"globe.map"}) << "no file named -, no temporary";
    }
}

// Every way of printing an answer fails with status 3 and its message where
// standard output takes nothing; the demonstration's own refusals keep their
// status.
TEST(StandardOutput, AWriteItDoesNotTakeIsAFailure) {
    const std::vector<std::vector<std::string>> answers = {
        {"--help"},
        {"--version"},
        {"--info", "1232"},
        {"--info", "0"},  // the demonstration's refusal, printed by --info
        {"--list", "2020", "2030"},
        {"--list", "2020", "2030", "--csv"},
        {"--info", "--at", "48.5,10", "--csv", "1232"},
        {"--path", "-", "1232"},
        {"--trace", "-", "--headless", "--fps", "0", "1232"},
        {"--record", "-", "--headless", "--fps", "0", "--adapter", "cga", "1232"},
    };
    struct Way { testrun::Stdout to; const char* reason; };
    for (const Way way : {Way{testrun::Stdout::device_full, "No space left on device"},
                          Way{testrun::Stdout::closed, "Bad file descriptor"}}) {
        for (const auto& args : answers) {
            SCOPED_TRACE(testing::PrintToString(args) + " " + way.reason);
            testrun::Options options;
            options.stdout_to = way.to;
            const testrun::Result r = untraced(args, options);
            EXPECT_EQ(r.status, 3);
            EXPECT_NE(r.err.find("standard output"), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(way.reason), std::string::npos) << r.err;
        }
    }
    // The demonstration's own refusal on a full standard output ends as it
    // always did.
    testrun::Options full;
    full.stdout_to = testrun::Stdout::device_full;
    const testrun::Result refusal = untraced({"0"}, full);
    EXPECT_EQ(refusal.status, 255);
}

// A trace or a recording sent to standard output that takes nothing says
// so in a sentence, in either language: standard output is no file name to
// put after "cannot create the trace".
TEST(StandardOutput, ItsMessagesReadAsSentences) {
    const std::vector<std::string> trace = {"--trace", "-", "--headless", "--fps", "0", "1232"};
    const std::vector<std::string> record = {"--record", "-", "--headless", "--fps", "0", "--adapter", "cga", "1232"};
    struct Case {
        std::vector<std::string> args;
        testrun::Stdout to;
        const char* english;
        const char* russian;
    };
    const Case cases[] = {
        {trace, testrun::Stdout::closed, "korventa: cannot write the trace to standard output: Bad file descriptor\n",
         "korventa: не удаётся отправить трассировку в стандартный вывод: Неправильный дескриптор файла\n"},
        {trace, testrun::Stdout::device_full,
         "korventa: error writing the trace to standard output: No space left on device\n",
         "korventa: ошибка записи трассировки в стандартный вывод: На устройстве не осталось свободного места\n"},
        {record, testrun::Stdout::closed,
         "korventa: cannot write the recording to standard output: Bad file descriptor\n",
         "korventa: не удаётся отправить запись в стандартный вывод: Неправильный дескриптор файла\n"},
        {record, testrun::Stdout::device_full,
         "korventa: error writing the recording to standard output: No space left on device\n",
         "korventa: ошибка при отправке записи в стандартный вывод: На устройстве не осталось свободного места\n"},
        {{"--path", "-", "1232"}, testrun::Stdout::device_full,
         "korventa: error writing to standard output: No space left on device\n",
         "korventa: ошибка записи в стандартный вывод: На устройстве не осталось свободного места\n"},
    };
    for (const Case& c : cases) {
        for (const char* locale : {"C.UTF-8", "ru_RU.UTF-8"}) {
            SCOPED_TRACE(std::string(locale) + " " + testing::PrintToString(c.args));
            testrun::Options options;
            options.stdout_to = c.to;
            options.env = testrun::locale_env(locale);
            const testrun::Result r = untraced(c.args, options);
            EXPECT_EQ(r.status, 3);
            EXPECT_EQ(r.err, locale[0] == 'C' ? c.english : c.russian);
        }
    }
}

// With standard output closed, a file the run writes does not take its
// place: the file holds its own bytes, and the answer is lost with status 3.
TEST(StandardOutput, AClosedOneGivesNoFileItsNumber) {
    const testrun::TempDir dir;
    testrun::Options options;
    options.workdir = dir.path();
    options.stdout_to = testrun::Stdout::closed;
    const testrun::Result r = untraced({"--path", "p.geojson", "--info", "1232"}, options);
    EXPECT_EQ(r.status, 3);
    const std::string geojson = testrun::read_file(dir.file("p.geojson"));
    EXPECT_EQ(geojson.rfind("{\"type\":\"FeatureCollection\"", 0), 0u);
    EXPECT_EQ(geojson.find("Lunation"), std::string::npos);
}

// A table cut short by a full disk is a failure, not a success.
TEST(StandardOutput, AFullDiskCutsTheTableAndFails) {
    testrun::Options options;
    options.file_size_limit = 1000;
    const testrun::Result r = untraced({"--list", "1900", "2100", "--csv"}, options);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "korventa: error writing to standard output: File too large\n");
    EXPECT_LE(r.out.size(), 1000u);
}

// A reader that has gone ends the program by SIGPIPE, as it ends every
// Unix tool, without a word.
TEST(StandardOutput, AClosedPipeEndsItQuietlyBySigpipe) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--list", "-4700", "22700"},
                                                 std::vector<std::string>{"--help"}}) {
        testrun::Options options;
        options.stdout_to = testrun::Stdout::unread_pipe;
        const testrun::Result r = untraced(args, options);
        EXPECT_EQ(r.signal, SIGPIPE) << args[0];
        EXPECT_EQ(r.err, "") << args[0];
    }
}

}  // namespace
