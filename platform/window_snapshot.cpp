#include "platform/window_snapshot.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include "platform/screen.h"

namespace platform {

namespace {

constexpr int kLastNumber = 999;

// One PNG of 8-bit RGB rows; false when libpng reports an error.
bool write_rgb_png(std::FILE* file, const std::vector<uint8_t>& rgb, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_const_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) rows[static_cast<size_t>(y)] = rgb.data() + static_cast<size_t>(y) * width * 3;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_rows(png, const_cast<png_bytepp>(rows.data()), static_cast<png_uint_32>(height));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::string save_snapshot(const uint8_t* pixels, int width, int height, int colors) {
    if (pixels == nullptr || width <= 0 || height <= 0) return {};
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        const Rgb c = palette_color(colors, pixels[i]);
        rgb[i * 3] = c.r;
        rgb[i * 3 + 1] = c.g;
        rgb[i * 3 + 2] = c.b;
    }
    for (int number = 1; number <= kLastNumber; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "korventa-%03d.png", number);
        // "x": never overwrite a picture the user already has, even one
        // another run saved a moment ago.
        std::FILE* file = std::fopen(name, "wbx");
        if (file == nullptr) {
            if (errno == EEXIST) continue;
            return {};
        }
        const bool written = write_rgb_png(file, rgb, width, height);
        if (std::fclose(file) != 0 || !written) {
            std::remove(name);
            return {};
        }
        return name;
    }
    return {};
}

}  // namespace platform
