// The program's output files never claim success when they failed: a full
// disk or a place that cannot be written gives the file's name, the reason
// and status 3, and leaves nothing under the file's name; a stop signal in
// the middle of a run leaves valid files of what was shown so far, and a
// second one ends the program at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "platform/desktop/window_snapshot.h"
#include "support/gif_file.h"
#include "support/paths.h"
#include "support/png_image.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kOutputFailed = gfx::kOutputFailedStatus;

// The names in a directory, hidden ones (the temporaries) included.
std::vector<std::string> names_in(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A run directory with the coastlines and nothing else.
struct RunDir {
    testrun::TempDir dir;
    RunDir() { testrun::copy_file(testpaths::run_dir() + "/globe.map", dir.path()); }
    std::string file(const std::string& name) const { return dir.file(name); }
};

// Files that outgrow what the disk holds: the writes fail part way through
// the run (the trace has some 3.7 MB, the recording some hundreds of kB, the
// last screen some kB), the reason is said, and no file is left.
TEST(FullDisk, AnOutputThatCannotBeWrittenWhollyLeavesNoFile) {
    struct Case {
        std::vector<std::string> outputs;
        long limit;
        std::string named;
    };
    const Case cases[] = {
        {{"--trace", "t.txt"}, 100000, "t.txt"},
        {{"--record", "run.gif"}, 20000, "run.gif"},
        {{"--record", "last.png"}, 1000, "last.png"},
        {{"--trace", "t.txt", "--record", "run.gif"}, 100000, "t.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        const RunDir run;
        testrun::Options options;
        options.workdir = run.dir.path();
        options.trace = false;
        options.file_size_limit = c.limit;
        std::vector<std::string> args = c.outputs;
        args.push_back("1232");
        const testrun::Result r = testrun::run_korventa(args, options);
        EXPECT_EQ(r.status, kOutputFailed) << r.err;
        EXPECT_NE(r.err.find(c.named + ": File too large"), std::string::npos) << r.err;
        EXPECT_EQ(names_in(run.dir.path()), std::vector<std::string>{"globe.map"});
    }
}

// /dev/full takes no byte: through a link of that name, the trace and the
// recording fail with its reason; the link is the user's and stays.
TEST(FullDisk, ADeviceThatTakesNothingIsAFailure) {
    for (const char* name : {"t.txt", "run.gif"}) {
        SCOPED_TRACE(name);
        const RunDir run;
        ASSERT_EQ(symlink("/dev/full", run.file(name).c_str()), 0);
        testrun::Options options;
        options.workdir = run.dir.path();
        options.trace = false;
        const std::string option = std::string(name) == "t.txt" ? "--trace" : "--record";
        const testrun::Result r = testrun::run_korventa({option, name, "1232"}, options);
        EXPECT_EQ(r.status, kOutputFailed);
        EXPECT_NE(r.err.find(std::string(name) + ": No space left on device"), std::string::npos) << r.err;
        EXPECT_EQ(names_in(run.dir.path()), (std::vector<std::string>{"globe.map", name}));
        EXPECT_TRUE(fs::is_symlink(run.file(name)));
    }
}

// A signal that dumps a core would leave a file "core" beside the outputs.
const std::vector<std::string> kWithoutCoreFile = {"sh", "-c", "ulimit -c 0 && exec \"$@\"", "sh"};

// A file that may not grow beyond 100 blocks of 512 bytes, with the signal
// that says so at its default: the program ends by it, as under `ulimit -f
// 100`, and its temporaries go first.
TEST(FullDisk, AFileThatMayNotGrowLeavesNoTemporary) {
    const RunDir run;
    testrun::Options options;
    options.workdir = run.dir.path();
    options.trace = false;
    options.wrapper = {"sh", "-c", "ulimit -c 0 && ulimit -f 100 && exec \"$@\"", "sh"};
    for (const char* output : {"--trace", "--record"}) {
        SCOPED_TRACE(output);
        const std::string name = std::string(output) == "--trace" ? "t.txt" : "run.gif";
        const testrun::Result r = testrun::run_korventa({output, name, "1232"}, options);
        EXPECT_EQ(r.signal, SIGXFSZ) << r.status << r.err;
        EXPECT_EQ(names_in(run.dir.path()), std::vector<std::string>{"globe.map"});
    }
}

// A small file system of its own, mounted in a mount namespace of the run's
// own: only where the tests may mount (as root). The wrapper lists what is
// left in it after the run.
std::vector<std::string> on_own_file_system(const std::string& dir, const std::string& mount_options) {
    return {"unshare", "-m", "sh", "-c",
            "d=$1; shift; mount -t tmpfs -o " + mount_options + " tmpfs \"$d\" || exit 99; \"$@\"; s=$?; "
            "echo \"left:$(ls -A \"$d\")\" >&2; exit $s",
            "sh", dir};
}

bool may_mount() { return geteuid() == 0 && access("/usr/bin/unshare", X_OK) == 0; }

TEST(FullDisk, AFullFileSystem) {
    if (!may_mount()) GTEST_SKIP() << "mounting a file system needs root";
    const RunDir run;
    fs::create_directory(run.file("small"));
    testrun::Options options;
    options.workdir = run.dir.path();
    options.trace = false;
    options.wrapper = on_own_file_system(run.file("small"), "size=64k");
    const testrun::Result r =
        testrun::run_korventa({"--trace", "small/t.txt", "--record", "small/run.gif", "1232"}, options);
    ASSERT_NE(r.status, 99) << "could not mount: " << r.err;
    EXPECT_EQ(r.status, kOutputFailed);
    EXPECT_NE(r.err.find("small/t.txt: No space left on device"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("left:\n"), std::string::npos) << "nothing left in the file system: " << r.err;
}

// A place that cannot be written is refused before anything is drawn, with
// the reason.
TEST(ReadOnly, AnOutputThatCannotBeCreatedIsRefusedAtOnce) {
    const RunDir run;
    const std::string locked = run.file("locked");
    fs::create_directory(locked);
    testrun::Options options;
    options.workdir = run.dir.path();
    std::string reason = "Permission denied";
    if (may_mount()) {
        options.wrapper = on_own_file_system(locked, "ro");  // root writes anywhere a mode allows nothing
        reason = "Read-only file system";
    } else {
        chmod(locked.c_str(), 0555);
    }
    struct Case {
        std::string option, name, message;
    };
    const Case cases[] = {
        {"--trace", "locked/t.txt", "cannot create the trace locked/t.txt: "},
        {"--record", "locked/run.gif", "cannot create the recording locked/run.gif: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        const testrun::Result r = testrun::run_korventa({c.option, c.name, "1232"}, options);
        ASSERT_NE(r.status, 99) << "could not mount: " << r.err;
        EXPECT_EQ(r.status, kOutputFailed);
        EXPECT_NE(r.err.find(c.message + reason), std::string::npos) << r.err;
        EXPECT_TRUE(r.trace.empty() || r.trace == std::vector<std::string>{}) << "nothing drawn";
        EXPECT_TRUE(r.out.empty());
    }
    // The trace of a run refused for its recording is no file either.
    testrun::Options untraced = options;
    untraced.trace = false;
    const testrun::Result r =
        testrun::run_korventa({"--trace", "t.txt", "--record", "locked/run.gif", "1232"}, untraced);
    ASSERT_NE(r.status, 99) << "could not mount: " << r.err;
    EXPECT_EQ(r.status, kOutputFailed);
    EXPECT_EQ(names_in(run.dir.path()), (std::vector<std::string>{"globe.map", "locked"}));
}

// The outputs' names are checked before anything is computed or shown: two
// outputs on one file however spelt, a name no file can have, an output the
// mode does not make; one line and the hint of --help, status 2, nothing
// printed, no file made.
TEST(RefusedNames, BeforeAnythingRuns) {
    const RunDir run;
    ASSERT_EQ(symlink("x.gif", run.file("link.gif").c_str()), 0);  // dangling: x.gif is yet to be made
    testrun::Options options;
    options.workdir = run.dir.path();
    options.trace = false;
    const std::vector<std::vector<std::string>> cases = {
        {"--trace", "x.gif", "--record", "x.gif"},
        {"--trace", "./x.gif", "--record", "x.gif"},
        {"--trace", "link.gif", "--record", "x.gif"},
        {"--trace", ""},
        {"--trace", std::string(300, 't')},
        {"--info", "--trace", "/nonexistent/d/t"},
        {"--list", "2000", "2001", "--record", "r.png"},
        {"--path", "p.geojson", "--trace", "p.txt"},
    };
    for (std::vector<std::string> args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        args.push_back("1232");
        const testrun::Result r = testrun::run_korventa(args, options);
        EXPECT_EQ(r.status, gfx::kBadSettingStatus);
        EXPECT_EQ(r.err.rfind("korventa: ", 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
        EXPECT_EQ(r.err.substr(r.err.find('\n') + 1), "Try 'korventa --help' for more information.\n");
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(names_in(run.dir.path()), (std::vector<std::string>{"globe.map", "link.gif"}));
    }
}

// In a process of its own: a snapshot onto a disk that takes 100 bytes.
[[noreturn]] void snapshot_onto_a_full_disk(const std::string& dir) {
    fs::current_path(dir);
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::vector<uint8_t> pixels(640 * 350, 9);
    const platform::Snapshot s = platform::save_snapshot(pixels.data(), 640, 350, 16);
    std::exit(s.error == EFBIG && s.name == "korventa-001.png" && fs::is_empty(dir) ? 0 : 1);
}

// F12 onto a disk that fills up: the reason, and no picture left behind.
TEST(ReadOnly, ASnapshotThatCannotBeWrittenLeavesNothing) {
    const testrun::TempDir dir;
    EXPECT_EXIT(snapshot_onto_a_full_disk(dir.path()), testing::ExitedWithCode(0), "");
}

// In a process of its own, in the current directory: the first snapshot
// is korventa-001.png and gives the pixels' shape; with every number taken
// there is none, and nothing is overwritten.
[[noreturn]] void snapshots_until_every_name_is_taken(const std::string& dir) {
    fs::current_path(dir);
    const std::vector<uint8_t> pixels(640 * 350, 9);
    const platform::Snapshot first = platform::save_snapshot(pixels.data(), 640, 350, 16);
    const testpng::PixelShape shape = testpng::read_pixel_shape("korventa-001.png");
    for (int number = 2; number <= 999; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "korventa-%03d.png", number);
        std::FILE* taken = std::fopen(name, "w");
        if (taken == nullptr) std::exit(2);
        std::fclose(taken);
    }
    const platform::Snapshot none = platform::save_snapshot(pixels.data(), 640, 350, 16);
    const bool ok = first.error == 0 && first.name == "korventa-001.png" && shape.present && shape.across == 48 &&
                    shape.down == 35 && none.error == EEXIST && none.name.empty() &&
                    std::distance(fs::directory_iterator("."), fs::directory_iterator()) == 999 &&
                    fs::file_size("korventa-002.png") == 0;
    std::exit(ok ? 0 : 1);
}

TEST(Snapshot, EveryNameTaken) {
    const testrun::TempDir dir;
    EXPECT_EXIT(snapshots_until_every_name_is_taken(dir.path()), testing::ExitedWithCode(0), "");
}

// What F12 says: where the picture went, or why it went nowhere.
TEST(Snapshot, TheMessageNamesTheFileOrTheNames) {
    struct Case {
        platform::Snapshot snapshot;
        std::string message;
    };
    const Case cases[] = {
        {{"korventa-004.png", 0}, "korventa: the screen was saved as korventa-004.png\n"},
        {{"korventa-004.png", ENOSPC},
         "korventa: could not save the screen as korventa-004.png: No space left on device\n"},
        {{"", EEXIST},
         "korventa: the screen was not saved: every name from korventa-001.png to korventa-999.png in the current "
         "directory is taken\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::snapshot_message(c.snapshot), c.message);
}

// ---------------------------------------------------------------------------
// Stop signals in the middle of a headless run. The trace goes into a pipe
// that the test reads: the program cannot run ahead of the reader by more
// than its buffers, so the signal surely comes amid the frames.

class Interrupted : public testing::Test {
protected:
    void SetUp() override {
        testrun::copy_file(testpaths::run_dir() + "/globe.map", dir_.path());
        ASSERT_EQ(mkfifo(dir_.file("trace").c_str(), 0600), 0);
    }

    // Starts the recorded and traced run and reads the trace until `frames`
    // frames were drawn.
    void start(size_t frames, std::vector<int> ignored = {}) {
        testrun::Options options;
        options.workdir = dir_.path();
        options.trace = false;
        options.ignored_signals = std::move(ignored);
        options.wrapper = kWithoutCoreFile;
        run_ = std::make_unique<testrun::Running>(
            std::vector<std::string>{"--trace", "trace", "--record", "run.gif", "1232"}, options);
        fd_ = open(dir_.file("trace").c_str(), O_RDONLY);
        ASSERT_GE(fd_, 0);
        while (count("_clearscreen 0\n") < frames && read_some()) {
        }
        ASSERT_GE(count("_clearscreen 0\n"), frames);
    }

    bool read_some() {
        char buffer[4096];
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n <= 0) return false;
        trace_.append(buffer, static_cast<size_t>(n));
        return true;
    }

    size_t count(const std::string& line) const {
        size_t n = 0;
        for (size_t at = trace_.find(line); at != std::string::npos; at = trace_.find(line, at + 1)) ++n;
        return n;
    }

    testrun::Result finish() {
        while (read_some()) {
        }
        close(fd_);
        return run_->wait();
    }

    testrun::TempDir dir_;
    std::unique_ptr<testrun::Running> run_;
    int fd_ = -1;
    std::string trace_;
};

TEST_F(Interrupted, EachStopSignalLeavesValidFilesOfWhatWasShown) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        trace_.clear();
        fs::remove(dir_.file("run.gif"));
        start(10);
        kill(run_->pid(), signal);
        const testrun::Result r = finish();
        EXPECT_EQ(r.signal, signal) << r.err;
        ASSERT_FALSE(trace_.empty());
        EXPECT_EQ(trace_.back(), '\n') << "the last line is whole";
        EXPECT_LT(count("_clearscreen 0\n"), 195u) << "stopped amid the frames";
        EXPECT_EQ(trace_.find("_setvideomode -1"), std::string::npos) << "the run never got to its end";
        const testgif::Recorded gif = testgif::read_gif(dir_.file("run.gif"));
        EXPECT_TRUE(gif.valid);
        EXPECT_GT(gif.frames.size(), 1u);
        EXPECT_EQ(names_in(dir_.path()), (std::vector<std::string>{"globe.map", "run.gif", "trace"}));
    }
}

// A second signal does not wait for the run to reach a safe point: it ends
// the program at once and leaves no half-written recording. The program is
// stopped while both are sent, so that no safe point can come between them.
TEST_F(Interrupted, ASecondSignalEndsAtOnce) {
    start(10);
    kill(run_->pid(), SIGSTOP);
    kill(run_->pid(), SIGINT);
    kill(run_->pid(), SIGTERM);
    kill(run_->pid(), SIGCONT);
    const testrun::Result r = finish();
    EXPECT_TRUE(r.signal == SIGINT || r.signal == SIGTERM) << r.signal;
    EXPECT_EQ(names_in(dir_.path()), (std::vector<std::string>{"globe.map", "trace"}));
}

// Every other signal that ends a program by default ends it at once and
// leaves no temporary file: the recording of a run cut short by it is not
// left half-written under a hidden name.
TEST_F(Interrupted, EveryOtherEndingSignalRemovesTheTemporaries) {
    for (const int signal : {SIGQUIT, SIGPIPE, SIGXFSZ, SIGXCPU, SIGALRM, SIGVTALRM, SIGPROF, SIGUSR1, SIGUSR2}) {
        SCOPED_TRACE(strsignal(signal));
        trace_.clear();
        start(10);
        kill(run_->pid(), signal);
        const testrun::Result r = finish();
        EXPECT_EQ(r.signal, signal) << r.err;
        EXPECT_LT(count("_clearscreen 0\n"), 195u) << "stopped amid the frames";
        EXPECT_EQ(names_in(dir_.path()), (std::vector<std::string>{"globe.map", "trace"}));
    }
}

// The reader of the trace goes away, as `--trace /dev/stdout | head -1`
// does: the trace's pipe has no temporary, the recording's goes, and the
// program ends by the broken pipe.
TEST_F(Interrupted, AReaderGoneFromTheTracesPipe) {
    start(10);
    close(fd_);
    fd_ = -1;
    const testrun::Result r = run_->wait();
    EXPECT_EQ(r.signal, SIGPIPE) << r.status << r.err;
    EXPECT_EQ(names_in(dir_.path()), (std::vector<std::string>{"globe.map", "trace"}));
}

// A run started with hang-up ignored (under nohup) keeps ignoring it.
TEST_F(Interrupted, ASignalIgnoredAtStartStaysIgnored) {
    start(10, {SIGHUP});
    kill(run_->pid(), SIGHUP);
    const testrun::Result r = finish();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(count("_clearscreen 0\n"), 195u);
    EXPECT_TRUE(testgif::read_gif(dir_.file("run.gif")).valid);
}

}  // namespace
