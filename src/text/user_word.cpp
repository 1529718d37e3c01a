#include "text/user_word.h"

void append_shown_word(std::string* out, const char* word, std::size_t length) {
    *out += kShownWordBegin;
    std::size_t i = 0;
    for (std::size_t shown = 0; word[i] != '\0'; ++i) {
        const auto byte = static_cast<unsigned char>(word[i]);
        const bool starts_character = (byte & 0xc0) != 0x80;
        if (starts_character && shown == length) break;
        if (starts_character) ++shown;
        *out += word[i] == kShownWordBegin || word[i] == kShownWordEnd ? '\x1a' : word[i];
    }
    *out += kShownWordEnd;
    if (word[i] != '\0') *out += "...";
}
