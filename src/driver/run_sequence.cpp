#include "driver/run_sequence.h"

#include <cmath>
#include <cstdio>

#include <sys/stat.h>

#include "driver/chronicle.h"
#include "driver/cp866_text.h"
#include "driver/frame_loop.h"
#include "driver/startup_state.h"
#include "gfx/gfx.h"
#include "globe/limb_projection.h"

namespace {

constexpr auto kNoEclipse = CP866("Затмение невозможно!\n");
constexpr auto kNoGlobeFile = CP866("Нет файла GLOBE.MAP! Выполнение прекращено.\n");
constexpr auto kNoGraphics = CP866("Для этой программы нужен графический видеоадаптер!\n");
constexpr auto kTitle = CP866("КОРВЕНТА");
constexpr auto kVersion = CP866("Версия 1.2");
constexpr auto kAuthorship = CP866("Разработка: команда КОРВЕНТЫ");
constexpr auto kFinished = CP866("Моделирование завершено. Нажмите любую клавишу...");

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

void show_title() {
    gfx::_settextcolor(color_scheme.land_color);
    gfx::_settextposition(10, 25);
    gfx::_outtext(kTitle);
    gfx::_settextcolor(color_scheme.total_umbra_color);
    gfx::_settextposition(13, 35);
    gfx::_outtext(kVersion);
    gfx::_settextcolor(color_scheme.info_color);
    gfx::_settextposition(15, 28);
    gfx::_outtext(kAuthorship);
}

// One read of up to 4000 records; the number read is not examined, and a
// short file leaves the rest of the buffer zero.
void read_coastlines(std::FILE* file) {
    static unsigned char bytes[kCoastlineRecords * kCoastlineRecordBytes];
    const size_t records = std::fread(bytes, kCoastlineRecordBytes, kCoastlineRecords, file);
    load_coastline_records(bytes, records * kCoastlineRecordBytes);
}

// The coastline file, opened for binary reading. Only a regular file counts:
// a directory or a pipe of that name is no coastline file (a pipe would make
// the open wait for a writer).
std::FILE* open_globe_file() {
    struct stat status;
    if (stat("globe.map", &status) != 0 || !S_ISREG(status.st_mode)) return nullptr;
    return std::fopen("globe.map", "rb");
}

}  // namespace

int32_t parse_lunation(const char* text) {
    const char* p = text;
    while (is_space(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = (*p++ == '-');
    // Accumulate toward the sign so that INT32_MIN itself is reachable, and
    // stop at the limit as the standard conversion does.
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > int64_t{INT32_MAX} + 1) value = int64_t{INT32_MAX} + 1;
    }
    if (negative) return static_cast<int32_t>(-value);
    return value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
}

int run_sequence(const char* lunation_text) {
    const int32_t lunation = lunation_text ? parse_lunation(lunation_text) : kDefaultLunation;

    predict_eclipse(lunation, 0, &eclipse_info);
    if (eclipse_info.possible == 0) {
        gfx::console_print(kNoEclipse);
        return -1;
    }

    sqrt_half = std::sqrt(0.5);
    build_limb_table(10);

    std::FILE* globe_file = open_globe_file();
    if (globe_file == nullptr) {
        gfx::console_print(kNoGlobeFile);
        return -1;
    }
    // The file stays open until exit, as it did for the original program.

    if (gfx::_setvideomode(gfx::kModeEga16) == 0 && gfx::_setvideomode(gfx::kModeMaxResolution) == 0) {
        gfx::console_print(kNoGraphics);
        return -1;
    }
    gfx::_getvideoconfig(&video_config);

    color_scheme = choose_color_scheme(video_config.numcolors);
    globe_frame = compute_globe_frame(video_config.numxpixels, video_config.numypixels);

    gfx::_setvisualpage(0);
    gfx::_setactivepage(0);
    show_title();

    read_coastlines(globe_file);
    build_ocean_outline();

    for (double frame_offset = kFrameStart; frame_offset < kFrameEnd; frame_offset += kFrameStep) {
        draw_frame(frame_offset);
    }

    if (video_config.numvideopages > 1) {
        gfx::_setvisualpage(ready_page);
        gfx::_setactivepage(ready_page);
    }

    if (lunation == kDefaultLunation) {
        show_chronicle();
    } else {
        gfx::_settextcolor(color_scheme.total_umbra_color);
        gfx::_settextposition(12, 16);
        gfx::_outtext(kFinished);
    }

    gfx::wait_key();
    return gfx::_setvideomode(gfx::kModeDefault) != 0 ? 0 : 1;
}
