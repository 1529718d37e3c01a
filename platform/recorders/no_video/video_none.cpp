// A build without FFmpeg's libraries records no video: the recorder choice
// refuses a video's name before the run (choose_recording), so this is
// reached only by a caller that skipped it, and refuses the same way.
#include <memory>
#include <string>

#include "platform/adapter/console.h"
#include "platform/output/recorder.h"

namespace platform {

std::unique_ptr<OutputSink> open_video_recorder(const char* path, RecordingFormat, int, gfx::VideoSize) {
    print_message(stderr, std::string("korventa: ") + choose_recording(path, false).refusal + ": " + user_word(path) + "\n");
    return nullptr;
}

}  // namespace platform
