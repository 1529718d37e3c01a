// The program from its lunation argument to its exit status.
#pragma once

#include <cstdint>

// lunation_text is the first argument, or null when there is none. Returns
// the exit status: −1 after a refusal, 0 after a normal run, 1 when the
// display mode could not be restored.
int run_sequence(const char* lunation_text);

// The lunation number as the command line gives it: leading white space and
// one sign, digits up to the first non-digit, 0 without digits, saturated at
// the 32-bit range.
int32_t parse_lunation(const char* text);
