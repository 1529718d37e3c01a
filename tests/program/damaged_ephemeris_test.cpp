// A damaged data file of the modern ephemeris, where SE_EPHE_PATH sends the
// library, refuses every answer of the precise mode (the list, the facts,
// the place, the path, the animation) in one line naming the file, with
// status 2: no NaN printed, written or drawn as if it were an answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/exit_status.h"
#include "support/ephemeris_files.h"
#include "support/paths.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(DamagedEphemeris, EveryPreciseAnswerIsRefusedNamingTheFile) {
    struct Damage {
        const char* file;
        long size;
        bool good_files_after;  // a search path: the damaged copy first, then the installed set
    };
    const Damage damages[] = {{"sepl_18.se1", 0, false}, {"semo_18.se1", 5000, false}, {"sepl_18.se1", 0, true}};
    const std::vector<std::vector<std::string>> requests = {
        {"--list", "2020", "2030", "--precise", "--csv"},
        {"--date", "2024-04-08", "--info", "--precise"},
        {"--date", "2024-04-08", "--info", "--precise", "--at", "32.78,-96.80"},
        {"--date", "2024-04-08", "--precise", "--path", "p.geojson"},
        {"--date", "2024-04-08", "--precise", "--headless", "--trace", "t.txt", "--record", "r.gif"},
    };
    for (const Damage& damage : damages) {
        const testrun::TempDir files;
        testephe::link_files_with_one_damaged(files.path(), damage.file, damage.size);
        std::string search = files.path();
        if (damage.good_files_after) {
            for (const auto& entry : fs::directory_iterator(files.path())) {
                if (entry.path().filename() != damage.file) fs::remove(entry.path());
            }
            search += ":" + testephe::installed_directory();
        }
        for (const auto& args : requests) {
            SCOPED_TRACE(search + " " + testing::PrintToString(args));
            const testrun::TempDir work;
            testrun::copy_file(testpaths::run_dir() + "/globe.map", work.path());
            testrun::Options options;
            options.workdir = work.path();
            options.trace = false;
            options.env = {"SE_EPHE_PATH=" + search};
            const testrun::Result r = testrun::run_korventa(args, options);
            EXPECT_EQ(r.status, gfx::kBadSettingStatus);
            const std::string refusal =
                "korventa: an ephemeris file cannot be read (damaged, cut short or not to be opened): ";
            EXPECT_EQ(r.err, refusal + files.file(damage.file) + "\n");
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(std::distance(fs::directory_iterator(work.path()), fs::directory_iterator()), 1) << "no output";
        }
    }
}

// The good files answer as before, and without any the analytical
// ephemeris does, with its notice.
TEST(DamagedEphemeris, GoodOrMissingFilesAnswer) {
    const testrun::TempDir all, none;
    testephe::link_files_with_one_damaged(all.path(), "", 0);
    for (const std::string& search : {all.path(), none.path()}) {
        SCOPED_TRACE(search);
        testrun::Options options;
        options.trace = false;
        options.env = {"SE_EPHE_PATH=" + search};
        const testrun::Result r = testrun::run_korventa({"--list", "2020", "2030", "--precise", "--csv"}, options);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_GT(std::count(r.out.begin(), r.out.end(), '\n'), 20) << "a row for each eclipse";
        EXPECT_EQ(r.out.find("nan"), std::string::npos);
        EXPECT_EQ(r.err.empty(), search == all.path()) << r.err;
    }
}

}  // namespace
