// The start-up steps of the run sequence, each a routine of its own so that
// the fuzz entry points and the tests set the program up through the very
// same steps: the globe's tables, the display with its colours and the
// globe's place, the coastline file, the ocean outline.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdint>

#include "driver/startup_state.h"

// sqrt_half stored, then the limb table built.
void prepare_globe();

// The display: mode 16, else the adapter's highest mode; its description,
// the colours and the globe's place on it; the title's page is the ready
// one. False when no graphics mode can be set.
bool set_up_display();

// The colours for a display of that many colours.
ColorScheme choose_color_scheme(int16_t numcolors);

// The globe's centre and radii for a screen of that many pixels.
GlobeFrame compute_globe_frame(int16_t numxpixels, int16_t numypixels);

// The coastline file "globe.map" of the current directory, else of the
// installed data directory (gfx::data_directory), opened for binary reading;
// null when neither has one. Only a regular file counts: a directory or a
// pipe of that name is no coastline file (a pipe would make the open wait
// for a writer).
std::FILE* open_globe_file();

constexpr int kCoastlineRecordBytes = 6;

// One read of up to 4000 records into coastline_buffer; the number read is
// not examined, and a short file leaves the rest of the buffer zero.
void read_coastlines(std::FILE* file);

// coastline_buffer from the bytes of the coastline file: whole 6-byte
// little-endian records, at most 4000; a partial last record and every byte
// past the 24000th are not read, and records not supplied are all zero;
// then coastline_bounds.
void load_coastline_records(const unsigned char* bytes, size_t size);

// ocean_outline: the limb table in globe units.
void build_ocean_outline();
