#include "platform/window_snapshot.h"

#include <cerrno>
#include <cstdio>

#include "platform/recorder.h"
#include "platform/screen.h"

namespace platform {

namespace {

constexpr int kLastNumber = 999;

// Claims the next free korventa-NNN.png by creating it empty; "x" never
// takes a picture the user already has, even one another run saved a moment
// ago. Empty when every number is taken or nothing can be created.
std::string claim_next_name() {
    for (int number = 1; number <= kLastNumber; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "korventa-%03d.png", number);
        std::FILE* file = std::fopen(name, "wbx");
        if (file != nullptr) {
            std::fclose(file);
            return name;
        }
        if (errno != EEXIST) return {};
    }
    return {};
}

}  // namespace

std::string save_snapshot(const uint8_t* pixels, int width, int height, int colors) {
    if (pixels == nullptr || width <= 0 || height <= 0) return {};
    const std::string name = claim_next_name();
    if (name.empty()) return {};
    // The same writer as the PNG recording, fed this one picture.
    Screen screen;
    screen.width = width;
    screen.height = height;
    screen.colors = colors;
    screen.pages = 1;
    screen.page[0].assign(pixels, pixels + static_cast<size_t>(width) * height);
    auto writer = open_png_recorder(name.c_str());
    if (writer == nullptr) {
        std::remove(name.c_str());
        return {};
    }
    writer->present(screen);
    writer->finish();
    return name;
}

}  // namespace platform
