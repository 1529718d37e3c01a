// The values of the command line's options, read from their words: a date,
// the years of a list, a place, a frame rate, a video's size. What is wrong
// with a date or the years is said in a refusal for standard error; a wrong
// place, frame rate or size is the parser's usage error.
#pragma once

#include <cstdint>

#include "eclipse/local_circumstances.h"
#include "finder/report.h"
#include "gfx/gfx.h"

// --list's two years.
struct ListYears {
    int32_t from = 0, to = 0;
};

// --date's "[-]Y-M-D" (a year of one to five digits, month and day of one or
// two) of a year the finder takes, or with `any_year` of any year (the
// precise mode's, whose span is checked where it is used), as its day
// number; false with the refusal in *refusal otherwise.
bool read_date_argument(const char* text, bool any_year, int32_t* day_number, Report* refusal);

// --list's two years: each an optional sign and digits, of the finder's
// years or with `any_year` up to 100000 either side, the first not after the
// second; false with the refusal in *refusal otherwise.
bool read_list_years(const char* from_text, const char* to_text, bool any_year, ListYears* years, Report* refusal);

// --at's "LAT,LON[,HEIGHT_M]": decimal degrees, latitude −90 … 90 (north
// positive), longitude −180 … 180 (east positive), the height above the
// ellipsoid −500 … 9000 m (0 when left out); false, leaving *place as it
// was, for anything else.
bool read_place(const char* text, LocalPlace* place);

// --fps: a whole number of frames per second, 0 … 1000; false otherwise.
bool read_fps(const char* text, int* fps);

// The refusal of a word the user typed: the message (an English source
// text, shown through tr()) and the word as it may be shown
// (text/user_word.h), one line for standard error, status 2, a usage error.
Report word_refusal(const char* message, const char* word);

// --video-size's "WxH" (or "WXH"): whole numbers of pixels in the shape 4:3
// (3 W = 4 H), both even, from 32x24 to 4096x3072; false, leaving *size as
// it was, otherwise.
bool read_video_size(const char* text, gfx::VideoSize* size);
