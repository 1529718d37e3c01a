#include "support/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/paths.h"

extern char** environ;

namespace testrun {

namespace fs = std::filesystem;

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string make_temp_dir() {
    std::string pattern = (fs::temp_directory_path() / "korventa-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

void copy_file(const std::string& from, const std::string& to_dir) {
    fs::copy_file(from, fs::path(to_dir) / fs::path(from).filename(), fs::copy_options::overwrite_existing);
}

Result run_korventa(const std::vector<std::string>& args, const Options& options) {
    const std::string workdir = options.workdir.empty() ? testpaths::run_dir() : options.workdir;
    const std::string scratch = make_temp_dir();
    const std::string out_path = scratch + "/stdout";
    const std::string err_path = scratch + "/stderr";
    const std::string trace_path = scratch + "/trace.txt";

    std::vector<std::string> words = {testpaths::korventa_binary()};
    if (options.trace) {
        words.push_back("--trace");
        words.push_back(trace_path);
    }
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    // The environment without any display, so that no window opens unless a
    // test asks for one, and with a UTF-8 locale.
    std::vector<std::string> env_words;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
            entry.rfind("LANG=", 0) == 0 || entry.rfind("LC_ALL=", 0) == 0 || entry.rfind("LC_CTYPE=", 0) == 0)
            continue;
        env_words.push_back(entry);
    }
    env_words.push_back("LANG=C.UTF-8");
    env_words.insert(env_words.end(), options.env.begin(), options.env.end());
    std::vector<char*> envp;
    for (std::string& w : env_words) envp.push_back(w.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, workdir.c_str());

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + words[0]);

    int wstatus = 0;
    waitpid(pid, &wstatus, 0);

    Result result;
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    result.out = read_file(out_path);
    result.err = read_file(err_path);
    if (options.trace) {
        std::ifstream trace(trace_path);
        for (std::string line; std::getline(trace, line);) result.trace.push_back(line);
    }
    fs::remove_all(scratch);
    return result;
}

}  // namespace testrun
