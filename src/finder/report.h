// What the finder hands back to its front end: a text to show and the status
// to end with. The text is the program's own, in code page 866 (with the
// names the user wrote as UTF-8 words marked for the console, gfx.h), or a
// table for programs in UTF-8 whatever the console's character set.
#pragma once

#include <cstdint>
#include <string>

#include "gfx/exit_status.h"

struct Report {
    std::string text;
    bool utf8 = false;                // a table for programs, not a text of the program's
    bool to_error = false;            // about what went wrong: standard error
    int status = gfx::kNormalStatus;  // exit status
    // The text is the demonstration's own refusal: the line (an English
    // source text) that follows it on standard error where the user's
    // language is not the demonstration's; null for any other text.
    const char* note = nullptr;
    // A usage error: the refusal of an option or its value (status 2),
    // which the hint of --help follows.
    bool usage = false;
};

// Appenders for the reports' texts.
void append_int(std::string* out, int32_t value);

// The lunation column of the console lists: the number in seven places and
// two blanks.
void append_lunation_column(std::string* out, int32_t lunation);

// A decimal with a dot and `places` digits after it, whatever the locale.
void append_fixed(std::string* out, double value, int places);

// The text padded with blanks to `width` characters (code page 866 has one
// byte per character).
void append_padded(std::string* out, const char* text, size_t width);

// Date and clock of an instant as the date line shows them,
// "YYYY/MM/DD  hh:mm:ss" ("YYYY/MM/DD" alone without the clock). Instants
// beyond the date line's calendar are dated by the wide calendar instead of
// being shown with a wrapped year and a negative clock.
void append_date_time(std::string* out, double jd, bool with_clock = true);

// A place as "45.08° N, 24.30° E" in the user's language (code page 866).
void append_place(std::string* out, double latitude, double longitude);

// A duration as "2 min 22.8 s" in the user's language (code page 866).
void append_duration(std::string* out, double seconds);

// An instant to a tenth of a second, rounded: "YYYY/MM/DD  hh:mm:ss.s" as
// the date line shows it (Julian calendar before 1582 October 15), or ISO
// 8601 "YYYY-MM-DDThh:mm:ss.s" for tables, in the proleptic Gregorian
// calendar that ISO 8601 counts in (astronomical year numbering; a sign
// before years below 0 and above 9999, its expanded form).
void append_instant(std::string* out, double jd, bool iso);
