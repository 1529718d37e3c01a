// Any bytes as a stroke font file: registered, the chronicle and every glyph drawn.
#include "fuzz/entry_points.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    entry::draw_font_file(data, size);
    return 0;
}
