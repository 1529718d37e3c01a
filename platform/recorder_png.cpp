// The PNG of a run: the last screen it showed.
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/recorder.h"

namespace platform {

namespace {

class PngRecorder : public OutputSink {
public:
    PngRecorder(std::FILE* file, const char* path) : file_(file), path_(path) {}
    ~PngRecorder() override { finish(); }

    void present(const Screen& screen) override { keep(screen); }
    void wait_key(const Screen& screen) override { keep(screen); }

    void finish() override {
        if (file_ == nullptr) return;
        bool ok = true;
        if (!pixels_.empty()) {
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            image.width = static_cast<png_uint_32>(width_);
            image.height = static_cast<png_uint_32>(height_);
            image.format = PNG_FORMAT_RGB_COLORMAP;
            image.colormap_entries = 16;
            png_byte colormap[16 * 3];
            for (int i = 0; i < 16; ++i) {
                const Rgb c = palette_color(colors_, i);
                colormap[3 * i] = c.r;
                colormap[3 * i + 1] = c.g;
                colormap[3 * i + 2] = c.b;
            }
            ok = png_image_write_to_stdio(&image, file_, 0, pixels_.data(), 0, colormap) != 0;
            png_image_free(&image);
        }
        if (std::fclose(file_) != 0) ok = false;
        file_ = nullptr;
        if (pixels_.empty()) {
            std::remove(path_.c_str());  // nothing was shown: no empty, invalid picture file
        } else if (!ok) {
            print_utf8(stderr, "korventa: ошибка записи " + path_ + "\n");
        }
    }

private:
    void keep(const Screen& screen) {
        if (!screen.has_mode()) return;
        width_ = screen.width;
        height_ = screen.height;
        colors_ = screen.colors;
        pixels_.assign(screen.visual_pixels(), screen.visual_pixels() + static_cast<size_t>(width_) * height_);
    }

    std::FILE* file_;
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    int colors_ = 16;
    std::vector<uint8_t> pixels_;
};

}  // namespace

std::unique_ptr<OutputSink> open_png_recorder(const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return nullptr;
    return std::make_unique<PngRecorder>(file, path);
}

}  // namespace platform
