// The outputs of a request checked before anything runs: an output that the
// mode does not make, a name that no file can have and two outputs on one
// file are refused in one line with status 2; every other name is left for
// its creation to judge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/output_check.h"
#include "platform/text/cp866.h"
#include "support/request_words.h"
#include "support/russian_texts.h"
#include "support/temp_dir.h"
#include "support/console_text.h"

namespace {

// The reports in Russian, as their texts are written here.
const testrun::RussianTexts kRussian;

using testrun::parse_words;

TEST(OutputCheck, RefusedOutputs) {
    const testrun::TempDir dir;
    const std::string d = dir.path();
    const std::string long_name(256, 'n');
    std::string long_path;
    while (long_path.size() < 4096) long_path += "dir/";
    struct Case {
        std::vector<std::string> words;
        std::string refusal;  // UTF-8 of the line after "korventa: "
    };
    const std::string shows = " записывает показ, а с ";
    const std::string kNoVideo = "--video-size задаёт размер видео, а --record ФАЙЛ.webm или ФАЙЛ.mp4 не дан\n";
    const std::string up = d + "/../" + d.substr(d.rfind('/') + 1) + "/x.gif";  // the same directory
    const Case cases[] = {
        {{"--info", "--trace", "t.txt"}, "--trace" + shows + "--info показа нет\n"},
        {{"--info", "--trace", "/nonexistent/d/t"}, "--trace" + shows + "--info показа нет\n"},
        {{"--list", "2000", "2001", "--record", "a.gif"}, "--record" + shows + "--list показа нет\n"},
        {{"--at", "1,2", "--list", "2000", "2001", "--trace", "t"}, "--trace" + shows + "--list показа нет\n"},
        {{"--at", "1,2", "--info", "--record", "a.png"}, "--record" + shows + "--info показа нет\n"},
        {{"--path", "p.geojson", "--trace", "t"}, "--trace" + shows + "--path показа нет\n"},
        {{"--lunar", "--info", "--trace", "t"}, "--trace" + shows + "--info показа нет\n"},
        {{"--lunar", "--list", "2000", "2001", "--record", "l.gif"}, "--record" + shows + "--list показа нет\n"},
        {{"--trace", ""}, "--trace: пустое имя файла\n"},
        {{"--record", long_name + ".gif"},
         "--record: имя файла длиннее 255 байт: " + long_name.substr(0, 200) + "...\n"},
        {{"--trace", "d/" + long_name + "/t"},
         "--trace: имя файла длиннее 255 байт: d/" + long_name.substr(0, 198) + "...\n"},
        {{"--trace", long_path}, "--trace: путь длиннее 4095 байт: " + long_path.substr(0, 200) + "...\n"},
        {{"--trace", d + "/x.gif", "--record", d + "/./x.gif"},
         "--trace и --record пишут в один файл: " + d + "/./x.gif\n"},
        {{"--trace", d + "/x.gif", "--record", up}, "--trace и --record пишут в один файл: " + up + "\n"},
        // A size for a video that is not made.
        {{"--video-size", "640x480"}, kNoVideo},
        {{"--record", "a.gif", "--video-size", "640x480"}, kNoVideo},
        {{"--record", "-", "--video-size", "640x480"}, kNoVideo},
        {{"--info", "--video-size", "640x480"}, kNoVideo},
    };
    for (const Case& c : cases) {
        const auto parsed = parse_words(c.words);
        ASSERT_EQ(parsed->request.error, nullptr) << testing::PrintToString(c.words);
        const Report r = output_refusal(parsed->request);
        EXPECT_EQ(platform::cp866_to_utf8(unmarked(r.text).c_str()), "korventa: " + c.refusal) << testing::PrintToString(c.words);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.to_error);
    }
}

TEST(OutputCheck, OutputsThatMayBeTried) {
    const testrun::TempDir dir;
    const std::string d = dir.path();
    const std::vector<std::vector<std::string>> requests = {
        {},
        {"--trace", d + "/t.txt", "--record", d + "/t.gif"},
        {"--trace", "d/" + std::string(255, 'n') + "/t"},       // a component of 255 bytes is one a file may have
        {"--trace", "missing/t.txt"},                            // its creation says what is wrong
        {"--trace", "-"},                                        // standard output
        {"--trace", "/dev/zero", "--record", "/dev/zero"},       // a device takes both
        {"--info", "--path", d + "/p.geojson"},
        {"--path", d + "/p.geojson", "--track"},
        {"--lunar", "--record", d + "/l.gif"},                  // the Moon's eclipse animated
        {"--record", d + "/v.WebM", "--video-size", "640x480"},  // a video, of any case
        {"--record", d + "/v.mp4", "--video-size", "640x480", "--fps", "0"},
        {"--date", "1999-08-11", "--record", d + "/r.png", "--trace", d + "/r.txt"},
    };
    for (const auto& words : requests) {
        const auto parsed = parse_words(words);
        ASSERT_EQ(parsed->request.error, nullptr) << testing::PrintToString(words);
        EXPECT_EQ(output_refusal(parsed->request).text, "") << testing::PrintToString(words);
    }
}

}  // namespace
