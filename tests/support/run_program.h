// Runs the built program as a user would and collects what it left behind:
// exit status, standard output and error, and the trace it wrote.
#pragma once

#include <string>
#include <vector>

namespace testrun {

struct Result {
    int status = -1;           // exit status 0 … 255, or -1 when it did not exit normally
    std::string out;           // standard output, as bytes
    std::string err;           // standard error, as bytes
    std::vector<std::string> trace;  // lines of --trace, when trace was asked for
};

struct Options {
    std::string workdir;       // where the program runs (default: the run directory)
    bool trace = true;         // add --trace to the arguments and read it back
    std::vector<std::string> env;  // extra NAME=VALUE entries (LANG=C.UTF-8 is always set)
};

// korventa with `args` (after the program name), headless unless args say otherwise.
Result run_korventa(const std::vector<std::string>& args, const Options& options = {});

// A fresh empty directory under the system's temporary directory.
std::string make_temp_dir();

// Copies a file (e.g. globe.map from the run directory) into a directory.
void copy_file(const std::string& from, const std::string& to_dir);

// All the bytes of a file.
std::string read_file(const std::string& path);

}  // namespace testrun
