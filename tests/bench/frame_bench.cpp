// The cost of the animation on the offscreen adapter: one frame of the
// default eclipse, and the whole run from the lunation number to the exit.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "driver/frame_loop.h"
#include "driver/run_sequence.h"
#include "gfx/gfx.h"
#include "support/paths.h"

namespace {

// The program reads globe.map and the fonts from the current directory.
void start_offscreen() {
    if (chdir(testpaths::run_dir().c_str()) != 0) {
        std::perror("run directory");
        std::exit(1);
    }
    gfx::AdapterSettings settings;
    settings.offscreen = true;
    if (!gfx::configure_adapter(settings)) std::exit(1);
}

// One frame at greatest eclipse, after a whole run has set up the start-up
// state (eclipse, coastlines, globe frame and colours) and on the display
// mode that run used, set again since the run restored the start-up mode.
void BM_OneFrame(benchmark::State& state) {
    start_offscreen();
    if (run_sequence(nullptr) != 0) state.SkipWithError("the run failed");
    if (gfx::_setvideomode(gfx::kModeEga16) == 0) state.SkipWithError("no 640 x 350 mode");
    for (auto _ : state) draw_frame(0.0);
    gfx::shutdown_adapter();
}
BENCHMARK(BM_OneFrame)->Unit(benchmark::kMicrosecond);

// The whole default run: prediction, title, 195 frames and the chronicle.
void BM_WholeRun(benchmark::State& state) {
    start_offscreen();
    for (auto _ : state) {
        if (run_sequence(nullptr) != 0) state.SkipWithError("the run failed");
    }
    gfx::shutdown_adapter();
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond);

}  // namespace
