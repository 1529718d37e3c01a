#include "platform/raster_ways.h"

namespace platform {

namespace {

RasterWay fastest_way() {
    return raster_way_available(RasterWay::kBitInstructions) ? RasterWay::kBitInstructions : RasterWay::kAnyProcessor;
}

RasterWay& way_in_use() {
    static RasterWay way = fastest_way();
    return way;
}

}  // namespace

bool raster_way_available(RasterWay way) {
    if (way == RasterWay::kAnyProcessor) return true;
#ifdef KORVENTA_RASTER_BIT_WAY
    __builtin_cpu_init();  // in case this runs before the library's own set-up
    return __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
#else
    return false;
#endif
}

RasterWay raster_way() { return way_in_use(); }

void use_raster_way(RasterWay way) {
    if (raster_way_available(way)) way_in_use() = way;
}

}  // namespace platform
