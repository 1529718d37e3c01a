// The video of a run: what the screen showed at the monitor's 4:3 shape,
// picture by picture at a constant frame rate, each held for as many frames
// as a viewer would have seen it (the title about two seconds, every frame
// one, the closing screen four seconds).
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/adapter/console.h"
#include "platform/output/output_file.h"
#include "platform/output/recorder.h"
#include "platform/recorders/video/video_encoder.h"
#include "platform/recorders/video/video_picture.h"

namespace platform {

namespace {

constexpr int kTitleSeconds = 2;    // as the GIF's title
constexpr int kClosingSeconds = 4;  // as the GIF's closing screen

void report_video_error(const char* what, const std::string& path, const std::string& reason) {
    print_message(stderr, "korventa: " + message(what) + user_word(path.c_str()) + ": " + reason + "\n");
}

class VideoRecorder : public OutputSink {
public:
    VideoRecorder(std::unique_ptr<OutputFile> file, std::unique_ptr<VideoEncoder> encoder, int frame_rate,
                  gfx::VideoSize size)
        : file_(std::move(file)), encoder_(std::move(encoder)), frame_rate_(frame_rate), size_(size) {}
    ~VideoRecorder() override { finish(); }

    void mode_set(const Screen&) override { title_next_ = true; }

    void present(const Screen& screen) override {
        add_picture(screen, title_next_ ? kTitleSeconds * frame_rate_ : 1);
        title_next_ = false;
    }

    void wait_key(const Screen& screen) override { add_picture(screen, kClosingSeconds * frame_rate_); }

    bool finish() override {
        if (!file_->is_open()) return true;
        if (!shown_) {
            file_->discard();  // nothing was shown: no empty video
            return true;
        }
        if (!encoder_->finish()) {
            report_video_error(N_("error encoding the video "), file_->path(), encoder_->error());
            file_->discard();
            return false;
        }
        const std::vector<uint8_t>& bytes = encoder_->bytes();
        if (std::fwrite(bytes.data(), 1, bytes.size(), file_->stream()) != bytes.size()) file_->note_failure(errno);
        if (!file_->commit()) {
            report_output_error(kErrorWritingRecording, file_->path(), file_->error());
            return false;
        }
        return true;
    }

private:
    void add_picture(const Screen& screen, int frames) {
        if (!file_->is_open() || !screen.has_mode()) return;
        if (picture_ == nullptr || screen.width != width_ || screen.height != height_ || screen.colors != colors_) {
            width_ = screen.width;
            height_ = screen.height;
            colors_ = screen.colors;
            picture_ = std::make_unique<VideoPicture>(width_, height_, colors_, size_.width, size_.height);
        }
        VideoPlanes planes{};
        if (encoder_->picture(&planes)) {
            picture_->draw(screen.visual_pixels(), planes);
            encoder_->add(frames);
        }
        shown_ = true;  // a failure is reported at the end
    }

    std::unique_ptr<OutputFile> file_;
    std::unique_ptr<VideoEncoder> encoder_;
    int frame_rate_;
    gfx::VideoSize size_;
    std::unique_ptr<VideoPicture> picture_;  // for screens of this size and colours
    int width_ = 0;
    int height_ = 0;
    int colors_ = 0;
    bool title_next_ = true;
    bool shown_ = false;
};

}  // namespace

std::unique_ptr<OutputSink> open_video_recorder(const char* path, RecordingFormat format, int fps,
                                                gfx::VideoSize size) {
    auto file = std::make_unique<OutputFile>();
    if (!file->open(path)) {
        report_output_error(kCannotCreateRecording, path, file->error());
        return nullptr;
    }
    auto encoder = std::make_unique<VideoEncoder>();
    const int frame_rate = video_frame_rate(fps);
    if (size.width <= 0 || size.height <= 0 || size.width % 2 != 0 || size.height % 2 != 0 ||
        !encoder->open(format, size.width, size.height, frame_rate)) {
        report_video_error(N_("cannot start the video "), path,
                           encoder->error().empty() ? message(N_("the size of the frame must be even"))
                                                    : encoder->error());
        return nullptr;
    }
    return std::make_unique<VideoRecorder>(std::move(file), std::move(encoder), frame_rate, size);
}

}  // namespace platform
