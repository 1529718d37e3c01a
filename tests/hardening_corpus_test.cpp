// Replays of the fuzz corpora in fuzz/corpus/<target>/: every seed, and
// every input that once broke the program, goes through the same entry
// point as in its fuzz target, here compiled with gcc and the sanitizers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/entry_points.h"
#include "support/paths.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

// The files of one target's corpus, in name order.
std::vector<std::string> corpus(const std::string& target) {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(testpaths::source_dir() + "/fuzz/corpus/" + target)) {
        if (entry.is_regular_file()) files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

template <class Entry>
void replay(const std::string& target, Entry entry_point) {
    const std::vector<std::string> files = corpus(target);
    ASSERT_FALSE(files.empty()) << target;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string bytes = testrun::read_file(file);
        entry_point(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
}

TEST(CorpusReplay, GlobeMap) { replay("globe_map", entry::draw_globe_map); }

TEST(CorpusReplay, FontFile) { replay("font_file", entry::draw_font_file); }

TEST(CorpusReplay, CommandLine) {
    ASSERT_TRUE(entry::load_coastline_file((testpaths::run_dir() + "/globe.map").c_str()));
    replay("command_line", entry::run_arguments);
}

}  // namespace
