// What the program echoes of the words it was given reaches the terminal
// as text: a terminal's control sequences and invalid UTF-8 escaped, and a
// word of any length cut, in every message that repeats a word (an
// adapter's name, an unknown option, an output's name, a font file's name
// from the current directory, a date).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/paths.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

const std::string kLongWord(100000, 'a');

TEST(EchoedWords, ControlsEscapedAndLongWordsCut) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string shown;  // what stands for the word in the message
    };
    const Case cases[] = {
        {"adapter", {"--headless", "--adapter", "x\x1b[31mred\xff"}, ": x\\x1B[31mred\\xFF\n"},
        {"long adapter", {"--headless", "--adapter", kLongWord}, ": " + std::string(200, 'a') + "...\n"},
        {"unknown option", {"--bogus\x1b]0;title\a"}, ": --bogus\\x1B]0;title\\x07\n"},
        {"recording's name", {"--headless", "--record", "x\x1b[2J.bmp"}, ": x\\x1B[2J.bmp\n"},
        {"output's name", {"--headless", "--trace", "missing/\x1b[2J\xc2\x9b.txt", "1232"},
         "missing/\\x1B[2J\\u009B.txt: "},
        {"date", {"--date", "\x1b[2J"}, ": \\x1B[2J\n"},
        {"output's name in UTF-8", {"--headless", "--trace", "missing/файл.txt", "1232"}, "missing/файл.txt: "},
        {"records' name", {"--date", "1185-05-01", "--records", "missing/\x1b[2Jзаписи.csv"},
         "missing/\\x1B[2Jзаписи.csv: "},
    };
    // A usage error prints the usage after its line.
    const size_t usage = testrun::run_untraced({"--help"}).out.size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testrun::Result r = testrun::run_untraced(c.args);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find(c.shown), std::string::npos) << r.err.substr(0, 400);
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
        EXPECT_EQ(r.err.find('\a'), std::string::npos);
        EXPECT_LT(r.err.size(), usage + 400u) << "a long word stays short";
    }
}

// A word typed in a locale of a one-byte character set comes back in it:
// the file name "тест" in KOI8-R.
TEST(EchoedWords, InTheUsersCharacterSet) {
    const std::string koi8_name = "missing/\xd4\xc5\xd3\xd4.txt";
    const testrun::Result r = testrun::run_untraced({"--headless", "--trace", koi8_name, "1232"}, "ru_RU.KOI8-R");
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find(koi8_name + ": "), std::string::npos) << r.err;
}

// A font file of the current directory with a terminal's controls in its
// name, skipped as no font: its name is shown escaped.
TEST(EchoedWords, AFontFilesName) {
    const testrun::TempDir dir;
    testrun::copy_file(testpaths::run_dir() + "/globe.map", dir.path());
    const std::string name = "\x1b[31mBAD.FON";
    testrun::Options options;
    options.workdir = dir.path();
    options.trace = false;
    {
        std::FILE* font = std::fopen(dir.file(name).c_str(), "w");
        ASSERT_NE(font, nullptr);
        std::fputs("no font", font);
        std::fclose(font);
    }
    const testrun::Result r = testrun::run_korventa({"--headless", "--trace", "/dev/zero"}, options);
    EXPECT_NE(r.err.find("font \\x1B[31mBAD.FON skipped"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
}

}  // namespace
