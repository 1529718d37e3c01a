// The desktop window, under a virtual X server of its own: where the picture
// goes in the window, what the window shows, the pace of the pictures, the
// keys, and the real program in a window.
#include <gtest/gtest.h>
#include <png.h>
#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "gfx/gfx.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "platform/window_layout.h"
#include "support/paths.h"
#include "support/run_program.h"

// What the desktop libraries under SDL keep until the process ends is not
// ours to free: the same narrow list that the program's runs below get.
extern "C" const char* __lsan_default_suppressions() {
    static std::string list = testrun::read_file(testpaths::source_dir() + "/tests/window/lsan.supp");
    return list.c_str();
}

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// ---------------------------------------------------------------------------
// Geometry, without a display.

TEST(WindowLayout, FourThreeAreaAndWholeFactors) {
    struct Case {
        int screen_w, screen_h, out_w, out_h, max_texture;
        platform::WindowRect picture;
        int scale_x, scale_y;
    };
    const Case cases[] = {
        {640, 350, 1280, 960, 0, {0, 0, 1280, 960}, 2, 3},        // rows stretched 2.74 times
        {640, 480, 1280, 960, 0, {0, 0, 1280, 960}, 2, 2},        // already 4:3: exact doubling
        {640, 350, 1600, 900, 0, {200, 0, 1200, 900}, 2, 3},      // bars left and right
        {720, 348, 1000, 1000, 0, {0, 125, 1000, 750}, 2, 3},     // bars above and below
        {640, 200, 1280, 960, 0, {0, 0, 1280, 960}, 2, 5},
        {640, 480, 3840, 2160, 0, {480, 0, 2880, 2160}, 5, 5},
        {640, 480, 3840, 2160, 2048, {480, 0, 2880, 2160}, 3, 4},  // the renderer's texture limit
        {640, 350, 320, 240, 0, {0, 0, 320, 240}, 1, 1},          // smaller than stored: no upscale
        {640, 350, 0, 0, 0, {0, 0, 1, 1}, 1, 1},                  // a window without pixels
    };
    for (const Case& c : cases) {
        const platform::WindowLayout l = platform::layout_window(c.screen_w, c.screen_h, c.out_w, c.out_h, c.max_texture);
        SCOPED_TRACE(testing::Message() << c.screen_w << "x" << c.screen_h << " in " << c.out_w << "x" << c.out_h);
        EXPECT_EQ(l.picture.x, c.picture.x);
        EXPECT_EQ(l.picture.y, c.picture.y);
        EXPECT_EQ(l.picture.w, c.picture.w);
        EXPECT_EQ(l.picture.h, c.picture.h);
        EXPECT_EQ(l.scale_x, c.scale_x);
        EXPECT_EQ(l.scale_y, c.scale_y);
    }
}

TEST(WindowLayout, OpeningSizeFitsTheDisplay) {
    struct Case { int usable_w, usable_h, w, h; };
    const Case cases[] = {
        {1920, 1080, 1280, 960}, {1344, 1024, 1280, 960},  // twice 640 x 480 with room for the frame
        {1366, 768, 938, 704}, {1024, 768, 938, 704},      // the largest 4:3 that fits
        {0, 0, 1280, 960},                                 // display size unknown
    };
    for (const Case& c : cases) {
        const platform::WindowRect r = platform::initial_window_size(c.usable_w, c.usable_h);
        EXPECT_EQ(r.w, c.w) << c.usable_w << "x" << c.usable_h;
        EXPECT_EQ(r.h, c.h) << c.usable_w << "x" << c.usable_h;
    }
}

// ---------------------------------------------------------------------------
// A virtual X server for the test process.

constexpr int kRootWidth = 1600;
constexpr int kRootHeight = 1200;

std::string find_xvfb() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/Xvfb";
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

// Output of a shell command, with the test's display.
std::string shell_output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    platform::Rgb at(int x, int y) const {
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

Image read_png(const std::string& path) {
    Image image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
    png.format = PNG_FORMAT_RGB;
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
        png_image_free(&png);
        image.rgb.clear();
        return image;
    }
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    return image;
}

class VirtualDisplayTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string xvfb = find_xvfb();
        if (xvfb.empty()) return;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        server_ = fork();
        ASSERT_GE(server_, 0);
        if (server_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const std::string screen = std::to_string(kRootWidth) + "x" + std::to_string(kRootHeight) + "x24";
            execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
                  "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its display number once it accepts clients.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 20000) > 0) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        display_ = ":" + number;
    }

    static void TearDownTestSuite() {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
        server_ = 0;
        display_.clear();
    }

    void SetUp() override {
        if (display_.empty()) GTEST_SKIP() << "Xvfb is not installed";
        setenv("DISPLAY", display_.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        workdir_ = testrun::make_temp_dir();
        previous_dir_ = fs::current_path();
        fs::current_path(workdir_);
    }

    void TearDown() override {
        if (workdir_.empty()) return;
        fs::current_path(previous_dir_);
        fs::remove_all(workdir_);
    }

    // The whole virtual screen.
    Image screenshot() const {
        const std::string path = workdir_ + "/screenshot.png";
        shell_output("import -window root png:" + path + " 2>&1");
        Image image = read_png(path);
        fs::remove(path);
        return image;
    }

    static std::string display_;
    static pid_t server_;
    std::string workdir_;
    fs::path previous_dir_;
};

std::string VirtualDisplayTest::display_;
pid_t VirtualDisplayTest::server_ = 0;

struct Geometry {
    std::string id;
    int x = 0, y = 0, w = 0, h = 0;
};

// The window titled КОРВЕНТА that `pid` opened, once it is on screen.
Geometry find_window(int pid, double timeout_seconds = 20) {
    Geometry g;
    const auto start = Clock::now();
    while (seconds_since(start) < timeout_seconds) {
        const std::string ids =
            shell_output("xdotool search --onlyvisible --pid " + std::to_string(pid) + " --name 'КОРВЕНТА' 2>/dev/null");
        if (!ids.empty()) {
            g.id = ids.substr(0, ids.find('\n'));
            const std::string shell = shell_output("xdotool getwindowgeometry --shell " + g.id);
            auto value = [&](const char* key) {
                const size_t at = shell.find(std::string("\n") + key + "=");
                return at == std::string::npos ? 0 : std::atoi(shell.c_str() + at + std::strlen(key) + 2);
            };
            g.x = value("X");
            g.y = value("Y");
            g.w = value("WIDTH");
            g.h = value("HEIGHT");
            if (g.w > 0) return g;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return g;
}

bool near(platform::Rgb a, platform::Rgb b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string describe(platform::Rgb c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// A picture of colour indices at its stored size.
struct Picture {
    int width, height, colors;
    std::vector<uint8_t> pixels;
    int at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool uniform_around(int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (at(x + dx, y + dy) != at(x, y)) return false;
        return true;
    }
};

// Every stored pixel inside a patch of its own colour shows in that colour
// at its proportional place in `area` of the screenshot (window pixels
// offset by the window's place); everything else in the window is black.
void expect_window_shows(const Image& shot, const Geometry& window, const platform::WindowRect& area,
                         const Picture& picture) {
    int wrong = 0;
    std::string first;
    for (int y = 1; y + 1 < picture.height; ++y) {
        for (int x = 1; x + 1 < picture.width; ++x) {
            if (!picture.uniform_around(x, y)) continue;
            const int sx = window.x + area.x + static_cast<int>((x + 0.5) * area.w / picture.width);
            const int sy = window.y + area.y + static_cast<int>((y + 0.5) * area.h / picture.height);
            const platform::Rgb want = platform::palette_color(picture.colors, picture.at(x, y));
            const platform::Rgb got = shot.at(sx, sy);
            if (!near(got, want) && wrong++ == 0) {
                first = "stored (" + std::to_string(x) + "," + std::to_string(y) + ") shows " + describe(got) +
                        ", wanted " + describe(want);
            }
        }
    }
    EXPECT_EQ(wrong, 0) << first;
    // The bars, sampled along the window's edges outside the picture.
    const platform::Rgb black{0, 0, 0};
    for (int i = 0; i < 50; ++i) {
        const int wx = window.w * i / 50;
        const int wy = window.h * i / 50;
        if (area.y > 0) {
            EXPECT_TRUE(near(shot.at(window.x + wx, window.y + area.y / 2), black));
        }
        if (area.x > 0) {
            EXPECT_TRUE(near(shot.at(window.x + area.x / 2, window.y + wy), black));
        }
    }
}

platform::Screen screen_of(const Picture& picture) {
    platform::Screen s;
    s.width = picture.width;
    s.height = picture.height;
    s.colors = picture.colors;
    s.pages = 1;
    s.page[0] = picture.pixels;
    return s;
}

// Blocks of 7 by 5 pixels cycling through every colour of the mode.
Picture block_pattern(int width, int height, int colors) {
    Picture p{width, height, colors, std::vector<uint8_t>(static_cast<size_t>(width) * height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) p.pixels[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>((x / 7 + y / 5) % colors);
    return p;
}

// ---------------------------------------------------------------------------
// The window output driven directly.

TEST_F(VirtualDisplayTest, NoWindowWithoutADisplay) {
    const char* displays[] = {nullptr, "", ":65000"};  // unset, empty, a server that is not there
    for (const char* display : displays) {
        if (display == nullptr) {
            unsetenv("DISPLAY");
        } else {
            setenv("DISPLAY", display, 1);
        }
        EXPECT_EQ(platform::open_window(25), nullptr) << (display ? display : "(unset)");
    }
}

TEST_F(VirtualDisplayTest, ShowsThePictureAtFourThreeInAnyWindowShape) {
    struct Case {
        int width, height, colors;
        int window_w, window_h;       // 0: as the window opens
        platform::WindowRect picture;  // where the picture must be, in window pixels
    };
    const Case cases[] = {
        {640, 350, 16, 0, 0, {0, 0, 1280, 960}},
        {640, 350, 16, 1600, 900, {200, 0, 1200, 900}},
        {640, 480, 16, 1000, 1000, {0, 125, 1000, 750}},
        {720, 348, 2, 1280, 960, {0, 0, 1280, 960}},
        {640, 200, 2, 700, 500, {17, 0, 666, 500}},
    };
    auto window = platform::open_window(0);
    ASSERT_NE(window, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.window_w << "x" << c.window_h);
        const Picture picture = block_pattern(c.width, c.height, c.colors);
        const platform::Screen screen = screen_of(picture);
        window->mode_set(screen);
        Geometry g = find_window(getpid());
        ASSERT_FALSE(g.id.empty());
        if (c.window_w > 0) {
            shell_output("xdotool windowsize --sync " + g.id + " " + std::to_string(c.window_w) + " " +
                         std::to_string(c.window_h));
        }
        window->present(screen);  // handles the resize, then shows
        g = find_window(getpid());
        ASSERT_EQ(g.w, c.window_w > 0 ? c.window_w : 1280);
        ASSERT_EQ(g.h, c.window_h > 0 ? c.window_h : 960);
        expect_window_shows(screenshot(), g, c.picture, picture);
    }
    window->mode_restored();
    window->finish();
}

// Thin lines one stored row apart must come out equally heavy: whole-number
// upscaling and then smooth scaling, never rows of two and three pixels.
TEST_F(VirtualDisplayTest, StoredRowsComeOutEven) {
    Picture picture{640, 350, 16, std::vector<uint8_t>(640 * 350, 0)};
    for (int y = 2; y < 348; y += 4)
        for (int x = 0; x < 640; ++x) picture.pixels[static_cast<size_t>(y) * 640 + x] = 15;
    auto window = platform::open_window(0);
    ASSERT_NE(window, nullptr);
    const platform::Screen screen = screen_of(picture);
    window->mode_set(screen);
    window->present(screen);
    const Geometry g = find_window(getpid());
    ASSERT_EQ(g.h, 960);
    const Image shot = screenshot();
    // The brightness of each line, summed down one column across its band.
    std::vector<double> weights;
    const double rows_per_stored = 960.0 / 350.0;
    for (int y = 2; y < 348; y += 4) {
        const int top = static_cast<int>((y - 1.5) * rows_per_stored);
        const int bottom = static_cast<int>((y + 2.5) * rows_per_stored);
        double sum = 0;
        for (int r = top; r < bottom; ++r) sum += shot.at(g.x + 640, g.y + r).g / 255.0;
        weights.push_back(sum);
    }
    for (double w : weights) EXPECT_NEAR(w, rows_per_stored, 0.25 * rows_per_stored);
    const auto [low, high] = std::minmax_element(weights.begin(), weights.end());
    EXPECT_LT(*high - *low, 0.3) << "a line " << *low << " rows heavy beside one of " << *high;
    window->finish();
}

}  // namespace
