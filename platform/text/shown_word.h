// A word the user typed (an option, an adapter's name, a file's name), made
// fit to be shown inside one of the program's messages on a terminal:
// whatever it holds, the message stays one line that the terminal shows as
// text. The console applies it to every such word (console.h, user_word).
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// The most characters of a word that a message shows: room for any
// ordinary path, and a word of 100 KB stays one line.
constexpr std::size_t kShownCharacters = 200;

// The UTF-8 text `word` as it may be shown: its printable characters as
// they are; each byte that is no part of valid UTF-8 (stray continuation
// bytes, overlong forms, surrogates, beyond U+10FFFF, a cut sequence) and
// each control character (U+0000 … U+001F, U+007F) as \xHH; the C1 controls
// (U+0080 … U+009F), the line and paragraph separators and the
// bidirectional formatting characters of UAX #9 (U+061C, U+200E, U+200F,
// U+202A … U+202E, U+2066 … U+2069) as \uHHHH, since a terminal acts on
// them; and after kShownCharacters characters of the word, "..." in place
// of the rest.
std::string shown_word(const std::string& word);

// Whether `text` is valid UTF-8 throughout (as shown_word decodes it).
bool is_utf8(const std::string& text);

}  // namespace platform
