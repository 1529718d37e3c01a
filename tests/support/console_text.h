// The program's console texts as the tests compare them.
#pragma once

#include <string>

#include "text/user_word.h"

// `text` without the marks around the user's words (text/user_word.h), so
// that a test compares the words as the console shows a plain word.
inline std::string unmarked(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c != kShownWordBegin && c != kShownWordEnd) out += c;
    }
    return out;
}
