// The animated GIF of a run: what the screen showed, picture by picture,
// each held as long as a viewer would have seen it.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/adapter/console.h"
#include "platform/output/output_file.h"
#include "platform/output/recorder.h"
#include "platform/recorders/gif/gif_encoder.h"

namespace platform {

namespace {

constexpr int kTitleHold = 200;    // centiseconds: the title stays about two seconds
constexpr int kClosingHold = 400;  // the closing screen a few seconds more
constexpr int kShortestDelay = 2;  // viewers stretch shorter delays to a tenth of a second
constexpr int kLongestDelay = 65535;

// The first and one past the last column where two rows differ; first ==
// width when they do not.
void differing_columns(const uint8_t* a, const uint8_t* b, int width, int* first, int* end) {
    int x = 0;
    while (x + 8 <= width && std::memcmp(a + x, b + x, 8) == 0) x += 8;
    while (x < width && a[x] == b[x]) ++x;
    *first = x;
    if (x == width) {
        *end = width;
        return;
    }
    int e = width;
    while (e - 8 > x && std::memcmp(a + e - 8, b + e - 8, 8) == 0) e -= 8;
    while (a[e - 1] == b[e - 1]) --e;
    *end = e;
}

class GifRecorder : public OutputSink {
public:
    GifRecorder(std::unique_ptr<OutputFile> file, int fps)
        : file_(std::move(file)), frame_delay_(gif_frame_delay(fps)), encoder_(std::make_unique<GifEncoder>()) {}
    ~GifRecorder() override { finish(); }

    void mode_set(const Screen&) override { title_next_ = true; }

    void present(const Screen& screen) override {
        add_picture(screen, title_next_ ? std::max(kTitleHold, frame_delay_) : frame_delay_);
        title_next_ = false;
    }

    void wait_key(const Screen& screen) override { add_picture(screen, kClosingHold); }

    bool finish() override {
        if (!file_->is_open()) return true;
        if (!header_written_) {
            file_->discard();  // nothing was shown: no empty, invalid picture file
            return true;
        }
        if (has_pending_) write_pending();
        GifEncoder::trailer(&bytes_);
        write_bytes();
        if (!file_->commit()) {
            report_output_error(kErrorWritingRecording, file_->path(), file_->error());
            return false;
        }
        return true;
    }

private:
    void add_picture(const Screen& screen, int delay) {
        if (!file_->is_open() || !screen.has_mode()) return;
        if (!header_written_) write_header(screen);
        if (screen.width != width_ || screen.height != height_) return;  // the recording keeps its first size
        const uint8_t* pixels = screen.visual_pixels();
        if (has_pending_ && std::memcmp(pending_.data(), pixels, pending_.size()) == 0 &&
            pending_delay_ + delay <= kLongestDelay) {
            pending_delay_ += delay;  // the same picture stays on screen longer
            return;
        }
        if (has_pending_) write_pending();
        std::memcpy(pending_.data(), pixels, pending_.size());
        pending_delay_ = delay;
        has_pending_ = true;
    }

    void write_header(const Screen& screen) {
        width_ = screen.width;
        height_ = screen.height;
        const size_t size = static_cast<size_t>(width_) * height_;
        pending_.assign(size, 0);
        shown_.assign(size, 0);
        GifEncoder::header(width_, height_, screen.colors, &bytes_);
        header_written_ = true;
        first_frame_ = true;
    }

    // Only the rectangle that changed since the previous frame is stored;
    // the rest of the previous frame stays in place.
    void write_pending() {
        int left = 0, top = 0, right = width_, bottom = height_;  // right and bottom one past
        if (!first_frame_) {
            left = width_;
            right = 0;
            top = -1;
            for (int y = 0; y < height_; ++y) {
                const size_t row = static_cast<size_t>(y) * width_;
                if (std::memcmp(pending_.data() + row, shown_.data() + row, static_cast<size_t>(width_)) == 0) continue;
                int first = 0, end = 0;
                differing_columns(pending_.data() + row, shown_.data() + row, width_, &first, &end);
                left = std::min(left, first);
                right = std::max(right, end);
                if (top < 0) top = y;
                bottom = y + 1;
            }
            if (top < 0) left = top = 0, right = bottom = 1;  // unchanged: one pixel carries the delay
        }
        encoder_->image(pending_.data(), width_, left, top, right - left, bottom - top, pending_delay_, &bytes_);
        write_bytes();
        std::swap(shown_, pending_);
        has_pending_ = false;
        first_frame_ = false;
    }

    void write_bytes() {
        if (bytes_.empty()) return;
        if (std::fwrite(bytes_.data(), 1, bytes_.size(), file_->stream()) != bytes_.size()) file_->note_failure(errno);
        bytes_.clear();
    }

    std::unique_ptr<OutputFile> file_;
    int frame_delay_;
    std::unique_ptr<GifEncoder> encoder_;  // its table is 128 KiB
    std::vector<uint8_t> bytes_;           // encoded, not yet written
    bool title_next_ = true;
    bool header_written_ = false;
    bool first_frame_ = true;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pending_;  // the picture not yet written, and how long it shows
    int pending_delay_ = 0;
    bool has_pending_ = false;
    std::vector<uint8_t> shown_;  // the picture the written frames add up to
};

}  // namespace

int gif_frame_delay(int fps) {
    if (fps <= 0) return kShortestDelay;
    return std::clamp((100 + fps / 2) / fps, kShortestDelay, kLongestDelay);
}

std::unique_ptr<OutputSink> open_gif_recorder(const char* path, int fps) {
    auto file = std::make_unique<OutputFile>();
    if (!file->open(path)) {
        report_output_error(kCannotCreateRecording, path, file->error());
        return nullptr;
    }
    return std::make_unique<GifRecorder>(std::move(file), fps);
}

}  // namespace platform
