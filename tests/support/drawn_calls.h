// What the system drew: its graphics calls recorded through the adapter's
// trace on an offscreen screen, and the points of the polygons among them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gfx/gfx.h"

namespace testdraw {

// The trace lines of the graphics calls `draw` makes, on a fresh offscreen
// screen in mode 16 (640 × 350, 16 colours) of the default adapter. The
// set-up's own calls are left out. The screen stays readable afterwards.
std::vector<std::string> record_calls(const std::function<void()>& draw);

// The lines whose operation is `name` (e.g. "_polygon").
std::vector<std::string> calls_named(const std::vector<std::string>& lines, const std::string& name);

// The points of a `_polygon 3 COUNT x0 y0 …` line.
std::vector<gfx::xycoord> polygon_points(const std::string& line);

// The points of every polygon among the lines, in order.
std::vector<std::vector<gfx::xycoord>> polygons(const std::vector<std::string>& lines);

}  // namespace testdraw
