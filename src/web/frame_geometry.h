// The picture on the page's canvas as a map of the Earth: the globe's
// orientation and place on the screen kept for each frame as it goes on
// show, a pixel of it turned back into a place, and where the Moon's
// shadow is at the frame's instant, for the page's description of it.
#pragma once

extern "C" {

// korventa_page_eclipse: the eclipse the page shows, for the shadow's place
// (korventa_page_shadow): its elements fitted on the demonstration's theory,
// or with `precise` on the modern ephemeris, for lunation `lunation`.
// Returns 1 when that lunation brings an eclipse, 0 when it does not.
int korventa_page_eclipse(int lunation, int precise);

// korventa_page_keep_frame: the frame just drawn goes on show: its globe's
// rotation (globe_rotation), its centre and radii in pixels (globe_frame)
// and the date line it shows (time_line) are kept until the next. Called by
// the page's view as each picture of the frames reaches the canvas, when
// these still describe that picture. Returns 1 when the date line could be
// read as a date and a time, 0 otherwise (the picture is not a frame).
// The same for the frames of an eclipse of the Moon, whose globe (the Earth
// seen from the Moon, src/driver/lunar_frames.h) is drawn through the same
// two, globe_frame then being the lunar layout's.
int korventa_page_keep_frame();

// korventa_page_frame_text: the kept frame's date line, "YYYY/MM/DD
// HH:MM:SS" in universal time (Julian calendar before 1582 October 15),
// without the line's own carriage return and blanks; "" before any frame.
const char* korventa_page_frame_text();

// korventa_page_place_at_pixel: the place under a pixel of the kept frame.
//   x, y  the pixel, from the screen's top left, pixels (fractions allowed)
//   out   filled with latitude and longitude, degrees (north and east
//         positive; on the globe's sphere, as the coastlines are)
//   result  1 when the pixel is on the globe's disk, 0 when it is beside it
// The inverse of the frame's own projection: the pixel to globe units on
// the disk's ellipse, the visible hemisphere's point there, turned back by
// the transpose of the frame's rotation.
int korventa_page_place_at_pixel(double x, double y, double* out);

// korventa_page_shadow: where the Moon's shadow is at the kept frame's
// instant, on the elements of korventa_page_eclipse.
//   out     filled with latitude and longitude of the shadow's axis on the
//           ground (geodetic, degrees) when it meets the Earth
//   result  2: the axis meets the Earth (the umbra or antumbra is there);
//           1: only the penumbra reaches the Earth (an edge of it crosses
//           the globe); 0: the shadow is off the Earth, or no eclipse or
//           frame is kept
int korventa_page_shadow(double* out);

}
