#include "platform/adapter/console.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <langinfo.h>
#include <string_view>

#include "gfx/gfx.h"
#include "platform/adapter/state.h"
#include "platform/text/cp866.h"
#include "platform/text/shown_word.h"

namespace platform {

namespace {

// The errno of the first write to standard output that failed, 0 while
// none has.
int standard_output_error = 0;

// A console text as UTF-8: code page 866, with the user's words between
// gfx::kConsoleWordBegin and kConsoleWordEnd made fit to show (an unclosed
// one runs to the end).
std::string console_text_to_utf8(const char* text) {
    const std::string_view all(text);
    std::string utf8;
    for (size_t at = 0; at < all.size();) {
        const size_t begin = std::min(all.find(gfx::kConsoleWordBegin, at), all.size());
        utf8 += cp866_to_utf8(std::string(all.substr(at, begin - at)).c_str());
        if (begin == all.size()) break;
        const size_t end = std::min(all.find(gfx::kConsoleWordEnd, begin + 1), all.size());
        // A record's name comes in UTF-8, a word typed on the command line
        // in the user's character set: text that is no UTF-8 is taken as
        // the latter (a one-byte set's letters are never a UTF-8 sequence).
        const std::string word(all.substr(begin + 1, end - begin - 1));
        utf8 += shown_word(is_utf8(word) ? word : codeset_to_utf8(word.c_str(), user_codeset()));
        at = end + 1;
    }
    return utf8;
}

// Notes a failed write to standard output.
void note_output(std::FILE* stream, bool written) {
    if (!written && stream == stdout && standard_output_error == 0) standard_output_error = errno != 0 ? errno : EIO;
}

}  // namespace

const char* user_codeset() {
    static const std::string codeset = [] {
        std::setlocale(LC_CTYPE, "");
        const char* name = nl_langinfo(CODESET);
        return std::string(name != nullptr && *name != '\0' ? name : "UTF-8");
    }();
    return codeset.c_str();
}

std::string cp866_to_codeset(const char* text, const char* codeset) {
    return utf8_to_codeset(cp866_to_utf8(text), codeset);
}

std::string user_word(const char* text) { return shown_word(codeset_to_utf8(text, user_codeset())); }

void print_message(std::FILE* stream, const std::string& utf8) {
    const std::string shown = utf8_to_codeset(utf8, user_codeset());
    const bool written = std::fwrite(shown.data(), 1, shown.size(), stream) == shown.size();
    note_output(stream, written && std::fflush(stream) == 0);
}

}  // namespace platform

namespace gfx {

void console_print(const char* text) { platform::print_message(stdout, platform::console_text_to_utf8(text)); }

void console_print_error(const char* text) { platform::print_message(stderr, platform::console_text_to_utf8(text)); }

void console_print_user_word_error(const char* word) { platform::print_message(stderr, platform::user_word(word)); }

void console_print_refusal(const char* text, const char* note) {
    console_print(text);
    // Refused for want of a screen, the run ends with the line that says
    // how to get one instead.
    if (note != nullptr && !platform::adapter.refused_for_no_screen &&
        !platform::speaks_the_demonstrations_language()) {
        platform::print_message(stderr, platform::message(note));
    }
}

void console_write(const char* bytes, size_t size) {
    const bool written = std::fwrite(bytes, 1, size, stdout) == size;
    platform::note_output(stdout, written && std::fflush(stdout) == 0);
}

bool finish_standard_output() {
    platform::note_output(stdout, std::fflush(stdout) == 0);
    if (platform::standard_output_error == 0 && std::ferror(stdout)) platform::standard_output_error = EIO;
    if (platform::standard_output_error == 0) return true;
    platform::print_message(stderr, "korventa: " + platform::message(N_("error writing to standard output")) + ": " +
                                        platform::reason(platform::standard_output_error) + "\n");
    return false;
}

}  // namespace gfx
