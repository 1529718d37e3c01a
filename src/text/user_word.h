// A word the user typed, made fit to be shown inside one of the program's
// messages: whatever it holds, the message stays one short line. The word is
// passed to the console marked, between kShownWordBegin and kShownWordEnd,
// and the console shows it as the platform shows every word it echoes: its
// own UTF-8 where the user's character set can show it, a terminal's
// controls and invalid bytes escaped (\x1B, \u009B), cut to a sane length.
#pragma once

#include <cstddef>
#include <string>

// The longest part of a word that a message shows, in characters.
constexpr std::size_t kShownWordLength = 40;
// The longest part of a file's name or path that a message shows: room for
// any ordinary path.
constexpr std::size_t kShownPathLength = 200;

// The marks of a user's word in a console text: ASCII's shift out and shift
// in, which no text of the program holds (the console's own
// gfx::kConsoleWordBegin and kConsoleWordEnd).
inline constexpr char kShownWordBegin = '\x0e';
inline constexpr char kShownWordEnd = '\x0f';

// Appends the word to *out, marked for the console: its first `length`
// characters (UTF-8 sequences, any other byte one character), and "..."
// after the mark when the word is longer. A mark inside the word itself is
// replaced by ASCII's substitute (shown as \x1A), so that the word cannot
// end its own marking.
void append_shown_word(std::string* out, const char* word, std::size_t length = kShownWordLength);
