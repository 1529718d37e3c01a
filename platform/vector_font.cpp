// Placeholder until the stroke-font reader arrives: no font ever registers.
#include "platform/vector_font.h"

namespace platform {

int register_vector_fonts(const char*) { return 0; }
bool select_vector_font(const char*) { return false; }
bool vector_font_height(int*) { return false; }
void unregister_vector_fonts() {}
void draw_vector_text(const char*, int*, int*, int, int, StrokeFn, void*) {}

}  // namespace platform
