// Data files of the modern ephemeris that cannot be read (emptied, cut
// short, or not to be opened by the user) are found wherever they lie in the span, named by their path, also
// where such a copy comes earlier in the search than the good files; files
// that are only missing are no fault, and the analytical ephemeris standing
// in for them never looks at a file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "precise/precise_ephemeris.h"
#include "support/ephemeris_files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class DamagedFiles : public testing::Test {
protected:
    void TearDown() override { precise_use_directory(nullptr); }

    // The fault of the files in `directory` (a search path of one or more).
    static PreciseFault fault_in(const std::string& directory) {
        precise_use_directory(directory.c_str());
        return precise_fault();
    }
};

TEST_F(DamagedFiles, EachDamagedFileIsNamed) {
    struct Case {
        const char* file;
        long size;  // bytes kept
    };
    const Case cases[] = {
        {"sepl_18.se1", 0},       // the planets of 1800–2400, emptied
        {"semo_18.se1", 5000},    // the Moon of 1800–2400, cut short
        {"sepl_18.se1", 300000},  // cut in the middle
        {"semo_06.se1", 0},       // a file away from the present
        {"seplm54.se1", 0},       // the first file of the set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " of " + std::to_string(c.size) + " bytes");
        const testrun::TempDir dir;
        testephe::link_files_with_one_damaged(dir.path(), c.file, c.size);
        const PreciseFault fault = fault_in(dir.path());
        EXPECT_TRUE(fault.found);
        EXPECT_EQ(std::string(fault.file), dir.file(c.file));
    }
}

// SE_EPHE_PATH and the directory may name several places: a damaged copy in
// the first hides the good files of the second, and is named.
TEST_F(DamagedFiles, ADamagedCopyEarlierInTheSearch) {
    const testrun::TempDir dir;
    testephe::link_files_with_one_damaged(dir.path(), "sepl_18.se1", 0);
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        if (entry.path().filename() != "sepl_18.se1") fs::remove(entry.path());
    }
    const PreciseFault fault = fault_in(dir.path() + ":" + testephe::installed_directory());
    EXPECT_TRUE(fault.found);
    EXPECT_EQ(std::string(fault.file), dir.file("sepl_18.se1"));
}

// A file the user may not open (its permissions) is named as well, where
// the library would pass over it as missing and fall back silently. As root,
// who may open any file, the check runs in a child as the user nobody.
TEST_F(DamagedFiles, AFileThatMayNotBeOpenedIsNamed) {
    const testrun::TempDir dir;
    testephe::link_files_with_one_damaged(dir.path(), "", 0);
    fs::remove(dir.file("semo_18.se1"));
    fs::copy_file(testephe::installed_directory() + "/semo_18.se1", dir.file("semo_18.se1"));
    ASSERT_EQ(chmod(dir.file("semo_18.se1").c_str(), 0), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    auto named = [&dir] {
        const PreciseFault fault = fault_in(dir.path());
        return fault.found && std::string(fault.file) == dir.file("semo_18.se1");
    };
    if (geteuid() != 0) {
        EXPECT_TRUE(named());
        return;
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const uid_t nobody = 65534;
        _exit(setgid(nobody) == 0 && setuid(nobody) == 0 && named() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// No fault where every file reads, where only some are there (the library
// names the files it looked for in vain beyond them) or where none is.
TEST_F(DamagedFiles, MissingFilesAreNoFault) {
    const testrun::TempDir all, some, none;
    testephe::link_files_with_one_damaged(all.path(), "", 0);
    for (const char* name : {"sepl_18.se1", "semo_18.se1"}) {
        fs::create_symlink(testephe::installed_directory() + "/" + name, some.file(name));
    }
    for (const std::string& directory : {all.path(), some.path(), none.path()}) {
        SCOPED_TRACE(directory);
        EXPECT_FALSE(fault_in(directory).found);
        SkyPositions places;
        precise_ephemeris().positions(2457987.268521, &places);  // 2017
        EXPECT_TRUE(std::isfinite(places.moon_ra) && std::isfinite(places.sun_distance));
        EXPECT_FALSE(precise_fault().found);
    }
    precise_use_directory(nullptr);
    EXPECT_FALSE(precise_fault().found);
}

// A file that fails after the probes, at a position asked for within the
// span, counts as well: its NaN is no answer.
TEST_F(DamagedFiles, APositionThatFailsWithinTheSpan) {
    const testrun::TempDir dir;
    testephe::link_files_with_one_damaged(dir.path(), "", 0);
    ASSERT_FALSE(fault_in(dir.path()).found);
    fs::remove(dir.file("semo_12.se1"));  // the Moon of 1200–1800, replaced by an empty file
    std::ofstream(dir.file("semo_12.se1")).close();
    SkyPositions places;
    precise_ephemeris().positions(2268923.5, &places);  // 1500
    EXPECT_TRUE(std::isnan(places.moon_ra));
    const PreciseFault fault = precise_fault();
    EXPECT_TRUE(fault.found);
    EXPECT_EQ(std::string(fault.file), dir.file("semo_12.se1"));
}

// Without files the analytical ephemeris never opens one: a damaged file
// where the library would look first hides nothing.
TEST_F(DamagedFiles, TheAnalyticalEphemerisReadsNoFile) {
    const testrun::TempDir dir;
    ASSERT_FALSE(fault_in(dir.path()).found);
    ASSERT_FALSE(precise_uses_files());
    std::ofstream(dir.file("semo_12.se1")).close();  // appears once the choice is made
    SkyPositions places;
    precise_ephemeris().positions(2268923.5, &places);
    EXPECT_TRUE(std::isfinite(places.moon_ra));
    EXPECT_FALSE(precise_fault().found);
}

}  // namespace
