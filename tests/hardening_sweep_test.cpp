// The prediction for every lunation number from −1,000,000 to +1,000,000
// (some 80,000 years each side of 1900) under the sanitizers: every field it
// writes stays finite and within the bounds of its series, the instants
// advance by one synodic month, and about a quarter of the new moons are
// near enough to a node. Then frames of eclipses over the whole 32-bit range.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <regex>
#include <string>

#include "ephemeris/eclipse_prediction.h"
#include "fuzz/entry_points.h"
#include "support/paths.h"

namespace {

constexpr int32_t kReach = 1000000;

TEST(PredictionSweep, EveryLunationWithinAMillionOfTheEpoch) {
    long possible = 0;
    long faults = 0;
    double previous_jd = 0.0;
    for (int32_t k = -kReach; k <= kReach; ++k) {
        EclipseInfo info{};
        info.possible = -1;
        predict_eclipse(k, 0, &info);
        const double mean_jd = mean_phase_jd(k, 0);
        bool ok = std::isfinite(info.greatest_jd) && info.arg_latitude >= 0.0 && info.arg_latitude < 360.0 &&
                  info.phase == 0 && (info.possible == 0 || info.possible == 1);
        if (info.possible == 1) {
            ++possible;
            // The corrections of the instant stay below one day (their largest coefficient grows with T), S near 5.2,
            // C and u small, and gamma within S + |C|.
            ok = ok && std::fabs(info.greatest_jd - mean_jd) < 1.0 && info.s_coeff > 4.8 && info.s_coeff < 5.6 &&
                 std::fabs(info.c_coeff) < 0.35 && std::fabs(info.gamma) < 6.0 &&
                 std::fabs(info.umbral_radius) < 0.04 && info.moon_anomaly >= 0.0 && info.moon_anomaly < 360.0;
        } else {
            ok = ok && info.greatest_jd == mean_jd;
        }
        if (k > -kReach) {
            const double step = info.greatest_jd - previous_jd;
            ok = ok && step > 27.5 && step < 31.5;
        }
        previous_jd = info.greatest_jd;
        if (!ok && ++faults <= 10) {
            ADD_FAILURE() << "lunation " << k << ": jd " << info.greatest_jd << " F " << info.arg_latitude
                          << " possible " << info.possible << " S " << info.s_coeff << " C " << info.c_coeff
                          << " gamma " << info.gamma << " u " << info.umbral_radius;
        }
    }
    EXPECT_EQ(faults, 0);
    // |sin F| <= 0.36 holds for 4 × asin(0.36) of every 360°: 23.4 %.
    const double share = static_cast<double>(possible) / (2 * kReach + 1);
    EXPECT_NEAR(share, 0.234, 0.01);
}

// Frames for eclipses over the whole signed 32-bit range: for 300 points
// spread evenly from INT32_MIN to INT32_MAX, the first lunation from there
// on that can bring an eclipse, drawn at the start, the middle and the end of
// its animation over the shipped coastlines. Every date-time line keeps its
// format with month, day and clock in range, however far the instant lies.
TEST(FrameSweep, EclipsesAcrossTheWholeLunationRange) {
    ASSERT_TRUE(entry::load_coastline_file((testpaths::run_dir() + "/globe.map").c_str()));
    ASSERT_TRUE(entry::open_screen("ega"));
    const std::regex format(R"(\r-?\d{3,}/(0[1-9]|1[0-2])/(0[1-9]|[12]\d|3[01])  ([01]\d|2[0-3]):[0-5]\d:[0-5]\d )");
    constexpr int kPoints = 300;
    int drawn = 0;
    for (int i = 0; i < kPoints; ++i) {
        int64_t k = int64_t{INT32_MIN} + (int64_t{UINT32_MAX} * i) / (kPoints - 1);
        for (predict_eclipse(static_cast<int32_t>(k), 0, &eclipse_info); !eclipse_info.possible && k < INT32_MAX;) {
            predict_eclipse(static_cast<int32_t>(++k), 0, &eclipse_info);
        }
        if (!eclipse_info.possible) continue;
        for (double offset : {kFrameStart, 0.0, kFrameStart + 194.0 / 720.0}) {
            draw_frame(offset);
            ASSERT_TRUE(std::regex_match(time_line, format))
                << "lunation " << k << " offset " << offset << ": " << time_line;
        }
        ++drawn;
    }
    gfx::shutdown_adapter();
    EXPECT_GE(drawn, kPoints - 1);
}

}  // namespace
