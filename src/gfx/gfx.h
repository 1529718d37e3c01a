// The one door from the demonstration to the graphics library and the console.
//
// The operations keep the library's own names; C++ reserves global names that
// begin with an underscore, so they live in namespace gfx. Pixel coordinates
// start at the top left with y growing downwards; text positions are 1-based
// (row, column) cells; every string is zero-terminated code page 866.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gfx/exit_status.h"

namespace gfx {

// Display description filled by _getvideoconfig. Only these fields are read.
struct videoconfig {
    int16_t numxpixels;
    int16_t numypixels;
    int16_t numtextcols;
    int16_t numtextrows;
    int16_t numcolors;
    int16_t bitsperpixel;
    int16_t numvideopages;
    int16_t mode;
};

// Font information filled by _getfontinfo. Only pixheight is read.
struct _fontinfo {
    int16_t type;
    int16_t ascent;
    int16_t pixwidth;
    int16_t pixheight;
    int16_t avgwidth;
};

// A pixel or globe-unit point: two signed 16-bit coordinates, x then y.
// The renderer's ScreenPoint is this very record, so its arrays go to
// _polygon unchanged.
struct xycoord {
    int16_t x;
    int16_t y;
};

// Video modes and controls the system passes.
constexpr int16_t kModeEga16 = 16;         // 640 x 350, 16 colours
constexpr int16_t kModeMaxResolution = -3; // the adapter's highest-resolution mode
constexpr int16_t kModeDefault = -1;       // back to the mode found at start
constexpr int16_t kGClearScreen = 0;
constexpr int16_t kGBorder = 2;            // _ellipse: outline only
constexpr int16_t kGFillInterior = 3;      // _polygon: filled

int16_t _setvideomode(int16_t mode);                 // 0 = failure
videoconfig* _getvideoconfig(videoconfig* config);
int16_t _setvisualpage(int16_t page);
int16_t _setactivepage(int16_t page);
void _clearscreen(int16_t area);
int16_t _setcolor(int16_t color);
int16_t _settextcolor(int16_t color);
void _settextposition(int16_t row, int16_t column);
void _outtext(const char* text);
int16_t _ellipse(int16_t control, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
int16_t _polygon(int16_t control, const xycoord* points, int16_t count);
int16_t _setpixel(int16_t x, int16_t y);
void _moveto(int16_t x, int16_t y);
int16_t _lineto(int16_t x, int16_t y);               // a line from the pen in the colour; the pen moves; 0 = failure
int16_t _registerfonts(const char* pattern);         // number registered; <= 0: none
int16_t _setfont(const char* options);               // negative = failure
int16_t _getfontinfo(_fontinfo* info);               // 0 = success
void _setgtextvector(int16_t x, int16_t y);
void _outgtext(const char* text);
void _unregisterfonts();

// The console: standard output for the refusal messages (code page 866,
// shown in the user's character set) and one blocking key read without echo.
void console_print(const char* text);
void console_print_error(const char* text);  // the same, to standard error
// In such a text the bytes between kConsoleWordBegin and kConsoleWordEnd
// (ASCII's shift out and shift in, which no text of the program holds) are
// a word the user wrote in UTF-8, such as a record's name: shown as it is
// written wherever the user's character set can show it, printable and cut
// to a sane length as every word the console echoes.
inline constexpr char kConsoleWordBegin = '\x0e';
inline constexpr char kConsoleWordEnd = '\x0f';
// A word the user typed, in the user's character set, to standard error:
// shown printable and cut to a sane length.
void console_print_user_word_error(const char* word);
int wait_key();

// Sets the console up before anything is printed: a standard descriptor
// that is closed is opened on /dev/null the other way round, so that a write
// to it still fails and no file the program opens takes its place; the
// user's locale from the environment (LC_ALL, LC_MESSAGES, LANG, ...) with
// numbers kept in the C form, a point before the decimals; and the catalog
// of the program's messages (korventa.mo) from the locale directory beside
// the program's bin directory, in the language gettext chooses (LANGUAGE,
// then the locale; English in the C locale). Texts are looked up in it
// through src/text/translation.h.
void start_console();

// The demonstration's refusal `text` on standard output, as it prints it
// (code page 866) in every language; where the user's language is not the
// demonstration's, the line `note` (an English source text, looked up in
// the catalog) follows on standard error.
void console_print_refusal(const char* text, const char* note);

// Bytes as they are (a table for programs, a GeoJSON file) on standard
// output.
void console_write(const char* bytes, size_t size);

// Standard output as an output like the files: flushes it; false, after a
// message naming standard output and the reason on standard error, when
// anything that console_print or console_write wrote to it was lost (a full
// disk, /dev/full, a closed descriptor).
bool finish_standard_output();

// The reason an errno value stands for, in the language of the messages
// (the C library's own catalog for the user's locale; English where the
// program has no catalog for it), into text[0 … size − 1], zero-terminated,
// in code page 866 as the program's texts are; a character the page lacks
// as '?'.
void console_reason(int error, char* text, size_t size);

// The name that stands for standard output where an output file is named
// (--path, --trace, --record): written there directly, as it comes.
inline constexpr char kStandardOutputName[] = "-";

// The directory of the installed program's data files (globe.map, *.FON),
// read where the current directory has none: the data directory beside the
// bin directory that holds the running program.
const char* data_directory();

// A whole file written where the user asked for it (the path of an
// eclipse): put in place only once every byte is on the disk. False, after a
// message naming the file and the reason on standard error, when it could
// not be; no file is then left under its name.
bool write_output_file(const char* path, const char* bytes, size_t size);

// Whether two outputs' names lead to one file: the same file through links,
// other spellings or hard links, or the same name yet to be made; "-" is
// standard output. A character device (/dev/null) may take both.
bool same_output_file(const char* a, const char* b);

// Whether a recording's name asks for a video (.webm or .mp4, in any case),
// whether or not this build records one.
bool records_video(const char* path);

// The pictures' size in a video recording, in pixels: 4:3, both even.
struct VideoSize {
    int width = 960;
    int height = 720;
};

// Which display the library drives and where its pictures go, from the
// command line's options. Null paths mean "no such output".
struct AdapterSettings {
    const char* adapter = "ega";      // ega, vga, mcga, cga, hercules, none
    const char* trace_path = nullptr; // one line per graphics call
    const char* record_path = nullptr;// .gif animation, .png of the last screen, .webm or .mp4 video
    int fps = 25;                     // pace of the window and of the recordings
    VideoSize video_size;             // a video recording's pictures
    bool headless = false;            // never open a window
    bool offscreen = false;           // a screen with no output at all (tests, benchmarks)
};

// Sets the library up before the run; false (with a message on standard
// error) when the settings cannot be honoured: a value of theirs it does not
// take, an unknown adapter or a recording's name of a kind it does not write
// (*refusal_status = kBadSettingStatus), or a trace or recording file that
// cannot be created (kOutputFailedStatus). From here to shutdown_adapter an
// interrupt, terminate or hang-up signal stops the run at its next graphics
// call with its outputs finished, and then ends the program by that signal.
bool configure_adapter(const AdapterSettings& settings, int* refusal_status = nullptr);

// Finishes the outputs (writes the recording, closes the trace, closes the
// window) once the run is over, whatever its outcome. False (after a message
// naming the file and the reason) when an output could not be written; no
// file is then left under its name.
bool shutdown_adapter();

}  // namespace gfx
