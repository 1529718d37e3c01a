// Which recorder a file name asks for, and the video's frame rate.
#include <cstring>

#include "gfx/gfx.h"
#include "platform/adapter/console.h"
#include "platform/output/recorder.h"

namespace platform {

namespace {

constexpr int kFastestRate = 50;  // frames a second at --fps 0, as the GIF's 2 cs delay

const struct {
    const char* extension;
    RecordingFormat format;
    bool video;
} kExtensions[] = {
    {".gif", RecordingFormat::kGif, false},
    {".png", RecordingFormat::kPng, false},
    {".webm", RecordingFormat::kWebm, true},
    {".mp4", RecordingFormat::kMp4, true},
};

bool ends_with_ignoring_case(const char* text, const char* suffix) {
    const size_t n = std::strlen(text);
    const size_t m = std::strlen(suffix);
    if (n < m) return false;
    for (size_t i = 0; i < m; ++i) {
        char c = text[n - m + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

}  // namespace

RecordingChoice choose_recording(const char* path, bool video_built) {
    // Standard output takes the animation, a GIF.
    if (std::strcmp(path, gfx::kStandardOutputName) == 0) return {RecordingFormat::kGif, nullptr};
    for (const auto& e : kExtensions) {
        if (!ends_with_ignoring_case(path, e.extension)) continue;
        if (e.video && !video_built) {
            return {e.format, N_("this build records no video (it was built without the FFmpeg libraries)")};
        }
        return {e.format, nullptr};
    }
    return {RecordingFormat::kGif, video_built ? N_("a recording goes only to a .gif, .png, .webm or .mp4 file")
                                               : N_("a recording goes only to a .gif or a .png file")};
}

int video_frame_rate(int fps) { return fps > 0 ? fps : kFastestRate; }

}  // namespace platform

namespace gfx {

bool records_video(const char* path) {
    const platform::RecordingFormat format = platform::choose_recording(path, true).format;
    return format == platform::RecordingFormat::kWebm || format == platform::RecordingFormat::kMp4;
}

}  // namespace gfx
