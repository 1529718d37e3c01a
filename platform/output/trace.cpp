#include "platform/output/trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/adapter/console.h"
#include "platform/output/output_file.h"
#include "platform/text/cp866.h"

namespace platform {

namespace {

// A run makes some 60 000 calls and 3.7 MB of lines: they collect in one
// buffer that goes out in large writes.
constexpr size_t kBufferBytes = 1 << 20;
// Room for one integer with its blank, an arrow or a line's end.
constexpr size_t kNumberRoom = 32;

OutputFile trace_output;
std::FILE* trace_file = nullptr;  // trace_output's stream while a trace is on
char buffer[kBufferBytes];
size_t used = 0;

// The two digits of 0 … 99, for formatting two at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void write_pending() {
    if (trace_file == nullptr || used == 0) return;
    if (std::fwrite(buffer, 1, used, trace_file) != used) trace_output.note_failure(errno);
    used = 0;
}

inline void make_room(size_t bytes) {
    if (used + bytes > kBufferBytes) write_pending();
}

void append(const char* text, size_t length) {
    if (length > kBufferBytes / 2) {  // a very long string goes out as it is
        write_pending();
        if (std::fwrite(text, 1, length, trace_file) != length) trace_output.note_failure(errno);
        return;
    }
    make_room(length);
    std::memcpy(buffer + used, text, length);
    used += length;
}

// Decimal digits of magnitude.
inline int digit_count(unsigned long magnitude) {
    int n = 1;
    for (; magnitude >= 10000; magnitude /= 10000) n += 4;
    return n + (magnitude >= 10) + (magnitude >= 100) + (magnitude >= 1000);
}

// " 0" … " 999" padded to four bytes, and their lengths: most numbers of a
// run are pixel coordinates and colours.
struct SmallNumbers {
    char text[1000][4];
    uint8_t length[1000];
    constexpr SmallNumbers() : text(), length() {
        for (int v = 0; v < 1000; ++v) {
            const int digits = v >= 100 ? 3 : v >= 10 ? 2 : 1;
            text[v][0] = ' ';
            for (int d = digits, rest = v; d >= 1; --d, rest /= 10) text[v][d] = static_cast<char>('0' + rest % 10);
            length[v] = static_cast<uint8_t>(digits + 1);
        }
    }
};
constexpr SmallNumbers kSmallNumbers;

// A blank and the decimal digits of value, which must fit kNumberRoom:
// from the table for 0 … 999, else written in place from the last digit
// back, two at a time.
inline void append_number(long value) {
    if (value >= 0 && value < 1000) {
        std::memcpy(buffer + used, kSmallNumbers.text[value], 4);
        used += kSmallNumbers.length[value];
        return;
    }
    char* out = buffer + used;
    *out++ = ' ';
    unsigned long magnitude = value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    if (value < 0) *out++ = '-';
    char* p = out + digit_count(magnitude);
    used = static_cast<size_t>(p - buffer);
    while (magnitude >= 100) {
        const unsigned long pair = magnitude % 100;
        magnitude /= 100;
        p -= 2;
        p[0] = kDigitPairs[2 * pair];
        p[1] = kDigitPairs[2 * pair + 1];
    }
    if (magnitude >= 10) {
        p[-2] = kDigitPairs[2 * magnitude];
        p[-1] = kDigitPairs[2 * magnitude + 1];
    } else {
        p[-1] = static_cast<char>('0' + magnitude);
    }
}

}  // namespace

bool trace_open(const char* path) {
    trace_close();
    used = 0;
    if (!trace_output.open(path)) {
        report_output_error(kCannotCreateTrace, path, trace_output.error());
        return false;
    }
    trace_file = trace_output.stream();
    return true;
}

bool trace_close() {
    if (trace_file == nullptr) return true;
    write_pending();
    trace_file = nullptr;
    if (!trace_output.commit()) {
        report_output_error(kErrorWritingTrace, trace_output.path(), trace_output.error());
        return false;
    }
    return true;
}

void trace_discard() {
    used = 0;
    trace_file = nullptr;
    trace_output.discard();
}

bool trace_active() { return trace_file != nullptr; }

void trace_begin(const char* name) {
    if (trace_file == nullptr) return;
    append(name, std::strlen(name));
}

void trace_int(long value) {
    if (trace_file == nullptr) return;
    make_room(kNumberRoom);
    append_number(value);
}

void trace_points(const gfx::xycoord* points, int count) {
    if (trace_file == nullptr) return;
    for (int i = 0; i < count; ++i) {
        make_room(2 * kNumberRoom);
        append_number(points[i].x);
        append_number(points[i].y);
    }
}

void trace_text(const char* cp866_text) {
    if (trace_file == nullptr) return;
    const std::string literal = json_string(cp866_text);
    make_room(1);
    buffer[used++] = ' ';
    append(literal.data(), literal.size());
}

void trace_arrow() {
    if (trace_file == nullptr) return;
    append(" ->", 3);
}

void trace_end() {
    if (trace_file == nullptr) return;
    make_room(1);
    buffer[used++] = '\n';
}

std::string json_string(const char* cp866_text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char* p = cp866_text; *p != '\0'; ++p) {
        const auto code = static_cast<uint8_t>(*p);
        switch (code) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default:
                if (code < 0x20) {
                    out += "\\u00";
                    out += kHex[code >> 4];
                    out += kHex[code & 0xf];
                } else {
                    append_utf8(out, cp866_to_unicode(code));
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace platform
