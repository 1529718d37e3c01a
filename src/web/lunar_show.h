// The Moon's show as the page plays it: how many frames the program's run
// of an eclipse of the Moon draws, so that the page's playback (its slider,
// its label, End, the address's frame=) spans that show and no other.
#pragma once

extern "C" {

// korventa_page_lunar_frames: the frames of the lunar show of lunation
// `lunation` (the full moon after that new moon), with `precise` on the
// modern ephemeris, else on the demonstration's theory: the sources and
// Delta T a run of `--lunar LUNATION [--precise]` animates with
// (src/cli/lunar_mode.cpp), through the same lunar_frame_span
// (src/driver/lunar_frames.h). Returns the count (at least 3), or 0 when
// that full moon brings no eclipse.
int korventa_page_lunar_frames(int lunation, int precise);

}
