// The console: the system's code page 866 texts shown in the user's locale
// character set.
#pragma once

#include <cstdio>
#include <string>

namespace platform {

// The character set of the user's locale (LC_CTYPE from the environment),
// looked up once. The C/POSIX locale counts as UTF-8: a terminal that shows
// the refusal messages in such a locale is a UTF-8 one nowadays.
const char* user_codeset();

// UTF-8 text in `codeset`; characters the set cannot show become '?'.
std::string utf8_to_codeset(const std::string& utf8, const char* codeset);

// Code page 866 text in `codeset` (through UTF-8).
std::string cp866_to_codeset(const char* text, const char* codeset);

// Writes UTF-8 text to `stream` in the user's character set. The adapter's
// own messages are written this way.
void print_utf8(std::FILE* stream, const std::string& utf8);

}  // namespace platform
