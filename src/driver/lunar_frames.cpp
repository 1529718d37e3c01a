#include "driver/lunar_frames.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "driver/frame_picture.h"
#include "driver/run_sequence.h"
#include "driver/startup_state.h"
#include "gfx/gfx.h"
#include "globe/globe_picture.h"
#include "globe/globe_rotation.h"
#include "text/translation.h"
#include "timecal/numeric.h"

namespace {

// The captions and the sky's compass letters are this show's own texts, not
// the demonstration's: they are shown in the user's language.
constexpr const char* kGlobeCaption = N_("The Earth seen from the Moon");
constexpr const char* kOutside = N_("The Moon outside the shadow");
constexpr const char* kPenumbral = N_("Penumbral phase");
constexpr const char* kPartial = N_("Partial phase");
constexpr const char* kTotal = N_("Total phase");
// TRANSLATORS: the letter of the north on the sky of an eclipse of the Moon.
constexpr const char* kNorth = N_("N");
// TRANSLATORS: the letter of the east on the sky of an eclipse of the Moon.
constexpr const char* kEast = N_("E");
// TRANSLATORS: the letter of the west on the sky of an eclipse of the Moon.
constexpr const char* kWest = N_("W");

constexpr double kStepHours = kFrameStep * kHoursPerDay;

const char* phase_caption(LunarPhase phase) {
    switch (phase) {
        case LunarPhase::outside: return tr(kOutside);
        case LunarPhase::penumbral: return tr(kPenumbral);
        case LunarPhase::partial: return tr(kPartial);
        case LunarPhase::total: return tr(kTotal);
    }
    return tr(kOutside);
}

void text_at(int16_t row, int16_t column, const char* text) {
    gfx::_settextposition(row, column);
    gfx::_outtext(text);
}

// A caption centred on the text column `column` of the caption row.
void caption(const LunarLayout& layout, int16_t column, const char* text) {
    const auto length = static_cast<int16_t>(std::strlen(text));  // one byte a character in code page 866
    text_at(layout.caption_row, static_cast<int16_t>(std::max(1, column - length / 2)), text);
}

struct LunarRun {
    const LunarShow* show;
    const FrameOverlays* overlays;
};

void draw_lunar_run(const void* context) {
    const LunarRun& run = *static_cast<const LunarRun*>(context);
    run_lunar_frames(*run.show, run.overlays);
}

}  // namespace

LunarFrameSpan lunar_frame_span(const LunarShow& show) {
    const LunarElements& e = show.elements;
    const double greatest = lunar_hours(e, show.facts.greatest_tt);
    // A contact the fit does not reach would lie beyond its end.
    const double p1 = show.facts.p1.applies ? lunar_hours(e, show.facts.p1.tt) : -kLunarHalfSpanHours;
    const double p4 = show.facts.p4.applies ? lunar_hours(e, show.facts.p4.tt) : kLunarHalfSpanHours;
    const double before = std::ceil((greatest - p1) / kStepHours) + 1.0;
    const double after = std::ceil((p4 - greatest) / kStepHours) + 1.0;
    return {greatest - before * kStepHours, truncate_to_int32(before + after) + 1};
}

double lunar_frame_hours(const LunarFrameSpan& span, int32_t index) { return span.first_hours + index * kStepHours; }

void lunar_track(const LunarShow& show, const LunarLayout& layout, const LunarFrameSpan& span, LunarTrack* out) {
    const double first = span.first_hours, last = lunar_frame_hours(span, span.count - 1);
    for (int i = 0; i < kLunarTrackPoints; ++i) {
        LunarState s;
        lunar_state(show.elements, first + (last - first) * i / (kLunarTrackPoints - 1), &s);
        out->points[i] = sky_pixel(layout, s.x, s.y);
    }
}

void draw_lunar_frame(const LunarShow& show, const LunarLayout& layout, const LunarTrack& track, double hours,
                      const FrameOverlays* overlays) {
    LunarState s;
    lunar_state(show.elements, hours, &s);
    const double tt = lunar_jd(show.elements, hours);
    start_frame_page();
    draw_ocean();
    build_rotation(s.moon_dec, 90.0, s.moon_hour_angle + 90.0, &globe_rotation);
    draw_continents();
    if (overlays != nullptr) draw_overlays(*overlays, tt);

    // The quarters first, so that the Moon passes over them.
    gfx::_settextcolor(color_scheme.info_color);
    text_at(layout.north_row, layout.sky_column, tr(kNorth));
    text_at(layout.axis_row, layout.east_column, tr(kEast));
    text_at(layout.axis_row, layout.west_column, tr(kWest));
    LunarSky sky;
    lunar_sky(layout, s.x, s.y, shadow_radii(s.moon_distance, s.sun_distance, kCatalogShadow), &sky);
    draw_lunar_sky(layout, sky, lunar_sky_colors(video_config.numcolors), track.points, kLunarTrackPoints);

    caption(layout, layout.globe_column, tr(kGlobeCaption));
    caption(layout, layout.sky_column, phase_caption(sky.phase));
    finish_frame_page(tt - show.elements.delta_t / kSecondsPerDay);
}

void run_lunar_frames(const LunarShow& show, const FrameOverlays* overlays) {
    const LunarLayout layout = lunar_layout(video_config);
    globe_frame = layout.globe;
    const LunarFrameSpan span = lunar_frame_span(show);
    LunarTrack track;
    lunar_track(show, layout, span, &track);
    for (int32_t i = 0; i < span.count; ++i) {
        draw_lunar_frame(show, layout, track, lunar_frame_hours(span, i), overlays);
    }
}

int run_lunar_sequence(const LunarShow& show, const FrameOverlays* overlays) {
    const LunarRun run = {&show, overlays};
    return show_animation(draw_lunar_run, &run, false);
}
