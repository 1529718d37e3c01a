// An output file put in place whole: a file it replaces keeps its
// permissions and owner, a symbolic link (live or dangling) is followed to
// the file it names and stays a link, and two names are told apart when
// they lead to different files and not when they lead to one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/output/output_file.h"
#include "platform/output/output_path.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Writes `text` to `path` through an output file; false when it failed.
bool write_through(const std::string& path, const std::string& text) {
    platform::OutputFile file;
    if (!file.open(path)) return false;
    std::fputs(text.c_str(), file.stream());
    return file.commit();
}

void write_plain(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(text.c_str(), f);
    std::fclose(f);
}

struct stat status_of(const std::string& path) {
    struct stat s{};
    EXPECT_EQ(stat(path.c_str(), &s), 0) << path;
    return s;
}

TEST(OutputFile, AReplacedFileKeepsItsPermissions) {
    for (const mode_t mode : {0600, 0640, 0444, 0755}) {
        SCOPED_TRACE(mode);
        const testrun::TempDir dir;
        const std::string path = dir.file("out.txt");
        write_plain(path, "old");
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(write_through(path, "new"));
        EXPECT_EQ(testrun::read_file(path), "new");
        EXPECT_EQ(status_of(path).st_mode & 07777, mode);
    }
}

// A new file is made as any new file is, by the umask.
TEST(OutputFile, ANewFileFollowsTheUmask) {
    const testrun::TempDir dir;
    const mode_t before = umask(027);
    const bool written = write_through(dir.file("new.txt"), "x");
    umask(before);
    ASSERT_TRUE(written);
    EXPECT_EQ(status_of(dir.file("new.txt")).st_mode & 0777, 0640u);
}

// Root may give the file back to its owner; anyone else keeps at least its
// group where they belong to it (not tried here).
TEST(OutputFile, AReplacedFileKeepsItsOwner) {
    if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    const testrun::TempDir dir;
    const std::string path = dir.file("owned.txt");
    write_plain(path, "old");
    ASSERT_EQ(chown(path.c_str(), 4321, 8765), 0);
    ASSERT_TRUE(write_through(path, "new"));
    const struct stat s = status_of(path);
    EXPECT_EQ(s.st_uid, 4321u);
    EXPECT_EQ(s.st_gid, 8765u);
}

// A link is followed to the file it names, whether that exists or not, also
// through a chain of links and relative to the link's own directory; the
// links stay as they were.
TEST(OutputFile, ALinkIsFollowedToTheFileItNames) {
    struct Case {
        const char* what;
        std::string link_target;  // of "sub/link", relative to sub/
        std::string written;      // the file that gets the bytes, relative to the directory
        bool target_exists;
    };
    const Case cases[] = {
        {"live", "file.txt", "sub/file.txt", true},
        {"dangling", "file.txt", "sub/file.txt", false},
        {"dangling, upwards", "../up.txt", "up.txt", false},
        {"dangling, through another link", "next", "sub/end.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testrun::TempDir dir;
        fs::create_directory(dir.file("sub"));
        fs::create_symlink("end.txt", dir.file("sub/next"));
        if (c.target_exists) write_plain(dir.file(c.written), "old");
        fs::create_symlink(c.link_target, dir.file("sub/link"));
        ASSERT_TRUE(write_through(dir.file("sub/link"), "new"));
        EXPECT_TRUE(fs::is_symlink(dir.file("sub/link")));
        EXPECT_EQ(fs::read_symlink(dir.file("sub/link")), c.link_target);
        EXPECT_EQ(testrun::read_file(dir.file(c.written)), "new");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.file(c.written))));
    }
}

TEST(OutputFile, ALoopOfLinksOrALinkIntoNowhereIsRefused) {
    const testrun::TempDir dir;
    fs::create_symlink("b", dir.file("a"));
    fs::create_symlink("a", dir.file("b"));
    fs::create_symlink("missing/x.txt", dir.file("nowhere"));
    struct Case {
        const char* name;
        int error;
    };
    for (const Case& c : {Case{"a", ELOOP}, Case{"nowhere", ENOENT}}) {
        platform::OutputFile file;
        EXPECT_FALSE(file.open(dir.file(c.name))) << c.name;
        EXPECT_EQ(file.error(), c.error) << c.name;
    }
    EXPECT_TRUE(fs::is_symlink(dir.file("a")));
    EXPECT_TRUE(fs::is_symlink(dir.file("nowhere")));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3) << "nothing else made";
}

TEST(OutputPath, TwoNamesOfOneFile) {
    const testrun::TempDir dir;
    fs::create_directory(dir.file("sub"));
    write_plain(dir.file("here.gif"), "x");
    fs::create_hard_link(dir.file("here.gif"), dir.file("hard.gif"));
    fs::create_symlink("here.gif", dir.file("live.gif"));
    fs::create_symlink("sub/new.gif", dir.file("dangling.gif"));
    const std::string d = dir.path();
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    const std::string pipe_in = "/proc/self/fd/" + std::to_string(pipe_ends[1]);
    const std::string pipe_out = "/dev/fd/" + std::to_string(pipe_ends[0]);
    struct stat out{};
    const bool stdout_is_a_device = fstat(STDOUT_FILENO, &out) == 0 && S_ISCHR(out.st_mode);
    struct Case {
        std::string a, b;
        bool same;
    };
    const Case cases[] = {
        {d + "/here.gif", d + "/here.gif", true},
        {d + "/here.gif", d + "/./sub/../here.gif", true},
        {d + "/here.gif", d + "/hard.gif", true},
        {d + "/here.gif", d + "/live.gif", true},
        {d + "/sub/new.gif", d + "/dangling.gif", true},   // yet to be made, by a link
        {d + "/sub/new.gif", d + "/sub/../sub/new.gif", true},
        {d + "/sub/new.gif", d + "/sub/other.gif", false},
        {d + "/here.gif", d + "/sub/here.gif", false},
        {d + "/here.gif", d + "/sub/new.gif", false},       // one there, one not
        {"/dev/zero", "/dev/zero", false},                 // a device takes both
        {"-", "-", !stdout_is_a_device},                   // standard output twice
        {pipe_in, pipe_out, true},                         // one pipe, by links without a name behind
        {pipe_in, d + "/here.gif", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::same_output_file(c.a, c.b), c.same) << c.a << " | " << c.b;
        EXPECT_EQ(platform::same_output_file(c.b, c.a), c.same) << c.b << " | " << c.a;
    }
    close(pipe_ends[0]);
    close(pipe_ends[1]);
}

}  // namespace
