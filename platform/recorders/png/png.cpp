// The PNG of a run: the last screen it showed.
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "platform/adapter/console.h"
#include "platform/output/output_file.h"
#include "platform/output/recorder.h"

namespace platform {

namespace {

class PngRecorder : public OutputSink {
public:
    explicit PngRecorder(std::unique_ptr<OutputFile> file) : file_(std::move(file)) {}
    ~PngRecorder() override { finish(); }

    void present(const Screen& screen) override { keep(screen); }
    void wait_key(const Screen& screen) override { keep(screen); }

    bool finish() override {
        if (!file_->is_open()) return true;
        if (pixels_.empty()) {
            file_->discard();  // nothing was shown: no empty, invalid picture file
            return true;
        }
        if (!write_png(file_->stream(), pixels_.data(), width_, height_, colors_)) file_->note_failure(errno);
        if (!file_->commit()) {
            report_output_error(kErrorWritingRecording, file_->path(), file_->error());
            return false;
        }
        return true;
    }

private:
    void keep(const Screen& screen) {
        if (!screen.has_mode()) return;
        width_ = screen.width;
        height_ = screen.height;
        colors_ = screen.colors;
        pixels_.assign(screen.visual_pixels(), screen.visual_pixels() + static_cast<size_t>(width_) * height_);
    }

    std::unique_ptr<OutputFile> file_;
    int width_ = 0;
    int height_ = 0;
    int colors_ = 16;
    std::vector<uint8_t> pixels_;
};

// libpng's complaints stay quiet: a failed write is reported once, with the
// file's name and the system's reason, by the caller.
[[noreturn]] void on_png_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void on_png_warning(png_structp, png_const_charp) {}

}  // namespace

PixelShape pixel_shape(int width, int height) {
    uint32_t across = 3u * static_cast<uint32_t>(width);
    uint32_t down = 4u * static_cast<uint32_t>(height);
    const uint32_t common = std::gcd(across, down);
    if (common > 1) {
        across /= common;
        down /= common;
    }
    return {across, down};
}

bool write_png(std::FILE* file, const uint8_t* pixels, int width, int height, int colors) {
    png_color palette[16];
    for (int i = 0; i < 16; ++i) {
        const Rgb c = palette_color(colors, i);
        palette[i] = {c.r, c.g, c.b};
    }
    const PixelShape shape = pixel_shape(width, height);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, on_png_error, on_png_warning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0) {  // libpng's errors come back here
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // Sixteen colours in four bits a pixel, one index a byte in each row.
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 4,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, 16);
    png_set_pHYs(png, info, shape.across, shape.down, PNG_RESOLUTION_UNKNOWN);
    png_write_info(png, info);
    png_set_packing(png);
    for (int y = 0; y < height; ++y) png_write_row(png, pixels + static_cast<size_t>(y) * static_cast<size_t>(width));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

std::unique_ptr<OutputSink> open_png_recorder(const char* path) {
    auto file = std::make_unique<OutputFile>();
    if (!file->open(path)) {
        report_output_error(kCannotCreateRecording, path, file->error());
        return nullptr;
    }
    return std::make_unique<PngRecorder>(std::move(file));
}

}  // namespace platform
