// The console: the system's code page 866 texts shown in the user's locale
// character set, the messages in the user's language, and standard output
// watched as an output.
#pragma once

#include <cstdio>
#include <string>

namespace platform {

// The character set of the user's locale (LC_CTYPE from the environment),
// looked up once. The C/POSIX locale counts as UTF-8: a terminal that shows
// the refusal messages in such a locale is a UTF-8 one nowadays.
const char* user_codeset();

// UTF-8 text in `codeset`; characters the set cannot show become '?'.
// This and codeset_to_utf8 are the desktop's (platform/desktop, through
// iconv) or the page's (platform/web, UTF-8 only).
std::string utf8_to_codeset(const std::string& utf8, const char* codeset);

// Code page 866 text in `codeset` (through UTF-8).
std::string cp866_to_codeset(const char* text, const char* codeset);

// Text in `codeset` as UTF-8; bytes the set does not have become '?'.
std::string codeset_to_utf8(const char* text, const char* codeset);

// A word the user typed (an argument, a file name), which comes in the
// user's character set, as UTF-8 for a message, in its shown form
// (text/shown_word.h: printable, cut to a sane length).
std::string user_word(const char* text);

// The one routine that writes messages to the terminal: UTF-8 text shown on
// `stream` in the user's character set. The program's code page 866 texts,
// the adapter's own messages and the words the user typed all come out
// through it.
void print_message(std::FILE* stream, const std::string& utf8);

// The platform's message `msgid` (an English source text, marked N_ for the
// catalog) in the user's language, as UTF-8 for print_message.
std::string message(const char* msgid);

// The reason an errno value stands for, as UTF-8, in the language of the
// messages: the C library's own catalog for the user's locale where the
// program has a catalog of its messages, English where it has none and
// speaks English.
std::string reason(int error);

// The catalog in use is in the demonstration's language, Russian: its own
// messages then need no line in the user's language after them.
bool speaks_the_demonstrations_language();

// The directory of the message catalogs (LANG/LC_MESSAGES/korventa.mo):
// the locale directory beside the bin directory that holds the running
// program.
const char* locale_directory();

}  // namespace platform

// Marks a source text of the platform's messages for the catalog.
#define N_(text) text
