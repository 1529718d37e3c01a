// A file the program writes (the trace, a recording, a snapshot): written
// under a temporary name in the directory where it belongs and renamed into
// place only once every byte has reached the disk. A failed or interrupted
// write never leaves a file under the final name that looks complete.
#pragma once

#include <cstdio>
#include <string>

#include "platform/adapter/console.h"

namespace platform {

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();  // an uncommitted file is discarded
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates the temporary file for `path`. With `replace`, a file already
    // under that name is replaced at commit, keeping its permissions and,
    // where the process may give them, its owner and group; without it,
    // commit refuses a name that is taken (EEXIST). A symbolic link is
    // followed, also a dangling one: the file it names is written and the
    // link stays. A name that is not a regular file (a device such as
    // /dev/null, a pipe) is written directly, and so is standard output,
    // named "-" (gfx::kStandardOutputName). False, with error() set, when
    // nothing can be created.
    bool open(const std::string& path, bool replace = true);

    // The stream to write to; null unless open.
    std::FILE* stream() const { return stream_; }

    // Notes a write that failed with `error` (an errno value); commit then
    // fails with it. Writes through stream() are checked by commit anyway.
    void note_failure(int error);

    // Flushes, syncs and closes the file and puts it under its name. False,
    // with error() set and the temporary removed, when any of it failed.
    bool commit();

    // Closes and removes the temporary; the final name is left as it was.
    void discard();

    bool is_open() const { return stream_ != nullptr; }
    int error() const { return error_; }
    const std::string& path() const { return path_; }

private:
    // open() of "-": a stream of its own on standard output's descriptor.
    bool open_standard_output();

    std::FILE* stream_ = nullptr;
    std::string path_;       // as the user named it
    std::string target_;     // where it is renamed to (symbolic links followed)
    std::string temporary_;  // empty when written directly
    bool replace_ = true;
    int error_ = 0;
    int slot_ = -1;          // in the table of temporaries to remove on a signal
};

// What failed with an output, in the words of its message (English source
// texts for the catalog): those before a file's name, and the sentence for
// standard output ("-"), which is no file to name.
struct OutputFailure {
    const char* before_name;
    const char* standard_output;
};
inline constexpr OutputFailure kCannotCreate = {N_("cannot create "), N_("cannot write to standard output")};
inline constexpr OutputFailure kErrorWriting = {N_("error writing "), N_("error writing to standard output")};
inline constexpr OutputFailure kCannotCreateTrace = {N_("cannot create the trace "),
                                                     N_("cannot write the trace to standard output")};
inline constexpr OutputFailure kErrorWritingTrace = {N_("error writing the trace to "),
                                                     N_("error writing the trace to standard output")};
inline constexpr OutputFailure kCannotCreateRecording = {N_("cannot create the recording "),
                                                         N_("cannot write the recording to standard output")};
inline constexpr OutputFailure kErrorWritingRecording = {N_("error writing "),
                                                         N_("error writing the recording to standard output")};

// "korventa: <what failed> <path>: <the system's reason>" on standard
// error, or for standard output "korventa: <the sentence>: <the reason>",
// in the user's language and character set.
void report_output_error(const OutputFailure& failure, const std::string& path, int error);

// Removes every temporary file still open. Only async-signal-safe calls: it
// runs in a signal handler when a second signal ends the program at once.
void remove_temporaries_now();

}  // namespace platform
