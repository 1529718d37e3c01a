// The video recordings: the pictures the GIF holds, at the 4:3 shape, each
// held for its frames at a constant frame rate; the choice of recorder by
// the file's name; the picture's scaling against a plain reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "platform/adapter/adapter.h"
#include "platform/output/recorder.h"
#include "platform/recorders/video/video_libraries.h"
#include "platform/recorders/video/video_picture.h"
#include "support/gif_file.h"
#include "support/png_image.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/video_file.h"

namespace {

namespace fs = std::filesystem;

bool configure_recording(const std::string& path, const char* adapter, int fps, gfx::VideoSize size = {}) {
    gfx::AdapterSettings settings;
    settings.adapter = adapter;
    settings.record_path = path.c_str();
    settings.fps = fps;
    settings.video_size = size;
    settings.headless = true;
    return gfx::configure_adapter(settings);
}

// Pictures of a 4 × 4 grid of blocks in every colour of the mode, shifted
// by one colour from one picture to the next: the title, `frames` frames
// (each shown with _setvisualpage), the closing screen, the key, the end.
void show_blocks(int16_t mode, int frames) {
    gfx::_setvideomode(mode);
    gfx::videoconfig config;
    gfx::_getvideoconfig(&config);
    for (int picture = 0; picture < frames + 2; ++picture) {
        for (int i = 0; i < 16; ++i) {
            gfx::_setcolor(static_cast<int16_t>((i + picture) % config.numcolors));
            const auto left = static_cast<int16_t>(i % 4 * config.numxpixels / 4);
            const auto top = static_cast<int16_t>(i / 4 * config.numypixels / 4);
            const auto right = static_cast<int16_t>((i % 4 + 1) * config.numxpixels / 4 - 1);
            const auto bottom = static_cast<int16_t>((i / 4 + 1) * config.numypixels / 4 - 1);
            const gfx::xycoord block[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
            gfx::_polygon(gfx::kGFillInterior, block, 4);
        }
        if (picture <= frames) gfx::_setvisualpage(0);
    }
    gfx::wait_key();
    gfx::_setvideomode(-1);
}

// The GIF's pictures as the window shows them at `size`, and for each frame
// of `rate` a second the picture it shows, each picture for as many frames
// as its delay lasts.
struct Expected {
    std::vector<testvideo::Wanted> pictures;
    std::vector<size_t> frames;
};

Expected expected_frames(const std::string& gif_path, int colors, int rate, gfx::VideoSize size) {
    const testgif::Recorded gif = testgif::read_gif(gif_path);
    Expected expected;
    for (size_t i = 0; i < gif.frames.size(); ++i) {
        expected.pictures.push_back(testvideo::wanted_picture(
            testvideo::shown_at(testpng::colors_of(gif.frames[i], gif.width, gif.height, colors), size.width, size.height)));
        EXPECT_EQ(gif.delays[i] * rate % 100, 0) << "a delay of whole frames";
        expected.frames.insert(expected.frames.end(), static_cast<size_t>(gif.delays[i] * rate / 100), i);
    }
    return expected;
}

// Within these the decoded colours pass for the screen's. A colour coded
// with another matrix or range is 10 to 30 levels off over all its pixels;
// the codecs' noise, near 0 on the mean, reaches further only at some
// pixels.
constexpr double kBiasTolerance = 8.0;
constexpr int kFlatTolerance = 60;  // below the 85 levels between the nearest two colours
constexpr double kMeanTolerance = 6.0;

TEST(VideoRecorder, HoldsTheGifsPicturesForTheirFramesAtTheScreensShape) {
    struct Case {
        const char* name;
        const char* adapter;
        int16_t mode;
        int colors;
        gfx::VideoSize size;
        const char* container;
        const char* codec;
    };
    const Case cases[] = {
        {"ega.webm", "ega", 16, 16, {960, 720}, "matroska,webm", "vp9"},  // the default size
        {"ega.mp4", "ega", 16, 16, {320, 240}, "mov,mp4,m4a,3gp,3g2,mj2", "h264"},
        {"cga.webm", "cga", -3, 2, {320, 240}, "matroska,webm", "vp9"},   // two colours, 640 × 200
        {"hercules.mp4", "hercules", -3, 2, {640, 480}, "mov,mp4,m4a,3gp,3g2,mj2", "h264"},  // 720 × 348
    };
    constexpr int kRate = 25;
    constexpr int kFrames = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testrun::TempDir dir;
        ASSERT_TRUE(configure_recording(dir.file("bars.gif"), c.adapter, kRate));
        show_blocks(c.mode, kFrames);
        gfx::shutdown_adapter();
        const Expected wanted = expected_frames(dir.file("bars.gif"), c.colors, kRate, c.size);
        ASSERT_EQ(wanted.frames.size(), 2u * kRate + kFrames + 4u * kRate) << "the title 2 s, the frames, the closing 4 s";

        ASSERT_TRUE(configure_recording(dir.file(c.name), c.adapter, kRate, c.size));
        show_blocks(c.mode, kFrames);
        ASSERT_TRUE(gfx::shutdown_adapter());
        testvideo::Difference worst;
        const testvideo::Video video = testvideo::read_video(dir.file(c.name), [&](size_t i, const testpng::Image& rgb) {
            if (i >= wanted.frames.size()) return;
            const testvideo::Wanted& picture = wanted.pictures[wanted.frames[i]];
            EXPECT_GT(picture.flat.size(), picture.samples.size() / 2) << "frame " << i;
            const testvideo::Difference d = testvideo::difference(rgb, picture);
            worst.flat_largest = std::max(worst.flat_largest, d.flat_largest);
            worst.flat_bias = std::max(worst.flat_bias, d.flat_bias);
            worst.mean = std::max(worst.mean, d.mean);
        });
        EXPECT_EQ(video.container, c.container);
        EXPECT_EQ(video.codec, c.codec);
        EXPECT_EQ(video.width, c.size.width);
        EXPECT_EQ(video.height, c.size.height);
        EXPECT_EQ(video.rate_num, kRate);
        EXPECT_EQ(video.rate_den, 1);
        EXPECT_EQ(video.colors, "tv/bt709/bt709/bt709");
        ASSERT_EQ(video.times.size(), wanted.frames.size());
        for (size_t i = 0; i < video.times.size(); ++i) {
            EXPECT_NEAR(video.times[i], static_cast<double>(i) / kRate, 0.0005) << "frame " << i;
        }
        EXPECT_NEAR(video.duration, static_cast<double>(video.times.size()) / kRate, 0.0005);
        EXPECT_LE(worst.flat_bias, kBiasTolerance);
        EXPECT_LE(worst.flat_largest, kFlatTolerance);
        EXPECT_LE(worst.mean, kMeanTolerance);
    }
}

// At --fps 0 the GIF shows each frame 2 cs: the video runs at 50 a second.
TEST(VideoRecorder, FrameRateFollowsTheFpsAndZeroIsTheGifsFastest) {
    const struct {
        int fps, rate;
    } cases[] = {{25, 25}, {1, 1}, {30, 30}, {1000, 1000}, {0, 50}};
    for (const auto& c : cases) EXPECT_EQ(platform::video_frame_rate(c.fps), c.rate) << c.fps << " fps";

    const testrun::TempDir dir;
    ASSERT_TRUE(configure_recording(dir.file("fast.webm"), "ega", 0, {64, 48}));
    show_blocks(16, 1);
    ASSERT_TRUE(gfx::shutdown_adapter());
    const testvideo::Video video = testvideo::read_video(dir.file("fast.webm"));
    EXPECT_EQ(video.rate_num, 50);
    EXPECT_EQ(video.times.size(), 100u + 1u + 200u);
}

// The MP4's index (moov) comes before its pictures (mdat), so that a player
// reading the file from the start can play it as it arrives.
TEST(VideoRecorder, Mp4HasItsIndexBeforeItsPictures) {
    const testrun::TempDir dir;
    ASSERT_TRUE(configure_recording(dir.file("start.mp4"), "ega", 25, {64, 48}));
    show_blocks(16, 1);
    ASSERT_TRUE(gfx::shutdown_adapter());
    const std::string bytes = testrun::read_file(dir.file("start.mp4"));
    std::vector<std::string> boxes;
    for (size_t at = 0; at + 8 <= bytes.size();) {
        const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])); };
        const uint32_t size = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        boxes.push_back(bytes.substr(at + 4, 4));
        if (size < 8) break;
        at += size;
    }
    const auto moov = std::find(boxes.begin(), boxes.end(), "moov");
    const auto mdat = std::find(boxes.begin(), boxes.end(), "mdat");
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front(), "ftyp");
    EXPECT_TRUE(moov != boxes.end() && mdat != boxes.end() && moov < mdat) << testing::PrintToString(boxes);
}

TEST(VideoRecorder, NothingShownLeavesNoFileAndBadPlacesAreRefused) {
    for (const char* name : {"none.webm", "none.mp4"}) {
        SCOPED_TRACE(name);
        const testrun::TempDir dir;
        ASSERT_TRUE(configure_recording(dir.file(name), "ega", 25));
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1) << "the temporary";
        gfx::shutdown_adapter();  // no mode was ever set
        EXPECT_TRUE(fs::is_empty(dir.path()));

        testing::internal::CaptureStderr();
        int status = 0;
        gfx::AdapterSettings settings;
        settings.headless = true;
        const std::string nowhere = std::string("/nonexistent-directory/") + name;
        settings.record_path = nowhere.c_str();
        EXPECT_FALSE(gfx::configure_adapter(settings, &status));
        EXPECT_EQ(status, gfx::kOutputFailedStatus);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "korventa: cannot create the recording " + nowhere + ": No such file or directory\n");
        gfx::shutdown_adapter();
    }
}

TEST(RecordingChoice, ByTheNamesExtensionAndWhatTheBuildHas) {
    using platform::RecordingFormat;
    struct Case {
        const char* path;
        bool video_built;
        RecordingFormat format;
        const char* refusal;
    };
    const char* kNoVideo = "this build records no video (it was built without the FFmpeg libraries)";
    const Case cases[] = {
        {"show.gif", true, RecordingFormat::kGif, nullptr},
        {"SHOW.PNG", false, RecordingFormat::kPng, nullptr},
        {"show.webm", true, RecordingFormat::kWebm, nullptr},
        {"dir.gif/Show.MP4", true, RecordingFormat::kMp4, nullptr},
        {"show.webm", false, RecordingFormat::kWebm, kNoVideo},
        {"show.mp4", false, RecordingFormat::kMp4, kNoVideo},
        {"show.gif", false, RecordingFormat::kGif, nullptr},
        {"-", true, RecordingFormat::kGif, nullptr},  // standard output: the animation
        {"-", false, RecordingFormat::kGif, nullptr},
        {"show.avi", true, RecordingFormat::kGif, "a recording goes only to a .gif, .png, .webm or .mp4 file"},
        {"mp4", true, RecordingFormat::kGif, "a recording goes only to a .gif, .png, .webm or .mp4 file"},
        {"show.avi", false, RecordingFormat::kGif, "a recording goes only to a .gif or a .png file"},
        {"", false, RecordingFormat::kGif, "a recording goes only to a .gif or a .png file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path << (c.video_built ? " with video" : " without"));
        const platform::RecordingChoice choice = platform::choose_recording(c.path, c.video_built);
        if (c.refusal == nullptr) {
            EXPECT_EQ(choice.refusal, nullptr) << choice.refusal;
            EXPECT_EQ(choice.format, c.format);
        } else {
            ASSERT_NE(choice.refusal, nullptr);
            EXPECT_STREQ(choice.refusal, c.refusal);
        }
    }
    // This build has the video recorders: the refusal of a wrong name lists them.
    testing::internal::CaptureStderr();
    int status = 0;
    gfx::AdapterSettings settings;
    settings.headless = true;
    settings.record_path = "show.mkv";
    EXPECT_FALSE(gfx::configure_adapter(settings, &status));
    EXPECT_EQ(status, gfx::kBadSettingStatus);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "korventa: a recording goes only to a .gif, .png, .webm or .mp4 file: show.mkv\n");
    gfx::shutdown_adapter();
}

// FFmpeg's libraries are loaded by the sonames of the headers' major
// versions; a library that cannot be loaded is named.
TEST(VideoLibraries, LoadedWhenFirstWantedAndAMissingOneNamed) {
    std::string error;
    ASSERT_NE(platform::video_libraries(&error), nullptr) << error;
    EXPECT_EQ(platform::video_libraries(&error)->avcodec_open2, &avcodec_open2) << "the library the tests link";
    EXPECT_EQ(std::string(platform::kVideoSonames[1]), "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR));

    const char* const missing[3] = {platform::kVideoSonames[0], "libkorventa-missing.so.1", platform::kVideoSonames[2]};
    platform::VideoLibraries libraries{};
    EXPECT_FALSE(platform::load_video_libraries(missing, &libraries, &error));
    EXPECT_NE(error.find("libkorventa-missing.so.1"), std::string::npos) << error;
}

// BT.709 at limited range, as the pictures are coded.
void to_ycbcr(const uint8_t* rgb, double out[3]) {
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    out[0] = 16 + y * 219 / 255;
    out[1] = 128 + (rgb[2] - y) / 1.8556 * 224 / 255;
    out[2] = 128 + (rgb[0] - y) / 1.5748 * 224 / 255;
}

// The picture's planes against the reference of the window's scaling in
// floating point, on screens whose every pixel may differ from its
// neighbours, into sizes above, at and below the screen's.
TEST(VideoPicture, PlanesAreTheWindowsScalingInLimitedRangeBt709) {
    struct Case {
        int width, height, colors, out_width, out_height;
    };
    const Case cases[] = {
        {640, 350, 16, 960, 720}, {640, 200, 2, 320, 240}, {720, 348, 2, 640, 480},
        {640, 480, 16, 640, 480}, {64, 35, 16, 1024, 768}, {640, 350, 16, 64, 48},
    };
    std::mt19937 random(1185);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " to " << c.out_width << "x" << c.out_height);
        std::vector<uint8_t> screen(static_cast<size_t>(c.width) * c.height);
        // Runs of random lengths, and single pixels, of random colours.
        for (size_t i = 0; i < screen.size();) {
            const auto color = static_cast<uint8_t>(random() % static_cast<unsigned>(c.colors));
            for (size_t n = 1 + random() % 12; n > 0 && i < screen.size(); --n) screen[i++] = color;
        }
        const int chroma_w = c.out_width / 2, chroma_h = c.out_height / 2;
        std::vector<uint8_t> planes[3] = {std::vector<uint8_t>(static_cast<size_t>(c.out_width) * c.out_height),
                                          std::vector<uint8_t>(static_cast<size_t>(chroma_w) * chroma_h),
                                          std::vector<uint8_t>(static_cast<size_t>(chroma_w) * chroma_h)};
        platform::VideoPicture picture(c.width, c.height, c.colors, c.out_width, c.out_height);
        picture.draw(screen.data(), {{planes[0].data(), planes[1].data(), planes[2].data()}, {c.out_width, chroma_w, chroma_w}});

        const testpng::Image shown =
            testvideo::shown_at(testpng::colors_of(screen, c.width, c.height, c.colors), c.out_width, c.out_height);
        double largest[3] = {0, 0, 0};
        for (int y = 0; y < c.out_height; ++y) {
            for (int x = 0; x < c.out_width; ++x) {
                double wanted[3];
                to_ycbcr(&shown.rgb[(static_cast<size_t>(y) * c.out_width + x) * 3], wanted);
                largest[0] = std::max(largest[0], std::fabs(planes[0][static_cast<size_t>(y) * c.out_width + x] - wanted[0]));
            }
        }
        // Cb and Cr: the mean of each 2 × 2 block.
        for (int j = 0; j < chroma_h; ++j) {
            for (int i = 0; i < chroma_w; ++i) {
                double mean[3] = {0, 0, 0};
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        double v[3];
                        to_ycbcr(&shown.rgb[(static_cast<size_t>(2 * j + dy) * c.out_width + 2 * i + dx) * 3], v);
                        for (int p = 1; p < 3; ++p) mean[p] += v[p] / 4;
                    }
                }
                for (int p = 1; p < 3; ++p) {
                    const double got = planes[p][static_cast<size_t>(j) * chroma_w + i];
                    largest[p] = std::max(largest[p], std::fabs(got - mean[p]));
                }
            }
        }
        // The reference rounds its RGB to whole levels; the picture rounds at each of its steps.
        EXPECT_LE(largest[0], 2.0);
        EXPECT_LE(largest[1], 2.5);
        EXPECT_LE(largest[2], 2.5);
    }
}

}  // namespace
