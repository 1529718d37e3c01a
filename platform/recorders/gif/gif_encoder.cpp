#include "platform/recorders/gif/gif_encoder.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

namespace platform {

namespace {

// Sixteen colours: code size 4, so the clear code is 16, the end code 17,
// and the first string of the table takes code 18 at a width of 5 bits.
constexpr int kMinCodeSize = 4;
constexpr int kClearCode = 1 << kMinCodeSize;
constexpr int kEndCode = kClearCode + 1;
constexpr int kFirstCode = kClearCode + 2;
constexpr int kMaxCode = 4095;  // 12 bits

void put16(std::vector<uint8_t>* out, int value) {
    out->push_back(static_cast<uint8_t>(value & 0xff));
    out->push_back(static_cast<uint8_t>((value >> 8) & 0xff));
}

// Codes packed least significant bit first into 255-byte sub-blocks.
class CodeWriter {
public:
    explicit CodeWriter(std::vector<uint8_t>* out) : out_(out) {}

    void put(int code, int width) {
        bits_ |= static_cast<uint32_t>(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            byte(static_cast<uint8_t>(bits_ & 0xff));
            bits_ >>= 8;
            count_ -= 8;
        }
    }

    void finish() {
        if (count_ > 0) byte(static_cast<uint8_t>(bits_ & 0xff));
        if (block_used_ > 0) flush_block();
        out_->push_back(0);  // the block terminator
    }

private:
    void byte(uint8_t b) {
        block_[block_used_++] = b;
        if (block_used_ == 255) flush_block();
    }
    void flush_block() {
        out_->push_back(static_cast<uint8_t>(block_used_));
        out_->insert(out_->end(), block_, block_ + block_used_);
        block_used_ = 0;
    }

    std::vector<uint8_t>* out_;
    uint32_t bits_ = 0;
    int count_ = 0;
    uint8_t block_[255];
    int block_used_ = 0;
};

// How many of the `room` pixels from p on are of colour c (low four bits),
// counted up to the first that is not: eight at a time where the machine
// stores the first of eight bytes lowest.
ptrdiff_t same_pixels(const uint8_t* p, ptrdiff_t room, unsigned c) {
    ptrdiff_t n = 0;
    if constexpr (std::endian::native == std::endian::little) {
        const uint64_t lanes = 0x0101010101010101u * c;
        for (; n + 8 <= room; n += 8) {
            uint64_t word;
            std::memcpy(&word, p + n, 8);
            const uint64_t differ = (word & 0x0f0f0f0f0f0f0f0fu) ^ lanes;
            if (differ != 0) return n + std::countr_zero(differ) / 8;
        }
    }
    while (n < room && (p[n] & 15u) == c) ++n;
    return n;
}

}  // namespace

void GifEncoder::header(int width, int height, int colors, std::vector<uint8_t>* out) {
    static const uint8_t kSignature[] = {'G', 'I', 'F', '8', '9', 'a'};
    out->insert(out->end(), kSignature, kSignature + 6);
    put16(out, width);
    put16(out, height);
    out->push_back(0xf3);  // a global colour table of 16 entries, 8 bits of colour resolution
    out->push_back(0);     // background colour index
    out->push_back(0);     // no aspect ratio
    for (int i = 0; i < 16; ++i) {
        const Rgb c = palette_color(colors, i);
        out->push_back(c.r);
        out->push_back(c.g);
        out->push_back(c.b);
    }
    // Loop for ever, as a demonstration on a stand would.
    static const uint8_t kLoop[] = {0x21, 0xff, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0',
                                    3,    1,    0,  0,   0};
    out->insert(out->end(), kLoop, kLoop + sizeof kLoop);
}

void GifEncoder::image(const uint8_t* pixels, int width, int left, int top, int w, int h, int delay,
                       std::vector<uint8_t>* out) {
    // Graphic control: left in place, the delay, no transparent colour.
    const uint8_t control[] = {0x21, 0xf9, 4, 0x04, static_cast<uint8_t>(delay & 0xff),
                               static_cast<uint8_t>((delay >> 8) & 0xff), 0, 0};
    out->insert(out->end(), control, control + sizeof control);
    out->push_back(0x2c);
    put16(out, left);
    put16(out, top);
    put16(out, w);
    put16(out, h);
    out->push_back(0);  // no local colour table, not interlaced
    out->push_back(kMinCodeSize);

    CodeWriter writer(out);
    int& next_code = next_code_;  // from the image before: its entries are cleared first
    int width_bits = kMinCodeSize + 1;
    auto reset = [&] {
        // Only the strings in use have entries to clear: the roots and the
        // codes given out.
        std::memset(next_[0], 0, sizeof next_[0] * 16);
        if (next_code > kFirstCode) {
            std::memset(next_[kFirstCode], 0, sizeof next_[0] * static_cast<size_t>(next_code - kFirstCode));
        }
        next_code = kFirstCode;
        width_bits = kMinCodeSize + 1;
        for (int c = 0; c < 16; ++c) {
            run_codes_[c][1] = static_cast<uint16_t>(c);
            run_longest_[c] = 1;
        }
    };
    // A code goes out at the width the decoder will read it with: the
    // decoder widens once the table it builds, a step behind the coder's,
    // reaches 2^width entries.
    auto emit = [&](int code) {
        writer.put(code, width_bits);
        if (next_code >= (1 << width_bits) && width_bits < 12) ++width_bits;
    };
    reset();
    emit(kClearCode);
    // The string being matched: prefix is its code; when it is run_length
    // pixels of one colour, run_color is that colour (run_length 0: mixed).
    int prefix = pixels[static_cast<size_t>(top) * width + left] & 15;
    unsigned run_color = static_cast<unsigned>(prefix);
    int run_length = 1;
    uint16_t* table = &next_[0][0];  // entry (code << 4) | pixel
    for (int y = top; y < top + h; ++y) {
        const uint8_t* p = pixels + static_cast<size_t>(y) * width + left + (y == top ? 1 : 0);
        const uint8_t* const end = pixels + static_cast<size_t>(y) * width + left + w;
        while (p < end) {
            const unsigned pixel = *p & 15u;
            const bool runs_on = run_length > 0 && pixel == run_color;
            if (runs_on && run_length < run_longest_[pixel]) {
                // Along a run of one colour the table holds the strings of
                // that colour up to the longest given out: step over the
                // run's pixels to there without a lookup per pixel.
                const ptrdiff_t room = std::min<ptrdiff_t>(run_longest_[pixel] - run_length, end - p);
                const ptrdiff_t n = same_pixels(p, room, pixel);
                p += n;
                run_length += static_cast<int>(n);
                prefix = run_codes_[pixel][run_length];
                continue;
            }
            ++p;
            const unsigned entry = (static_cast<unsigned>(prefix) << 4) | pixel;
            const uint16_t known = table[entry];
            if (known != 0) {
                prefix = known;
                run_length = runs_on ? run_length + 1 : 0;
                continue;
            }
            emit(prefix);
            if (next_code >= kMaxCode) {
                emit(kClearCode);
                reset();
            } else {
                table[entry] = static_cast<uint16_t>(next_code);
                if (runs_on) {
                    // The new string is one more of the run's colour: the
                    // longest of that colour, as every shorter one is held.
                    run_codes_[pixel][run_length + 1] = static_cast<uint16_t>(next_code);
                    run_longest_[pixel] = run_length + 1;
                }
                ++next_code;
            }
            prefix = static_cast<int>(pixel);
            run_color = pixel;
            run_length = 1;
        }
    }
    emit(prefix);
    emit(kEndCode);
    writer.finish();
}

}  // namespace platform
