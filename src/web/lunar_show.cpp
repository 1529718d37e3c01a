#include "web/lunar_show.h"

#include <emscripten/emscripten.h>

#include "driver/lunar_frames.h"
#include "eclipse/lunar_circumstances.h"
#include "ephemeris/sky_positions.h"
#include "precise/precise_ephemeris.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE int korventa_page_lunar_frames(int lunation, int precise) {
    const EphemerisSource& source = precise != 0 ? precise_ephemeris() : original_ephemeris();
    LunarShow show;
    lunation_lunar_circumstances(source, lunation, &show.facts, &show.elements);
    if (show.facts.kind == LunarKind::none) return 0;
    return lunar_frame_span(show).count;
}

}
