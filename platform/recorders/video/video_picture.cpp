#include "platform/recorders/video/video_picture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/adapter/screen.h"
#include "platform/window/layout.h"

namespace platform {

namespace {

// ITU-R BT.709: the luma weights of red and blue.
constexpr double kKr = 0.2126;
constexpr double kKb = 0.0722;
constexpr int kFraction = 16;  // the palette's values are kept in 16ths

// A colour's Y', Cb and Cr at limited range, in 16ths.
void limited_range(Rgb c, int32_t out[3]) {
    const double y = kKr * c.r + (1.0 - kKr - kKb) * c.g + kKb * c.b;  // 0 … 255
    const double values[3] = {16.0 + y * 219.0 / 255.0, 128.0 + (c.b - y) / (2.0 * (1.0 - kKb)) * 224.0 / 255.0,
                              128.0 + (c.r - y) / (2.0 * (1.0 - kKr)) * 224.0 / 255.0};
    for (int p = 0; p < 3; ++p) out[p] = static_cast<int32_t>(std::lround(values[p] * kFraction));
}

}  // namespace

// In whole numbers: the texel is (2x + 1) · texture − out over 2 · out.
std::vector<VideoPicture::Tap> VideoPicture::taps(int screen, int factor, int out) {
    const int64_t texture = static_cast<int64_t>(screen) * factor;
    const int64_t denominator = 2 * static_cast<int64_t>(out);
    std::vector<Tap> result(static_cast<size_t>(out));
    for (int x = 0; x < out; ++x) {
        const int64_t numerator = (2 * static_cast<int64_t>(x) + 1) * texture - out;
        int64_t texel = numerator >= 0 ? numerator / denominator : -((-numerator + denominator - 1) / denominator);
        const int64_t remainder = numerator - texel * denominator;
        const int weight = static_cast<int>((remainder * 256 + out) / denominator);
        const int64_t next = std::clamp<int64_t>(texel + 1, 0, texture - 1);
        texel = std::clamp<int64_t>(texel, 0, texture - 1);
        Tap& tap = result[static_cast<size_t>(x)];
        tap.first = static_cast<int>(texel / factor);
        tap.second = static_cast<int>(next / factor);
        tap.weight = tap.first == tap.second ? 0 : weight;
    }
    return result;
}

VideoPicture::VideoPicture(int width, int height, int colors, int out_width, int out_height)
    : width_(width), height_(height), out_width_(out_width), out_height_(out_height) {
    const WindowLayout layout = layout_window(width, height, out_width, out_height, 0);
    columns_ = taps(width, layout.scale_x, out_width);
    rows_ = taps(height, layout.scale_y, out_height);
    for (int i = 0; i < 16; ++i) {
        int32_t values[3];
        limited_range(palette_color(colors, i), values);
        for (int p = 0; p < 3; ++p) {
            palette_[p][i] = values[p];
            levels_[p][i] = static_cast<uint8_t>((values[p] + kFraction / 2) / kFraction);
        }
    }
    across_[0].assign(static_cast<size_t>(height) * out_width, 0);
    for (int p = 1; p < 3; ++p) across_[p].assign(static_cast<size_t>(height) * (out_width / 2), 0);
    pair_.assign(static_cast<size_t>(out_width / 2), 0);
    for (auto& row : wide_) row.assign(static_cast<size_t>(out_width), 0);
    // The first output column whose first, or second, screen column is at
    // or after each screen column (out_width past the last).
    first_at_.assign(static_cast<size_t>(width) + 1, out_width);
    second_at_.assign(static_cast<size_t>(width) + 1, out_width);
    for (int c = 0, first = 0, second = 0; c <= width; ++c) {
        while (first < out_width && columns_[static_cast<size_t>(first)].first < c) ++first;
        while (second < out_width && columns_[static_cast<size_t>(second)].second < c) ++second;
        first_at_[static_cast<size_t>(c)] = first;
        second_at_[static_cast<size_t>(c)] = second;
    }
}

// Each step rounds to whole levels, so that the blends run on 16-bit lanes;
// the roundings move a level by at most two.
void VideoPicture::draw(const uint8_t* pixels, const VideoPlanes& planes) {
    const int chroma_width = out_width_ / 2;
    // Across first, a run of one colour at a time: the output's columns
    // wholly within it take its levels, and those between it and the next
    // run the blend of the two; Cb and Cr then as the mean of each two
    // columns.
    for (int r = 0; r < height_; ++r) {
        const uint8_t* row = pixels + static_cast<size_t>(r) * width_;
        uint8_t* full[3] = {across_[0].data() + static_cast<size_t>(r) * out_width_, wide_[0].data(), wide_[1].data()};
        for (int start = 0; start < width_;) {
            const uint8_t color = row[start] & 15;
            int end = start + 1;
            while (end < width_ && (row[end] & 15) == color) ++end;
            const int from = first_at_[static_cast<size_t>(start)];
            const int to = second_at_[static_cast<size_t>(end)];
            for (int p = 0; p < 3 && from < to; ++p) std::memset(full[p] + from, levels_[p][color], static_cast<size_t>(to - from));
            if (end < width_) {
                const int next = row[end] & 15;
                for (int x = to; x < first_at_[static_cast<size_t>(end)]; ++x) {
                    const int w = columns_[static_cast<size_t>(x)].weight;
                    for (int p = 0; p < 3; ++p) {
                        full[p][x] = static_cast<uint8_t>(
                            (palette_[p][color] * (256 - w) + palette_[p][next] * w + (1 << 11)) >> 12);
                    }
                }
            }
            start = end;
        }
        for (int p = 1; p < 3; ++p) {
            uint8_t* half = across_[p].data() + static_cast<size_t>(r) * chroma_width;
            const uint8_t* wide = full[p];
            for (int i = 0; i < chroma_width; ++i) half[i] = static_cast<uint8_t>((wide[2 * i] + wide[2 * i + 1] + 1) >> 1);
        }
    }
    // Then down.
    for (int y = 0; y < out_height_; ++y) {
        blend_rows(0, rows_[static_cast<size_t>(y)], out_width_,
                   planes.data[0] + static_cast<std::ptrdiff_t>(y) * planes.stride[0]);
    }
    for (int p = 1; p < 3; ++p) {
        for (int j = 0; j < out_height_ / 2; ++j) {
            uint8_t* out = planes.data[p] + static_cast<std::ptrdiff_t>(j) * planes.stride[p];
            blend_rows(p, rows_[static_cast<size_t>(2 * j)], chroma_width, out);
            blend_rows(p, rows_[static_cast<size_t>(2 * j + 1)], chroma_width, pair_.data());
            for (int i = 0; i < chroma_width; ++i) out[i] = static_cast<uint8_t>((out[i] + pair_[i] + 1) >> 1);
        }
    }
}

void VideoPicture::blend_rows(int plane, const Tap& tap, int width, uint8_t* out) const {
    const uint8_t* a = across_[plane].data() + static_cast<size_t>(tap.first) * width;
    const uint8_t* b = across_[plane].data() + static_cast<size_t>(tap.second) * width;
    if (tap.weight == 0) {
        std::memcpy(out, a, static_cast<size_t>(width));
        return;
    }
    const auto wa = static_cast<uint16_t>(256 - tap.weight);
    const auto wb = static_cast<uint16_t>(tap.weight);
    for (int x = 0; x < width; ++x) out[x] = static_cast<uint8_t>((a[x] * wa + b[x] * wb + 128) >> 8);
}

}  // namespace platform
