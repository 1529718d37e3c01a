// A word the user typed, as a message holds it: marked for the console,
// which shows it, cut after 40 characters.
#include <gtest/gtest.h>

#include <string>

#include "text/user_word.h"

namespace {

TEST(ShownWord, MarkedAndCut) {
    const std::string forty(40, 'x');
    const std::string b(1, kShownWordBegin), e(1, kShownWordEnd);
    struct Case { std::string word, shown; };
    const Case cases[] = {
        {"1999-08-11", b + "1999-08-11" + e},
        {"", b + e},
        {"a\x1b[31mb\n", b + "a\x1b[31mb\n" + e},                 // the console escapes controls
        {"\xd0\xb4\xd0\xb0", b + "\xd0\xb4\xd0\xb0" + e},         // UTF-8 text as it is
        {forty, b + forty + e},                                     // exactly the length shown
        {forty + "y", b + forty + e + "..."},
        {std::string(39, 'x') + "\xd0\xb4\xd0\xb0", b + std::string(39, 'x') + "\xd0\xb4" + e + "..."},  // whole characters
        {"a" + e + "\x1b[2J" + b, b + "a\x1a\x1b[2J\x1a" + e},      // a word cannot end its marks
    };
    for (const Case& c : cases) {
        std::string out = "korventa: ";
        append_shown_word(&out, c.word.c_str());
        EXPECT_EQ(out, "korventa: " + c.shown) << c.word;
    }
}

}  // namespace
