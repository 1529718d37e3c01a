#include "platform/output/output_path.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "gfx/gfx.h"

namespace platform {

namespace {

// The kernel's own bound on the links of one path (MAXSYMLINKS).
constexpr int kMostLinks = 40;

// What an output name leads to: an existing file by its device and inode,
// or a file yet to be made by its directory (spelt canonically) and name.
struct Place {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    mode_t type = 0;
    std::string name;
};

Place place_of(const std::string& output) {
    Place place;
    struct stat status;
    if (output == "-") {
        if (fstat(STDOUT_FILENO, &status) != 0) return place;
        return {true, status.st_dev, status.st_ino, status.st_mode & S_IFMT, ""};
    }
    // An existing file by the kernel's own lookup, which also follows the
    // links of /proc/self/fd and /dev/stdout to a pipe or socket that has
    // no name to read.
    if (stat(output.c_str(), &status) == 0) return {true, status.st_dev, status.st_ino, status.st_mode & S_IFMT, ""};
    int error = 0;
    const std::string target = followed_path(output, &error);
    if (target.empty()) {
        place.name = output;  // a loop of links: only its own spelling can match
        return place;
    }
    if (stat(target.c_str(), &status) == 0) return {true, status.st_dev, status.st_ino, status.st_mode & S_IFMT, ""};
    char directory[PATH_MAX];
    if (realpath(directory_of(target).c_str(), directory) == nullptr) {
        place.name = target;
    } else {
        place.name = std::string(directory) + "/" + name_of(target);
    }
    return place;
}

}  // namespace

std::string directory_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string followed_path(const std::string& path, int* error) {
    std::string current = path;
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat status;
        if (lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
        char target[PATH_MAX];
        const ssize_t length = readlink(current.c_str(), target, sizeof target);
        if (length < 0) return current;
        if (static_cast<size_t>(length) >= sizeof target) {
            *error = ENAMETOOLONG;
            return {};
        }
        target[length] = '\0';
        const size_t slash = current.rfind('/');
        if (target[0] == '/' || slash == std::string::npos) {
            current = target;
        } else {
            current = current.substr(0, slash + 1) + target;
        }
    }
    *error = ELOOP;
    return {};
}

bool same_output_file(const std::string& a, const std::string& b) {
    const Place first = place_of(a);
    const Place second = place_of(b);
    if (first.exists != second.exists) return false;
    if (!first.exists) return first.name == second.name;
    return first.device == second.device && first.inode == second.inode && first.type != S_IFCHR;
}

}  // namespace platform

namespace gfx {

bool same_output_file(const char* a, const char* b) { return platform::same_output_file(a, b); }

}  // namespace gfx
