// The user's language: the locale the environment names, and the catalog of
// the program's messages in it (GNU gettext), set up once before anything is
// printed.
#include <fcntl.h>
#include <libintl.h>
#include <locale.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <string>

#include "gfx/gfx.h"
#include "platform/adapter/console.h"
#include "platform/text/cp866.h"

namespace platform {

namespace {

// The text domain in which src/text/translation.h looks the system's texts
// up; the platform's messages share it.
constexpr char kTextDomain[] = "korventa";

// A standard descriptor that is closed is opened on /dev/null the other way
// round (standard input for writing, the outputs for reading), so that a
// use of it fails as it would have, and no file the program opens later
// takes its number and receives what was meant for the terminal.
void hold_closed_descriptor(int fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) return;
    const int opened = ::open("/dev/null", (fd == STDIN_FILENO ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
    if (opened < 0 || opened == fd) return;
    dup2(opened, fd);
    ::close(opened);
}

// The header of the catalog in use, the translation of the empty text;
// without a catalog the empty text itself.
std::string catalog_header() { return dgettext(kTextDomain, ""); }

}  // namespace

std::string message(const char* msgid) { return cp866_to_utf8(dgettext(kTextDomain, msgid)); }

// Where the program has no catalog for the user's language it speaks
// English, and the reason is the C locale's, English too, not the C
// library's translation for the user's locale.
std::string reason(int error) {
    if (!catalog_header().empty()) return user_word(std::strerror(error));
    static const locale_t english = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return user_word(english != static_cast<locale_t>(0) ? strerror_l(error, english) : std::strerror(error));
}

bool speaks_the_demonstrations_language() {
    const std::string header = catalog_header();
    return header.find("\nLanguage: ru\n") != std::string::npos || header.rfind("Language: ru\n", 0) == 0;
}

}  // namespace platform

namespace gfx {

void console_reason(int error, char* text, size_t size) {
    if (size == 0) return;
    const std::string shown = platform::utf8_to_codeset(platform::reason(error), "CP866");
    const size_t n = std::min(shown.size(), size - 1);
    std::memcpy(text, shown.data(), n);
    text[n] = '\0';
}

void start_console() {
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) platform::hold_closed_descriptor(fd);
    std::setlocale(LC_ALL, "");
    // Numbers are read and written with a point in every language, as the
    // demonstration writes them and as tables for programs need them.
    std::setlocale(LC_NUMERIC, "C");
    bindtextdomain(platform::kTextDomain, platform::locale_directory());
    // The translations arrive in the program's own character set; the
    // console shows them in the user's, as it shows every text.
    bind_textdomain_codeset(platform::kTextDomain, "CP866");
    textdomain(platform::kTextDomain);
}

}  // namespace gfx
