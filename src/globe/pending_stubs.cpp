// Stand-ins until the real routines land; each is removed as it is implemented.
#include "globe/coastlines.h"
#include "globe/globe_rotation.h"
#include "globe/limb_closing.h"
#include "globe/limb_projection.h"

const int16_t cos_table[92] = {};
RotationMatrix globe_rotation;
LimbTable limb_table;
ScreenPoint outline_buffer[kOutlinePoints];
int16_t crossing_index[kMaxCrossings];
uint8_t crossing_kind[kMaxCrossings];
ScreenPoint patch_buffer[kPatchPoints];
int16_t diagonal_units;
int16_t octant_units;

int16_t fixed_cos(double) { return 0; }
int16_t fixed_sin(double) { return 0; }
void build_rotation(double, double, double, RotationMatrix* out) { *out = RotationMatrix{}; }
void rotate_point(const RotationMatrix*, const MapPoint* in, MapPoint* out) { *out = *in; }
void build_limb_table(int) {}
void fill_globe_polygon(int, ScreenPoint*) {}
void draw_coastlines(MapPoint*, int*) {}
int16_t rim_angle(int16_t, int16_t) { return 0; }
int32_t limb_index(int16_t) { return 0; }
void close_outline(int, ScreenPoint*, int, const int16_t*, uint8_t*) {}
int order_crossings(const ScreenPoint*, int, const int16_t*, const uint8_t*, int16_t*, int16_t*, int16_t*) { return 0; }
void sort_by_key(int16_t*, int16_t*, int) {}
void quicksort_by_key(int16_t*, int16_t*, int, int) {}
