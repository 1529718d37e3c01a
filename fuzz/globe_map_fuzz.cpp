// Any bytes as globe.map, drawn through the renderer and the rasteriser.
#include "fuzz/entry_points.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    entry::draw_globe_map(data, size);
    return 0;
}
