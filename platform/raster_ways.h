// The rasteriser's hot routines are built twice on x86-64 with GCC: for any
// processor, and with the bit instructions of BMI1 and BMI2 (shifts by a
// register without the count in CL, clearing the lowest set bit, and-not),
// which take a few percent off a frame. Both give the same pixels; the
// fastest the processor runs is used.
#pragma once

namespace platform {

enum class RasterWay { kAnyProcessor, kBitInstructions };

bool raster_way_available(RasterWay way);

// The way in use: the fastest available unless a test chose another.
RasterWay raster_way();

// For the tests: draw with `way` from now on; a way the processor lacks is
// refused, the way in use kept.
void use_raster_way(RasterWay way);

}  // namespace platform

// Whether this build has the second way.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KORVENTA_RASTER_BIT_WAY 1
#endif
