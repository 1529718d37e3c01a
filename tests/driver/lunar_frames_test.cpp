// The frames of a lunar eclipse: the Moon's phase in the shadow from the
// magnitudes, its part inside the umbra as the lens of the two discs, the
// sky's orientation and the layout of both pictures on every display; the
// frames' span around the contacts; one frame's calls (the globe seen from
// the Moon, the discs, the Moon, the captions, the date line) and the place
// of --at on the globe.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "driver/lunar_frames.h"
#include "driver/lunar_layout.h"
#include "driver/lunar_sky.h"
#include "driver/startup_state.h"
#include "fuzz/entry_points.h"
#include "support/drawn_calls.h"
#include "support/paths.h"

namespace {

constexpr double kPi = 3.141592653589793;

// A sky of 400 pixels a degree either way around (320, 175), fine enough
// for pixels to round off little.
LunarLayout fine_sky() {
    LunarLayout layout{};
    layout.sky_x = 320;
    layout.sky_y = 175;
    layout.sky_x_scale = 400.0;
    layout.sky_y_scale = 400.0;
    return layout;
}

double area(const gfx::xycoord* p, int count) {
    double twice = 0.0;
    for (int i = 0; i < count; ++i) {
        const gfx::xycoord& a = p[i];
        const gfx::xycoord& b = p[(i + 1) % count];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::fabs(twice) / 2.0;
}

// The part of a disc of radius r inside one of radius big whose centre is d
// away, as a fraction of the small disc.
double lens_fraction(double d, double r, double big) {
    if (d >= r + big) return 0.0;
    if (d <= big - r) return 1.0;
    const double a = r * r * std::acos((d * d + r * r - big * big) / (2 * d * r)) +
                     big * big * std::acos((d * d + big * big - r * r) / (2 * d * big)) -
                     0.5 * std::sqrt((-d + r + big) * (d + r - big) * (d - r + big) * (d + r + big));
    return a / (kPi * r * r);
}

// Inside the ellipse of radii rx, ry around (cx, cy), a pixel's rounding
// allowed.
bool inside(const gfx::xycoord& p, double cx, double cy, double rx, double ry) {
    const double u = (p.x - cx) / (rx + 1.0), v = (p.y - cy) / (ry + 1.0);
    return u * u + v * v <= 1.0;
}

const ShadowRadii kRadii = {1.25, 0.70, 0.26};

// The phase and the darkened part for the Moon at a few distances from the
// axis, along the east, the north and between them.
TEST(LunarSky, ThePhaseAndThePartInsideTheUmbra) {
    struct Case { double x, y; LunarPhase phase; bool deep; };
    const Case cases[] = {
        {2.0, 0.0, LunarPhase::outside, false},
        {-1.4, 0.0, LunarPhase::penumbral, false},   // penumbral magnitude 0.21
        {0.0, 1.0, LunarPhase::penumbral, false},    // 0.98, umbral −0.08
        {0.95, 0.0, LunarPhase::partial, true},      // umbral 0.019: a thin sliver
        {0.6, -0.3, LunarPhase::partial, true},
        {-0.2, 0.65, LunarPhase::partial, true},
        {0.0, 0.3, LunarPhase::total, true},         // umbral 1.27
    };
    const LunarLayout layout = fine_sky();
    static LunarSky sky;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        lunar_sky(layout, c.x, c.y, kRadii, &sky);
        EXPECT_EQ(sky.phase, c.phase);
        EXPECT_EQ(sky.deep, c.deep);
        EXPECT_EQ(sky.moon_rx, 104);
        EXPECT_EQ(sky.umbra_ry, 280);
        EXPECT_EQ(sky.penumbra_rx, 500);
        const double eclipsed = sky.eclipsed_count > 0 ? area(sky.eclipsed, sky.eclipsed_count) : 0.0;
        const double fraction = eclipsed / area(sky.moon, kMoonDiscPoints);
        EXPECT_NEAR(fraction, lens_fraction(std::hypot(c.x, c.y), kRadii.moon, kRadii.umbra), 0.01);
        for (int i = 0; i < sky.eclipsed_count; ++i) {
            EXPECT_TRUE(inside(sky.eclipsed[i], sky.moon_x, sky.moon_y, sky.moon_rx, sky.moon_ry)) << i;
            EXPECT_TRUE(inside(sky.eclipsed[i], layout.sky_x, layout.sky_y, sky.umbra_rx, sky.umbra_ry)) << i;
        }
    }
}

// The sky as seen from the Earth: north up, east to the left; each point to
// the nearest pixel.
TEST(LunarSky, NorthUpEastLeft) {
    const LunarLayout layout = fine_sky();
    EXPECT_EQ(sky_pixel(layout, 1.0, 0.0).x, 320 - 400);
    EXPECT_EQ(sky_pixel(layout, 0.0, 1.0).y, 175 - 400);
    EXPECT_EQ(sky_pixel(layout, -0.00124, 0.0).x, 320);   // 0.496 of a pixel to the right
    EXPECT_EQ(sky_pixel(layout, -0.00126, 0.0).x, 321);
    EXPECT_EQ(sky_pixel(layout, 0.0, 0.00126).y, 174);
}

// On every display the globe fills the left half and the sky, round on a
// 4:3 screen, the right one, both clear of the date line and of the caption
// row below them, and each picture's caption column under its centre.
TEST(LunarLayout, BothPicturesOnEveryDisplay) {
    struct Case { int16_t width, height, cell_height; };
    const Case cases[] = {{640, 350, 14}, {640, 480, 16}, {640, 200, 8}, {720, 348, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        gfx::videoconfig config{};
        config.numxpixels = c.width;
        config.numypixels = c.height;
        config.numtextcols = static_cast<int16_t>(c.width / 8);
        config.numtextrows = static_cast<int16_t>(c.height / c.cell_height);
        const LunarLayout l = lunar_layout(config);
        const GlobeFrame& g = l.globe;
        EXPECT_GT(g.center_x - g.radius_x, 0);
        EXPECT_LE(g.center_x + g.radius_x, c.width / 2);
        const double sky_rx = kLunarSkyHalfWidth * l.sky_x_scale, sky_ry = kLunarSkyHalfWidth * l.sky_y_scale;
        EXPECT_GE(l.sky_x - sky_rx, c.width / 2);
        EXPECT_LE(l.sky_x + sky_rx, c.width);
        EXPECT_NEAR(sky_ry / sky_rx, 4.0 * c.height / (3.0 * c.width), 1e-12);
        EXPECT_NEAR(static_cast<double>(g.radius_y) / g.radius_x, 4.0 * c.height / (3.0 * c.width), 0.01);
        const int top = c.cell_height, caption_top = (l.caption_row - 1) * c.cell_height;
        EXPECT_GT(g.center_y - g.radius_y, top);
        EXPECT_GT(l.sky_y - sky_ry, top);
        EXPECT_LT(g.center_y + g.radius_y, caption_top);
        EXPECT_LT(l.sky_y + sky_ry, caption_top);
        EXPECT_EQ(l.globe_column, g.center_x / 8 + 1);
        EXPECT_EQ(l.sky_column, l.sky_x / 8 + 1);
        // The quarters' letters beyond the largest penumbra (1.36°), within the sky.
        const double north = (l.sky_y - ((l.north_row - 0.5) * c.cell_height)) / l.sky_y_scale;
        const double east = (l.sky_x - (l.east_column - 0.5) * 8) / l.sky_x_scale;
        const double west = ((l.west_column - 0.5) * 8 - l.sky_x) / l.sky_x_scale;
        for (double d : {north, east, west}) {
            EXPECT_GT(d, 1.5);
            EXPECT_LT(d, kLunarSkyHalfWidth);
        }
        EXPECT_NEAR((l.axis_row - 0.5) * c.cell_height, l.sky_y, c.cell_height / 2.0);
    }
}

LunarShow show_of(int32_t lunation) {
    LunarShow show;
    lunation_lunar_circumstances(original_ephemeris(), lunation, &show.facts, &show.elements);
    return show;
}

// The frames run two minutes apart through greatest eclipse, from the last
// step before P1 and one more to the first after P4 and one more, for a
// total, a partial and a penumbral eclipse.
TEST(LunarFrames, FromBeforeP1ToAfterP4ThroughGreatestEclipse) {
    constexpr double kStep = 2.0 / 60.0;
    for (int32_t lunation : {1548, 1231, 1225}) {
        SCOPED_TRACE(lunation);
        const LunarShow show = show_of(lunation);
        ASSERT_NE(show.facts.kind, LunarKind::none);
        const LunarFrameSpan span = lunar_frame_span(show);
        const double p1 = lunar_hours(show.elements, show.facts.p1.tt);
        const double p4 = lunar_hours(show.elements, show.facts.p4.tt);
        const double greatest = lunar_hours(show.elements, show.facts.greatest_tt);
        const double last = lunar_frame_hours(span, span.count - 1);
        EXPECT_LT(span.first_hours, p1 - kStep + 1e-9);
        EXPECT_GE(span.first_hours, p1 - 2 * kStep - 1e-9);
        EXPECT_GT(last, p4 + kStep - 1e-9);
        EXPECT_LE(last, p4 + 2 * kStep + 1e-9);
        EXPECT_NEAR(lunar_frame_hours(span, 1) - span.first_hours, kStep, 1e-12);
        const double steps_to_greatest = (greatest - span.first_hours) / kStep;
        EXPECT_NEAR(steps_to_greatest, std::round(steps_to_greatest), 1e-9);
        EXPECT_LE(std::fabs(span.first_hours), kLunarHalfSpanHours);  // within the fit
        EXPECT_LE(std::fabs(last), kLunarHalfSpanHours);
    }
}

// The display set up as the run sequence sets it up, on the lunar layout.
void open_lunar_screen(const char* adapter) {
    ASSERT_TRUE(entry::open_screen(adapter));
    ASSERT_TRUE(entry::load_coastline_file((testpaths::run_dir() + "/globe.map").c_str()));
    globe_frame = lunar_layout(video_config).globe;
    gfx::shutdown_adapter();
}

std::vector<std::string> frame_calls(const LunarShow& show, double hours, const FrameOverlays* overlays = nullptr) {
    const LunarLayout layout = lunar_layout(video_config);
    LunarTrack track;
    lunar_track(show, layout, lunar_frame_span(show), &track);
    return testdraw::record_calls([&] { draw_lunar_frame(show, layout, track, hours, overlays); });
}

bool has_line(const std::vector<std::string>& calls, const std::string& line) {
    for (const std::string& c : calls) {
        if (c == line) return true;
    }
    return false;
}

// The frame at greatest eclipse of 2025 March 14 on the 16-colour display:
// the ocean disk of the globe on the left, the discs around the axis at
// (480, 192) on the right, filled and outlined, the Moon all inside the
// umbra and darkened, the captions, and the date line last.
TEST(DrawLunarFrame, TheGlobeTheDiscsTheMoonAndTheText) {
    open_lunar_screen("ega");
    const LunarShow show = show_of(1548);
    const double greatest = lunar_hours(show.elements, show.facts.greatest_tt);
    ready_page = 0;
    const std::vector<std::string> calls = frame_calls(show, greatest);
    ASSERT_GE(calls.size(), 10u);
    EXPECT_EQ(calls[0], "_setvisualpage 0");
    EXPECT_EQ(calls[1], "_setactivepage 1");
    EXPECT_EQ(calls[2], "_clearscreen 0");
    EXPECT_EQ(calls[3], "_setcolor 9");
    const auto polygons = testdraw::polygons(calls);
    ASSERT_GE(polygons.size(), 5u);
    EXPECT_EQ(polygons[0].size(), 81u);      // the ocean
    EXPECT_EQ(polygons[0][10].x, 160 + 153);
    EXPECT_EQ(polygons[0][30].y, 192 - 112);
    const size_t n = polygons.size();
    EXPECT_EQ(polygons[n - 4].size(), static_cast<size_t>(kShadowDiscPoints));  // penumbra
    EXPECT_EQ(polygons[n - 3].size(), static_cast<size_t>(kShadowDiscPoints));  // umbra
    EXPECT_EQ(polygons[n - 2].size(), static_cast<size_t>(kMoonDiscPoints));    // the Moon
    const auto polygon_lines = testdraw::calls_named(calls, "_polygon");
    EXPECT_EQ(polygon_lines[n - 1], polygon_lines[n - 2]);                      // all of it in the umbra
    const auto ellipses = testdraw::calls_named(calls, "_ellipse");
    ASSERT_EQ(ellipses.size(), 2u);
    for (const std::string& e : ellipses) {
        int x1, y1, x2, y2;
        ASSERT_EQ(std::sscanf(e.c_str(), "_ellipse 2 %d %d %d %d", &x1, &y1, &x2, &y2), 4);
        EXPECT_EQ(x1 + x2, 2 * 480);
        EXPECT_EQ(y1 + y2, 2 * 192);
    }
    EXPECT_TRUE(has_line(calls, "_setpixel 480 192"));
    EXPECT_TRUE(has_line(calls, "_setcolor 4"));  // the Moon in the umbra
    EXPECT_TRUE(has_line(calls, "_outtext \"The Earth seen from the Moon\""));
    EXPECT_TRUE(has_line(calls, "_outtext \"Total phase\""));
    EXPECT_EQ(calls[calls.size() - 3], "_settextposition 1 1");
    EXPECT_EQ(calls.back(), "_outtext \"\\r2025/03/14  06:59:08 \"");
}

// On a display of two colours the discs are outlines only, the Moon white
// within its limb and its part inside the umbra black, hatched on every
// other row with lines that keep inside both the Moon and the umbra.
TEST(DrawLunarFrame, TwoColoursHatchTheDarkenedPart) {
    open_lunar_screen("cga");
    const LunarLayout layout = lunar_layout(video_config);
    const LunarShow show = show_of(1548);
    const double u1 = lunar_hours(show.elements, show.facts.u1.tt);
    const std::vector<std::string> calls = frame_calls(show, u1 + 0.5);
    const auto polygons = testdraw::polygons(calls);
    ASSERT_GE(polygons.size(), 2u);
    EXPECT_EQ(polygons.back().size(), static_cast<size_t>(2 * kMoonArcPoints));  // the part inside the umbra
    EXPECT_EQ(testdraw::calls_named(calls, "_ellipse").size(), 4u);  // the ocean, both discs, the Moon's limb
    LunarState s;
    lunar_state(show.elements, u1 + 0.5, &s);
    static LunarSky sky;
    lunar_sky(layout, s.x, s.y, shadow_radii(s.moon_distance, s.sun_distance, kCatalogShadow), &sky);
    ASSERT_EQ(sky.phase, LunarPhase::partial);
    // The hatch: the lines after the Moon's limb, before the captions.
    size_t limb = 0;
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].rfind("_ellipse", 0) == 0) limb = i;
    }
    int lines = 0;
    for (size_t i = limb + 1; i + 1 < calls.size() && calls[i].rfind("_moveto", 0) == 0; i += 2) {
        int x1, y1, x2, y2;
        ASSERT_EQ(std::sscanf(calls[i].c_str(), "_moveto %d %d", &x1, &y1), 2);
        ASSERT_EQ(std::sscanf(calls[i + 1].c_str(), "_lineto %d %d", &x2, &y2), 2);
        EXPECT_EQ(y1, y2);
        EXPECT_EQ((y1 - sky.moon_y) % 2, 0);
        for (const gfx::xycoord p : {gfx::xycoord{static_cast<int16_t>(x1), static_cast<int16_t>(y1)},
                                     gfx::xycoord{static_cast<int16_t>(x2), static_cast<int16_t>(y2)}}) {
            EXPECT_TRUE(inside(p, sky.moon_x, sky.moon_y, sky.moon_rx, sky.moon_ry));
            EXPECT_TRUE(inside(p, layout.sky_x, layout.sky_y, sky.umbra_rx, sky.umbra_ry));
        }
        ++lines;
    }
    EXPECT_GE(lines, 2);
}

// The place of --at marked on the globe as seen from the Moon: under the
// Moon it is the globe's centre; at the antipode it is on the far side and
// not drawn.
TEST(DrawLunarFrame, ThePlaceOnTheGlobe) {
    open_lunar_screen("ega");
    const LunarShow show = show_of(1548);
    const double greatest = lunar_hours(show.elements, show.facts.greatest_tt);
    FrameOverlays overlays;
    overlays.has_place = true;
    overlays.place = {show.facts.zenith_latitude, show.facts.zenith_longitude};
    const auto under = frame_calls(show, greatest, &overlays);
    EXPECT_TRUE(has_line(under, "_setcolor 10"));
    bool centred = false;
    for (size_t i = 0; i + 1 < under.size(); ++i) {
        int x1, y1, x2, y2;
        if (under[i] != "_setcolor 10") continue;
        ASSERT_EQ(std::sscanf(under[i + 1].c_str(), "_moveto %d %d", &x1, &y1), 2);
        ASSERT_EQ(std::sscanf(under[i + 2].c_str(), "_lineto %d %d", &x2, &y2), 2);
        centred = std::abs((x1 + x2) / 2 - 160) <= 2 && std::abs(y1 - 192) <= 2;
    }
    EXPECT_TRUE(centred);
    overlays.place = {-show.facts.zenith_latitude, show.facts.zenith_longitude + 180.0};
    EXPECT_FALSE(has_line(frame_calls(show, greatest, &overlays), "_setcolor 10"));
}

}  // namespace
