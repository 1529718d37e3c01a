// The bytes of an animated GIF (GIF89a): the header with the palette and the
// endless-loop extension, images of rectangles of colour indices with their
// delays, the trailer. The image data is LZW-coded with a direct table of
// 4096 × 16 entries, as the 16-colour screens allow: no hashing, no search;
// runs of one colour are stepped over by the strings of that colour.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/adapter/screen.h"

namespace platform {

class GifEncoder {
public:
    // The header of a `width` × `height` screen with the 16 colours of a
    // mode of `colors` colours, looping for ever, appended to *out.
    static void header(int width, int height, int colors, std::vector<uint8_t>* out);

    // One image: the rectangle left, top, w × h of the `width`-wide picture
    // `pixels` (colour indices 0 … 15), shown for `delay` centiseconds and
    // left in place for the next one.
    void image(const uint8_t* pixels, int width, int left, int top, int w, int h, int delay, std::vector<uint8_t>* out);

    static void trailer(std::vector<uint8_t>* out) { out->push_back(0x3b); }

private:
    // next_[code][pixel]: the code of the string `code` followed by `pixel`,
    // 0 when the table does not hold it yet.
    uint16_t next_[4096][16] = {};
    int next_code_ = 18;  // the first code not yet given out
    // run_codes_[c][k]: the code of the string of k pixels of colour c, held
    // for k up to run_longest_[c] (the roots, k = 1, always).
    uint16_t run_codes_[16][4096] = {};
    int run_longest_[16] = {};
};

}  // namespace platform
