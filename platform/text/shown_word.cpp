#include "platform/text/shown_word.h"

#include <cstdint>

namespace platform {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void append_escape(std::string* out, const char* prefix, uint32_t value, int digits) {
    *out += prefix;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) *out += kHex[(value >> shift) & 0xf];
}

// The code point of the valid UTF-8 sequence at word[i] and its length, or
// length 0 when the bytes there are no such sequence.
uint32_t decode(const std::string& word, size_t i, size_t* length) {
    const auto lead = static_cast<uint8_t>(word[i]);
    *length = 0;
    size_t extra = 0;
    uint32_t cp = 0, least = 0;
    if (lead < 0x80) {
        *length = 1;
        return lead;
    } else if (lead >= 0xc2 && lead <= 0xdf) {
        extra = 1, cp = lead & 0x1fu, least = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        extra = 2, cp = lead & 0x0fu, least = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        extra = 3, cp = lead & 0x07u, least = 0x10000;
    } else {
        return 0;  // a continuation byte, an overlong lead (C0, C1) or beyond U+10FFFF (F5 … FF)
    }
    if (i + extra >= word.size()) return 0;  // cut short
    for (size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<uint8_t>(word[i + k]);
        if ((next & 0xc0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3fu);
    }
    if (cp < least || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
    *length = extra + 1;
    return cp;
}

// Characters a terminal acts on rather than shows: the C1 controls, the
// line and paragraph separators and the bidirectional formatting ones.
bool acted_on(uint32_t cp) {
    return (cp >= 0x80 && cp <= 0x9f) || cp == 0x061c || cp == 0x200e || cp == 0x200f ||
           (cp >= 0x2028 && cp <= 0x202e) || (cp >= 0x2066 && cp <= 0x2069);
}

}  // namespace

bool is_utf8(const std::string& text) {
    for (size_t i = 0, length = 0; i < text.size(); i += length) {
        decode(text, i, &length);
        if (length == 0) return false;
    }
    return true;
}

std::string shown_word(const std::string& word) {
    std::string out;
    size_t i = 0;
    for (size_t shown = 0; i < word.size() && shown < kShownCharacters; ++shown) {
        size_t length = 0;
        const uint32_t cp = decode(word, i, &length);
        if (length == 0) {
            append_escape(&out, "\\x", static_cast<uint8_t>(word[i]), 2);
            ++i;
            continue;
        }
        if (cp < 0x20 || cp == 0x7f) {
            append_escape(&out, "\\x", cp, 2);
        } else if (acted_on(cp)) {
            append_escape(&out, "\\u", cp, 4);
        } else {
            out.append(word, i, length);
        }
        i += length;
    }
    if (i < word.size()) out += "...";
    return out;
}

}  // namespace platform
