#include "platform/output/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "gfx/gfx.h"
#include "platform/adapter/console.h"
#include "platform/output/output_path.h"
#include "platform/output/stop_signals.h"

namespace platform {

namespace {

// The temporaries a second signal removes before the program dies: at most
// the trace, a recording and a snapshot are open at once.
constexpr int kSlots = 8;
char temporary_names[kSlots][PATH_MAX];
volatile sig_atomic_t slot_used[kSlots];

int claim_slot(const std::string& name) {
    if (name.size() >= PATH_MAX) return -1;
    for (int i = 0; i < kSlots; ++i) {
        if (slot_used[i] != 0) continue;
        std::memcpy(temporary_names[i], name.c_str(), name.size() + 1);
        slot_used[i] = 1;
        return i;
    }
    return -1;
}

void release_slot(int slot) {
    if (slot >= 0) slot_used[slot] = 0;
}

// Creates a fresh hidden file beside `target` with permissions `mode` (the
// umask applies); its name is stored in *name.
int create_temporary(const std::string& target, mode_t mode, std::string* name) {
    static unsigned counter = 0;
    const std::string directory = directory_of(target);
    std::string base = name_of(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = directory + "/." + base + "." + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp";
        const int fd = ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        if (errno == ENAMETOOLONG && base != "korventa") {
            base = "korventa";  // the final name leaves no room for a longer one
            continue;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

// The temporary that will replace the regular file `existing` takes its
// owner, where the process may give it (else its group, where it may), and
// its permissions; the set-user-ID and set-group-ID bits are not carried
// over, as any write to the file would clear them.
void take_owner_and_mode(int fd, const struct stat& existing) {
    if (fchown(fd, existing.st_uid, existing.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), existing.st_gid) != 0) {
        // Neither may be given: the file keeps the process's owner and group.
    }
    (void)fchmod(fd, existing.st_mode & 0777);
}

}  // namespace

OutputFile::~OutputFile() { discard(); }

bool OutputFile::open(const std::string& path, bool replace) {
    discard();
    path_ = path;
    replace_ = replace;
    error_ = 0;
    if (path == gfx::kStandardOutputName) return open_standard_output();
    struct stat existing;
    const bool exists = stat(path.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        if (S_ISDIR(existing.st_mode)) {
            error_ = EISDIR;
            return false;
        }
        // A device or a pipe takes the bytes as they come; there is nothing
        // to rename.
        target_ = path;
        stream_ = std::fopen(path.c_str(), "wb");
        if (stream_ == nullptr) error_ = errno;
        return stream_ != nullptr;
    }
    int error = 0;
    target_ = followed_path(path, &error);
    if (target_.empty()) {
        error_ = error;
        return false;
    }
    // A file to be replaced is readable only by its owner until the
    // temporary has its permissions; a new one is made as any new file of
    // the user's.
    const int fd = create_temporary(target_, exists ? 0600 : 0666, &temporary_);
    if (fd < 0) {
        error_ = errno;
        temporary_.clear();
        return false;
    }
    slot_ = claim_slot(temporary_);
    if (exists) take_owner_and_mode(fd, existing);
    stream_ = fdopen(fd, "wb");
    if (stream_ == nullptr) {
        error_ = errno;
        ::close(fd);
        discard();
        return false;
    }
    return true;
}

void OutputFile::note_failure(int error) {
    if (error_ == 0) error_ = error != 0 ? error : EIO;
}

bool OutputFile::commit() {
    if (stream_ == nullptr) {
        if (error_ == 0) error_ = EBADF;
        return false;
    }
    if (std::fflush(stream_) != 0) note_failure(errno);
    if (std::ferror(stream_)) note_failure(EIO);
    if (!temporary_.empty() && fsync(fileno(stream_)) != 0) note_failure(errno);
    if (std::fclose(stream_) != 0) note_failure(errno);
    stream_ = nullptr;
    if (temporary_.empty()) return error_ == 0;  // written directly

    if (error_ == 0) {
        if (replace_) {
            if (std::rename(temporary_.c_str(), target_.c_str()) != 0) note_failure(errno);
        } else if (::link(temporary_.c_str(), target_.c_str()) != 0) {
            // The name is claimed without ever replacing what holds it; where
            // the file system has no links, a rename onto a free name.
            const int link_error = errno;
            struct stat taken;
            const bool no_links = link_error == EPERM || link_error == EOPNOTSUPP || link_error == ENOSYS;
            if (!no_links) {
                note_failure(link_error);
            } else if (lstat(target_.c_str(), &taken) == 0) {
                note_failure(EEXIST);
            } else if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
                note_failure(errno);
            }
        }
    }
    ::unlink(temporary_.c_str());  // gone after the rename; the spare name after a link
    release_slot(slot_);
    slot_ = -1;
    temporary_.clear();
    return error_ == 0;
}

void OutputFile::discard() {
    if (stream_ != nullptr) std::fclose(stream_);
    stream_ = nullptr;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    release_slot(slot_);
    slot_ = -1;
}

}  // namespace platform

namespace gfx {

namespace {

bool write_whole_file(const char* path, const char* bytes, size_t size) {
    platform::OutputFile file;
    if (!file.open(path)) {
        platform::report_output_error(platform::kCannotCreate, path, file.error());
        return false;
    }
    if (size > 0 && std::fwrite(bytes, 1, size, file.stream()) != size) file.note_failure(errno);
    if (!file.commit()) {
        platform::report_output_error(platform::kErrorWriting, path, file.error());
        return false;
    }
    return true;
}

}  // namespace

// Outside a run the stop signals are caught for the write alone: the file
// is finished first, or its temporary removed, as during a run.
bool write_output_file(const char* path, const char* bytes, size_t size) {
    const bool own_signals = !platform::stop_signals_caught();
    if (own_signals) platform::catch_stop_signals();
    const bool written = write_whole_file(path, bytes, size);
    if (own_signals) {
        platform::release_stop_signals();
        platform::check_stop_signal();
    }
    return written;
}

}  // namespace gfx

namespace platform {

void report_output_error(const OutputFailure& failure, const std::string& path, int error) {
    const bool standard = path == gfx::kStandardOutputName;
    const std::string what =
        standard ? message(failure.standard_output) : message(failure.before_name) + user_word(path.c_str());
    print_message(stderr, "korventa: " + what + ": " + reason(error) + "\n");
}

void remove_temporaries_now() {
    for (int i = 0; i < kSlots; ++i) {
        if (slot_used[i] != 0) ::unlink(temporary_names[i]);
    }
}

}  // namespace platform
