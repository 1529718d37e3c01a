// The screen as a video picture: shown at the 4:3 shape as the window shows
// it (platform/window/layout.h), each pixel repeated a whole number of times
// across and down so that the result is at least the picture's size, then
// filtered linearly down to it, as the window's texture is drawn; the colours
// in Y'CbCr of ITU-R BT.709 at limited range (Y' 16 … 235, Cb and Cr
// 16 … 240), the colour difference planes at half the size each way.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// The three planes of a 4:2:0 picture: Y' full size, Cb and Cr half.
struct VideoPlanes {
    uint8_t* data[3];
    int stride[3];  // bytes from one row to the next
};

class VideoPicture {
public:
    // For screens of `width` × `height` pixels of a mode of `colors`
    // colours (16 or 2) and pictures of `out_width` × `out_height`, both
    // even.
    VideoPicture(int width, int height, int colors, int out_width, int out_height);

    // The picture of `pixels` (width × height colour indices 0 … 15, row by
    // row) into `planes`.
    void draw(const uint8_t* pixels, const VideoPlanes& planes);

private:
    // One output column's or row's two screen columns or rows and the
    // second's weight in 256ths.
    struct Tap {
        int first, second, weight;
    };
    // The taps of `out` output columns (or rows) from `screen` ones each
    // repeated `factor` times into a texture, sampled as a window's linear
    // filter samples it: an output pixel's centre x + ½ falls on texel
    // (x + ½) · texture / out − ½, between two texels whose distance sets
    // their weights, the edge texel repeated beyond the edges.
    static std::vector<Tap> taps(int screen, int factor, int out);
    // Row `tap` of the output from the rows across of `plane`, `width` wide.
    void blend_rows(int plane, const Tap& tap, int width, uint8_t* out) const;

    int width_, height_, out_width_, out_height_;
    std::vector<Tap> columns_, rows_;
    int32_t palette_[3][16];                 // Y', Cb, Cr of each colour index in 16ths
    uint8_t levels_[3][16];                  // the same in whole levels
    std::vector<uint8_t> across_[3];         // each screen row filtered across, per plane
    std::vector<int> first_at_, second_at_;  // per screen column: see the constructor
    std::vector<uint8_t> wide_[2];           // a row's Cb and Cr at every column
    std::vector<uint8_t> pair_;              // the second row of a Cb or Cr pair
};

}  // namespace platform
