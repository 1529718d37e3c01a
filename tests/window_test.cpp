// The desktop window, under a virtual X server of its own: where the picture
// goes in the window, what the window shows, the pace of the pictures, the
// keys, and the real program in a window.
#include <gtest/gtest.h>
#include <png.h>
#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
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
    // Outside the image: a colour that no screen shows.
    platform::Rgb at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {1, 2, 3};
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

class WindowOnXvfb : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string xvfb = find_xvfb();
        if (xvfb.empty()) return;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        server_ = fork();
        ASSERT_GE(server_, 0);
        if (server_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // no server outlives a crashed test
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
        alarm(240);  // a window that never answers ends the test instead of hanging it
        setenv("DISPLAY", display_.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        workdir_ = testrun::make_temp_dir();
        previous_dir_ = fs::current_path();
        fs::current_path(workdir_);
    }

    void TearDown() override {
        alarm(0);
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

std::string WindowOnXvfb::display_;
pid_t WindowOnXvfb::server_ = 0;

struct Geometry {
    std::string id;
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
};

// The visible window that xdotool's `search` finds by `criteria` ("--pid N",
// "--class korventa"), with its place on the screen and its title.
Geometry find_window(const std::string& criteria, double timeout_seconds = 30) {
    Geometry g;
    const auto start = Clock::now();
    while (seconds_since(start) < timeout_seconds) {
        const std::string ids = shell_output("xdotool search --onlyvisible " + criteria + " 2>/dev/null");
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
            g.name = shell_output("xdotool getwindowname " + g.id);
            if (!g.name.empty() && g.name.back() == '\n') g.name.pop_back();
            if (g.w > 0) return g;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return g;
}

Geometry own_window() { return find_window("--pid " + std::to_string(getpid())); }

// Focuses the window and types `keys` (xdotool names), now or, in the
// background, after `delay` seconds while the test blocks in the window.
void send_keys(const Geometry& window, const std::string& keys, double delay = 0) {
    const std::string command = "xdotool windowfocus --sync " + window.id + " key " + keys;
    if (delay <= 0) {
        shell_output(command + " 2>&1");
    } else {
        std::system(("(sleep " + std::to_string(delay) + "; " + command + ") >/dev/null 2>&1 &").c_str());
    }
}

bool near(platform::Rgb a, platform::Rgb b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string describe(platform::Rgb c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

const platform::Rgb kBlack{0, 0, 0};
const platform::Rgb kLightBlue = platform::palette_color(16, 9);
const platform::Rgb kLightCyan = platform::palette_color(16, 11);
const platform::Rgb kLightRed = platform::palette_color(16, 12);
const platform::Rgb kYellow = platform::palette_color(16, 14);

// A picture at its stored size, as colour indices, and as the colours shown.
struct Picture {
    int width, height, colors;
    std::vector<uint8_t> pixels;
};

Image colors_of(const Picture& p) {
    Image image{p.width, p.height, std::vector<uint8_t>(p.pixels.size() * 3)};
    for (size_t i = 0; i < p.pixels.size(); ++i) {
        const platform::Rgb c = platform::palette_color(p.colors, p.pixels[i]);
        image.rgb[i * 3] = c.r;
        image.rgb[i * 3 + 1] = c.g;
        image.rgb[i * 3 + 2] = c.b;
    }
    return image;
}

bool uniform_around(const Image& image, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (!near(image.at(x + dx, y + dy), image.at(x, y), 0)) return false;
    return true;
}

// Where the window shows the middle of stored pixel (x, y): its proportional
// place in `area`, the picture's part of the window at `window`.
int shown_x(const Geometry& window, const platform::WindowRect& area, int stored_width, double x) {
    return window.x + area.x + static_cast<int>((x + 0.5) * area.w / stored_width);
}
int shown_y(const Geometry& window, const platform::WindowRect& area, int stored_height, double y) {
    return window.y + area.y + static_cast<int>((y + 0.5) * area.h / stored_height);
}

// Every stored pixel inside a patch of its own colour shows in that colour
// at its place; the rest of the window around the picture is black.
void expect_window_shows(const Image& shot, const Geometry& window, const platform::WindowRect& area,
                         const Image& stored) {
    ASSERT_GT(shot.width, 0) << "no screenshot";
    int wrong = 0;
    std::string first;
    for (int y = 1; y + 1 < stored.height; ++y) {
        for (int x = 1; x + 1 < stored.width; ++x) {
            if (!uniform_around(stored, x, y)) continue;
            const platform::Rgb want = stored.at(x, y);
            const platform::Rgb got = shot.at(shown_x(window, area, stored.width, x), shown_y(window, area, stored.height, y));
            if (!near(got, want) && wrong++ == 0) {
                first = "stored (" + std::to_string(x) + "," + std::to_string(y) + ") shows " + describe(got) +
                        ", wanted " + describe(want);
            }
        }
    }
    EXPECT_EQ(wrong, 0) << first;
    for (int i = 0; i < 50; ++i) {
        if (area.y > 0) {
            EXPECT_TRUE(near(shot.at(window.x + window.w * i / 50, window.y + area.y / 2), kBlack));
        }
        if (area.x > 0) {
            EXPECT_TRUE(near(shot.at(window.x + area.x / 2, window.y + window.h * i / 50), kBlack));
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

const platform::WindowRect kWholeWindow{0, 0, 1280, 960};

// The environment entry that gives the program's runs the suppressions.
std::string leak_suppressions() {
    return "LSAN_OPTIONS=suppressions=" + testpaths::source_dir() + "/tests/window/lsan.supp";
}

// A window opened on `picture`, already showing it.
struct OpenWindow {
    std::unique_ptr<platform::OutputSink> sink;
    platform::Screen screen;
    Geometry geometry;
};

OpenWindow open_showing(const Picture& picture) {
    OpenWindow w{platform::open_window(0), screen_of(picture), {}};
    if (w.sink == nullptr) return w;
    w.sink->mode_set(w.screen);
    w.sink->present(w.screen);
    w.geometry = own_window();
    return w;
}

// ---------------------------------------------------------------------------
// The window output driven directly.

TEST_F(WindowOnXvfb, NoWindowWithoutADisplay) {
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

TEST_F(WindowOnXvfb, ShowsThePictureAtFourThreeInAnyWindowShape) {
    struct Case {
        int width, height, colors;
        int window_w, window_h;       // 0: as the window opens
        platform::WindowRect picture;  // where the picture must be, in window pixels
    };
    const Case cases[] = {
        {640, 350, 16, 0, 0, kWholeWindow},
        {640, 350, 16, 1600, 900, {200, 0, 1200, 900}},
        {640, 480, 16, 1000, 1000, {0, 125, 1000, 750}},
        {720, 348, 2, 1280, 960, kWholeWindow},
        {640, 200, 2, 700, 500, {17, 0, 666, 500}},
    };
    auto window = platform::open_window(0);
    ASSERT_NE(window, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.window_w << "x" << c.window_h);
        const Picture picture = block_pattern(c.width, c.height, c.colors);
        const platform::Screen screen = screen_of(picture);
        window->mode_set(screen);
        Geometry g = own_window();
        ASSERT_FALSE(g.id.empty());
        EXPECT_EQ(g.name, "КОРВЕНТА");
        if (c.window_w > 0) {
            shell_output("xdotool windowsize --sync " + g.id + " " + std::to_string(c.window_w) + " " +
                         std::to_string(c.window_h));
        }
        window->present(screen);  // handles the resize, then shows
        g = own_window();
        ASSERT_EQ(g.w, c.window_w > 0 ? c.window_w : 1280);
        ASSERT_EQ(g.h, c.window_h > 0 ? c.window_h : 960);
        expect_window_shows(screenshot(), g, c.picture, colors_of(picture));
    }
    window->mode_restored();
    EXPECT_TRUE(find_window("--pid " + std::to_string(getpid()), 1).id.empty()) << "the mode is gone, the window stays";
    window->finish();
}

// Thin lines one stored row apart must come out equally heavy: whole-number
// upscaling and then smooth scaling, never rows of two and three pixels.
TEST_F(WindowOnXvfb, StoredRowsComeOutEven) {
    Picture picture{640, 350, 16, std::vector<uint8_t>(640 * 350, 0)};
    for (int y = 2; y < 348; y += 4)
        for (int x = 0; x < 640; ++x) picture.pixels[static_cast<size_t>(y) * 640 + x] = 15;
    OpenWindow w = open_showing(picture);
    ASSERT_NE(w.sink, nullptr);
    const Geometry& g = w.geometry;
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
    const auto [low, high] = std::minmax_element(weights.begin(), weights.end());
    EXPECT_NEAR(*low, rows_per_stored, 0.25 * rows_per_stored);
    EXPECT_LT(*high - *low, 0.3) << "a line " << *low << " rows heavy beside one of " << *high;
    w.sink->finish();
}

// The title stays two seconds, then one picture every 1/fps second, however
// long each one took to draw; fps 0 waits for nothing.
TEST_F(WindowOnXvfb, PacesThePictures) {
    struct Case {
        int fps;
        int frames;        // pictures after the title
        int work_ms;       // drawing time of each picture
        double expected;   // seconds from the title to the last picture
    };
    const Case cases[] = {
        {20, 11, 0, 2.0 + 10 / 20.0},
        {10, 4, 60, 2.0 + 3 / 10.0},  // drawing time counts toward the pace
        {0, 40, 0, 0.0},
    };
    const Picture picture = block_pattern(640, 350, 16);
    const platform::Screen screen = screen_of(picture);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fps " << c.fps);
        auto window = platform::open_window(c.fps);
        ASSERT_NE(window, nullptr);
        window->mode_set(screen);
        window->present(screen);  // the title
        const auto title = Clock::now();
        std::vector<double> shown;
        for (int i = 0; i < c.frames; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(c.work_ms));
            window->present(screen);
            shown.push_back(seconds_since(title));
        }
        if (c.fps == 0) {
            EXPECT_LT(shown.back(), 1.0);
        } else {
            EXPECT_GE(shown.front(), 2.0);
            // Never early; late only by what showing a picture costs on a
            // loaded machine.
            EXPECT_GE(shown.back(), c.expected - 0.01);
            EXPECT_LT(shown.back(), c.expected + 0.25);
            for (size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i] - shown[i - 1], 0.5 / c.fps) << i;
        }
        window->finish();
    }
}

// The final read: a key press ends it; the window's own keys, modifiers
// alone and keys pressed before it do not.
TEST_F(WindowOnXvfb, WaitsForAKeyPressInTheWindow) {
    struct Case {
        const char* before;  // typed first: must not end the wait
        const char* key;     // typed a moment later: ends it
    };
    const Case cases[] = {{"shift", "a"}, {"F12", "space"}, {"ctrl", "Escape"}, {"", "Return"}};
    OpenWindow w = open_showing(block_pattern(640, 350, 16));
    ASSERT_NE(w.sink, nullptr);
    send_keys(w.geometry, "b");  // typed during the animation: not kept for the final read
    w.sink->present(w.screen);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        if (c.before[0] != '\0') send_keys(w.geometry, c.before, 0.3);
        send_keys(w.geometry, c.key, 1.0);
        const auto start = Clock::now();
        w.sink->wait_key(w.screen);
        EXPECT_GE(seconds_since(start), 0.9);
    }
    w.sink->finish();
}

// F12 saves the shown picture pixel-exact at its stored size, under the
// next number that no file takes yet.
TEST_F(WindowOnXvfb, F12SavesTheShownScreen) {
    const std::string kept = "a picture the user already has";
    std::ofstream("korventa-001.png") << kept;
    const Picture picture = block_pattern(720, 348, 2);
    OpenWindow w = open_showing(picture);
    ASSERT_NE(w.sink, nullptr);
    send_keys(w.geometry, "F12", 0.2);
    send_keys(w.geometry, "F12", 0.6);
    send_keys(w.geometry, "q", 1.2);
    w.sink->wait_key(w.screen);
    EXPECT_EQ(testrun::read_file("korventa-001.png"), kept);
    for (const char* name : {"korventa-002.png", "korventa-003.png"}) {
        const Image saved = read_png(name);
        ASSERT_EQ(saved.width, 720) << name;
        ASSERT_EQ(saved.height, 348) << name;
        EXPECT_EQ(saved.rgb, colors_of(picture).rgb) << name;
    }
    EXPECT_FALSE(fs::exists("korventa-004.png"));
    w.sink->finish();
}

// Full screen is the window manager's to grant, and Xvfb runs none, so the
// test asks SDL what the window was told to be.
TEST_F(WindowOnXvfb, F11AndAltEnterToggleFullScreen) {
    OpenWindow w = open_showing(block_pattern(640, 350, 16));
    ASSERT_NE(w.sink, nullptr);
    SDL_Window* sdl_window = SDL_GetKeyboardFocus();
    ASSERT_NE(sdl_window, nullptr);
    auto full_screen = [&] { return (SDL_GetWindowFlags(sdl_window) & SDL_WINDOW_FULLSCREEN) != 0; };
    EXPECT_FALSE(full_screen());
    for (const char* key : {"F11", "alt+Return", "alt+KP_Enter"}) {
        SCOPED_TRACE(key);
        for (const bool expected : {true, false}) {
            send_keys(w.geometry, key);
            w.sink->present(w.screen);
            EXPECT_EQ(full_screen(), expected);
        }
    }
    w.sink->finish();
}

// Closing the window or pressing Escape ends the program at once, with
// status 0, at any moment: here while the title is held and while a frame
// waits for its turn; the window's close ends the final wait for a key.
TEST_F(WindowOnXvfb, CloseAndEscapeEndTheProgramAtOnce) {
    struct Case {
        const char* what;
        int frames;     // frames shown before the close comes
        bool escape;    // Escape typed, or the window closed
    };
    const Case cases[] = {{"Escape during the title", 0, true}, {"close during the title", 0, false},
                          {"Escape between frames", 3, true}, {"close between frames", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                gfx::AdapterSettings settings;
                settings.fps = 5;
                gfx::configure_adapter(settings);
                gfx::_setvideomode(gfx::kModeEga16);
                gfx::_outtext("\x8a\x8e\x90\x82\x85\x8d\x92\x80");
                gfx::_setvisualpage(0);  // the title
                for (int i = 0; i < c.frames; ++i) gfx::_setvisualpage(static_cast<int16_t>((i + 1) % 2));
                const Geometry g = own_window();
                if (c.escape) {
                    send_keys(g, "Escape", 0.5);
                } else {
                    std::thread([] {
                        std::this_thread::sleep_for(std::chrono::milliseconds(500));
                        SDL_Event quit{};
                        quit.type = SDL_QUIT;
                        SDL_PushEvent(&quit);
                    }).detach();
                }
                const auto start = Clock::now();
                for (int i = 0; i < 50; ++i) gfx::_setvisualpage(static_cast<int16_t>(i % 2));
                std::fprintf(stderr, "still running after %.1f s\n", seconds_since(start));
                std::exit(3);
            },
            testing::ExitedWithCode(0), "");
    }
    // In the final wait the close is the answer, not an abort.
    auto window = platform::open_window(0);
    ASSERT_NE(window, nullptr);
    const platform::Screen screen = screen_of(block_pattern(640, 350, 16));
    window->mode_set(screen);
    std::thread closer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    window->wait_key(screen);
    closer.join();
    window->finish();
}

// ---------------------------------------------------------------------------
// The program itself in the window.

// Light red of the closing message, row 12 from column 16, in the window.
bool shows_closing_message(const Image& shot, const Geometry& g) {
    if (shot.width == 0) return false;
    for (int y = 11 * 14; y < 12 * 14; ++y)
        for (int x = 15 * 8; x < 40 * 8; ++x)
            if (near(shot.at(shown_x(g, kWholeWindow, 640, x), shown_y(g, kWholeWindow, 350, y)), kLightRed, 20))
                return true;
    return false;
}

double share_of(const Image& image, platform::Rgb color) {
    size_t count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) count += near(image.at(x, y), color) ? 1 : 0;
    return static_cast<double>(count) / (static_cast<double>(image.width) * image.height);
}

TEST_F(WindowOnXvfb, RunsTheDemonstrationInAWindow) {
    for (const char* file : {"globe.map", "SERIF.FON"}) {
        if (fs::exists(testpaths::run_dir() + "/" + file)) testrun::copy_file(testpaths::run_dir() + "/" + file, workdir_);
    }
    testrun::Options options;
    options.workdir = workdir_;
    options.trace = false;
    options.env = {"DISPLAY=" + display_, leak_suppressions()};

    struct Run {
        int fps;
        double seconds;  // from the window's appearance to the closing screen
    };
    Run runs[] = {{0, 0}, {50, 0}};
    for (Run& run : runs) {
        SCOPED_TRACE(testing::Message() << "fps " << run.fps);
        fs::remove("korventa-001.png");
        // A recording goes on beside the window.
        auto program = std::async(std::launch::async, [&] {
            return testrun::run_korventa({"--fps", std::to_string(run.fps), "--record", "run.gif", "5"}, options);
        });
        const Geometry g = find_window("--class korventa");
        ASSERT_FALSE(g.id.empty()) << "no window";
        const auto opened = Clock::now();
        EXPECT_EQ(g.name, "КОРВЕНТА");
        EXPECT_EQ(g.w, 1280);
        EXPECT_EQ(g.h, 960);
        Image shot;
        while (seconds_since(opened) < 90 && !shows_closing_message(shot = screenshot(), g)) {
        }
        run.seconds = seconds_since(opened);
        ASSERT_TRUE(shows_closing_message(shot, g)) << "no closing screen";

        send_keys(g, "F12");
        Image saved;
        for (int i = 0; i < 100 && saved.width == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            saved = read_png("korventa-001.png");
        }
        send_keys(g, "space");
        ASSERT_EQ(program.wait_for(std::chrono::seconds(30)), std::future_status::ready) << "still waiting";
        const testrun::Result result = program.get();
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.err.find("korventa-001.png"), std::string::npos) << result.err;
        EXPECT_EQ(testrun::read_file("run.gif").substr(0, 6), "GIF89a");

        // The window shows the screen the program drew, at 4:3.
        ASSERT_EQ(saved.width, 640);
        ASSERT_EQ(saved.height, 350);
        expect_window_shows(shot, g, kWholeWindow, saved);
        // What the last frame of lunation 5 shows: the ocean at the globe's
        // centre, continents, the date line at the top left, black space.
        auto window_at = [&](int x, int y) { return shot.at(shown_x(g, kWholeWindow, 640, x), shown_y(g, kWholeWindow, 350, y)); };
        EXPECT_TRUE(near(window_at(320, 175), kLightBlue)) << describe(window_at(320, 175));
        EXPECT_TRUE(near(window_at(20, 330), kBlack)) << describe(window_at(20, 330));
        EXPECT_TRUE(near(window_at(620, 20), kBlack)) << describe(window_at(620, 20));
        EXPECT_GT(share_of(saved, kYellow), 0.05);
        EXPECT_GT(share_of(saved, kLightBlue), 0.15);
        bool date_line = false;
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 160; ++x) date_line = date_line || near(window_at(x, y), kLightCyan, 20);
        EXPECT_TRUE(date_line);
    }
    // The title is held two seconds and 194 more frames follow at 50 a
    // second. Without a pace the run is only as slow as its drawing, which
    // under the sanitizers is slower than 50 frames a second: the exact pace
    // is checked above, on the window alone.
    std::printf("closing screen after %.2f s at fps 0, %.2f s at fps 50\n", runs[0].seconds, runs[1].seconds);
    EXPECT_GE(runs[1].seconds, 2.0 + 194 / 50.0 - 0.1);
}

TEST_F(WindowOnXvfb, EscapeEndsTheDemonstration) {
    testrun::copy_file(testpaths::run_dir() + "/globe.map", workdir_);
    testrun::Options options;
    options.workdir = workdir_;
    options.env = {"DISPLAY=" + display_, leak_suppressions()};
    auto program = std::async(std::launch::async, [&] { return testrun::run_korventa({"--fps", "25", "5"}, options); });
    const Geometry g = find_window("--class korventa");
    ASSERT_FALSE(g.id.empty()) << "no window";
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));  // past the title, amid the frames
    const auto pressed = Clock::now();
    send_keys(g, "Escape");
    ASSERT_EQ(program.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_LT(seconds_since(pressed), 2.0);
    const testrun::Result result = program.get();
    EXPECT_EQ(result.status, 0) << result.err;
    // It stopped amid the frames: far fewer than 195 were drawn.
    size_t frames = 0;
    for (const std::string& line : result.trace) frames += line == "_clearscreen 0" ? 1 : 0;
    EXPECT_GT(frames, 0u);
    EXPECT_LT(frames, 150u);
}

// Without a screen to show, the program refuses as on a machine without a
// graphics adapter, and says on standard error how to record instead.
TEST_F(WindowOnXvfb, NoDisplayAndNoOutputRefuses) {
    struct Case {
        const char* display;  // null: none in the environment
        bool headless;
    };
    const Case cases[] = {{nullptr, false}, {":65000", false}, {"", true}};
    for (const Case& c : cases) {
        const std::string display = c.display == nullptr ? "" : c.display[0] ? c.display : display_;
        SCOPED_TRACE(display + (c.headless ? " --headless" : ""));
        testrun::Options options;
        options.trace = false;
        options.env = {leak_suppressions()};
        if (!display.empty()) options.env.push_back("DISPLAY=" + display);
        std::vector<std::string> args = {"5"};
        if (c.headless) args.insert(args.begin(), "--headless");
        const testrun::Result r = testrun::run_korventa(args, options);
        EXPECT_EQ(r.status, 255);
        EXPECT_EQ(r.out, "Для этой программы нужен графический видеоадаптер!\n");
        EXPECT_NE(r.err.find("--record"), std::string::npos) << r.err;
    }
}

}  // namespace
