// The page records no PNG: its "save picture" downloads the screen on show
// from the canvas. A PNG recording asked for all the same is refused before
// the run, as one that cannot be created. (The GIF recorder is the
// desktop's own, platform/recorders/gif/gif.cpp, writing into the page's file
// system for the page to download.)
#include <memory>
#include <string>

#include "platform/adapter/console.h"
#include "platform/output/recorder.h"

namespace platform {

std::unique_ptr<OutputSink> open_png_recorder(const char* path) {
    print_message(stderr, message(N_("korventa: the page cannot record to a .png file: ")) + user_word(path) + "\n");
    return nullptr;
}

}  // namespace platform
