// Stand-ins until the real adapter lands; each is removed as it is implemented.
#include <cstdio>

#include "gfx/gfx.h"

namespace gfx {

int16_t _setvideomode(int16_t) { return 0; }
videoconfig* _getvideoconfig(videoconfig* c) { *c = videoconfig{}; return c; }
int16_t _setvisualpage(int16_t) { return 0; }
int16_t _setactivepage(int16_t) { return 0; }
void _clearscreen(int16_t) {}
int16_t _setcolor(int16_t) { return 0; }
int16_t _settextcolor(int16_t) { return 0; }
void _settextposition(int16_t, int16_t) {}
void _outtext(const char*) {}
int16_t _ellipse(int16_t, int16_t, int16_t, int16_t, int16_t) { return 0; }
int16_t _polygon(int16_t, const xycoord*, int16_t) { return 0; }
int16_t _setpixel(int16_t, int16_t) { return 0; }
void _moveto(int16_t, int16_t) {}
int16_t _registerfonts(const char*) { return 0; }
int16_t _setfont(const char*) { return -1; }
int16_t _getfontinfo(_fontinfo*) { return -1; }
void _setgtextvector(int16_t, int16_t) {}
void _outgtext(const char*) {}
void _unregisterfonts() {}
void console_print(const char* text) { std::fputs(text, stdout); }
void console_print_error(const char* text) { std::fputs(text, stderr); }
int wait_key() { return 0; }
bool configure_adapter(const AdapterSettings&) { return true; }
void shutdown_adapter() {}

}  // namespace gfx
