// Placeholder until the converted console fonts arrive: every glyph but the
// blank is a hollow box.
#include "platform/builtin_font.h"

namespace platform {

const uint8_t* builtin_glyph(int height, uint8_t code) {
    static uint8_t blank[16] = {};
    static uint8_t box[16] = {0x00, 0x7e, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x7e, 0x00, 0x00, 0x00};
    (void)height;
    return code == ' ' || code == 0 ? blank : box;
}

}  // namespace platform
