// The GIF encoder against an independent decoder (giflib): pictures that
// make the code table fill and start again many times, long runs that widen
// the codes quickly, runs of every length that the coder steps over, a
// single pixel, a rectangle of a larger picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <vector>

#include "platform/recorders/gif/gif_encoder.h"
#include "support/gif_file.h"
#include "support/temp_dir.h"

namespace {

struct Case {
    const char* what;
    int width, height;
    int left, top, w, h;
    int kind;  // 0 noise, 1 one colour, 2 stripes, 3 blocks, 4 runs
};

// Runs of one colour, 1 to 400 pixels long, going on across rows.
uint8_t next_run_pixel(std::mt19937* random) {
    static int left = 0;
    static uint8_t color = 0;
    if (left == 0) {
        left = static_cast<int>((*random)() % 400) + 1;
        color = static_cast<uint8_t>((*random)() % 3 == 0 ? color : (*random)() & 15);
    }
    --left;
    return color;
}

uint8_t pixel_of(const Case& c, int x, int y, std::mt19937* random) {
    switch (c.kind) {
        case 4: return next_run_pixel(random);
        case 0: return static_cast<uint8_t>((*random)() & 15);
        case 1: return 9;
        case 2: return static_cast<uint8_t>((x / 3 + y) % 16);
        default: return static_cast<uint8_t>((x / 7 + y / 5) % 16);
    }
}

TEST(GifEncoder, PicturesComeBackPixelForPixel) {
    const Case cases[] = {
        {"noise: the table fills and starts again", 640, 350, 0, 0, 640, 350, 0},
        {"one colour: the codes widen to 12 bits", 640, 350, 0, 0, 640, 350, 1},
        {"stripes", 720, 348, 0, 0, 720, 348, 2},
        {"a rectangle of a larger picture", 640, 480, 100, 37, 333, 201, 3},
        {"a single pixel", 640, 200, 5, 7, 1, 1, 0},
        {"runs of every length, across rows, over many tables", 640, 350, 11, 3, 600, 340, 4},
    };
    std::mt19937 random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> picture(static_cast<size_t>(c.width) * c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) picture[static_cast<size_t>(y) * c.width + x] = pixel_of(c, x, y, &random);
        // Two images: the whole picture first, then the rectangle of a second
        // picture over it, as the recorder stores a changed part.
        std::vector<uint8_t> second(picture.size());
        for (size_t i = 0; i < second.size(); ++i)
            second[i] = c.kind == 4 ? next_run_pixel(&random) : static_cast<uint8_t>(random() & 15);
        std::vector<uint8_t> bytes;
        platform::GifEncoder encoder;
        platform::GifEncoder::header(c.width, c.height, 16, &bytes);
        encoder.image(picture.data(), c.width, 0, 0, c.width, c.height, 4, &bytes);
        encoder.image(second.data(), c.width, c.left, c.top, c.w, c.h, 7, &bytes);
        platform::GifEncoder::trailer(&bytes);

        const testrun::TempDir dir;
        std::FILE* file = std::fopen(dir.file("t.gif").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        const testgif::Recorded r = testgif::read_gif(dir.file("t.gif"));
        ASSERT_TRUE(r.valid);
        ASSERT_EQ(r.frames.size(), 2u);
        EXPECT_EQ(r.delays, (std::vector<int>{4, 7}));
        EXPECT_EQ(r.frames[0], picture);
        std::vector<uint8_t> expected = picture;
        for (int y = c.top; y < c.top + c.h; ++y)
            for (int x = c.left; x < c.left + c.w; ++x)
                expected[static_cast<size_t>(y) * c.width + x] = second[static_cast<size_t>(y) * c.width + x];
        EXPECT_EQ(r.frames[1], expected);
    }
}

}  // namespace
