#include "cli/output_check.h"

#include <limits.h>

#include <cstring>
#include <iterator>

#include "cli/modes.h"
#include "gfx/gfx.h"
#include "text/translation.h"
#include "text/user_word.h"

namespace {

// The option, the other option or the name where each "%s" stands.
constexpr const char* kShowsNothing = N_("%s records the show, and with %s there is no show\n");
constexpr const char* kEmptyName = N_("%s: an empty file name\n");
constexpr const char* kLongComponent = N_("%s: a file name longer than 255 bytes: %s\n");
constexpr const char* kLongPath = N_("%s: a path longer than 4095 bytes: %s\n");
constexpr const char* kSameFile = N_("%s and %s write to one file: %s\n");
constexpr const char* kOverRecords = N_("--path would write over the file of records of --records: %s\n");
constexpr const char* kSizeWithoutVideo =
    N_("--video-size sizes a video, and no --record FILE.webm or FILE.mp4 is given\n");

struct Output {
    const char* option;
    const char* name;  // null: not asked for
    bool shown;        // written from what the screen shows
};

// The line "korventa: " and the message, a usage error.
Report refusal(const std::string& text) {
    Report report;
    report.text = "korventa: " + text;
    report.to_error = true;
    report.status = gfx::kBadSettingStatus;
    report.usage = true;
    return report;
}

// The option that makes a mode print rather than show, or null for the
// animation.
const char* printing_option(const Request& request) {
    switch (request_mode(request)) {
        case Mode::facts: return "--info";
        case Mode::list: return "--list";
        case Mode::place: return request.list.given ? "--list" : "--info";
        case Mode::path: return "--path";
        case Mode::records: return "--records";
        case Mode::lunar: return request.list.given ? "--list" : request.info ? "--info" : nullptr;
        case Mode::animation: break;
    }
    return nullptr;
}

// What is wrong with a name as a file's name: the refusal's message, or null.
const char* name_fault(const char* name) {
    if (name[0] == '\0') return kEmptyName;
    if (std::strlen(name) >= PATH_MAX) return kLongPath;
    for (const char* p = name; *p != '\0';) {
        const char* end = std::strchr(p, '/');
        const size_t length = end != nullptr ? static_cast<size_t>(end - p) : std::strlen(p);
        if (length > NAME_MAX) return kLongComponent;
        p += length;
        if (*p == '/') ++p;
    }
    return nullptr;
}

}  // namespace

Report output_refusal(const Request& request) {
    const Output outputs[] = {
        {"--trace", request.adapter.trace_path, true},
        {"--record", request.adapter.record_path, true},
        {"--path", request.path_file, false},
    };
    const char* printing = printing_option(request);
    // A size for a video that is not made would be passed over.
    const char* record = request.adapter.record_path;
    if (request.video_size_given && (record == nullptr || !gfx::records_video(record))) {
        return refusal(tr(kSizeWithoutVideo));
    }
    for (const Output& output : outputs) {
        if (output.name == nullptr) continue;
        if (output.shown && printing != nullptr) return refusal(tr_format(kShowsNothing, {output.option, printing}));
        if (const char* fault = name_fault(output.name)) {
            std::string shown;
            append_shown_word(&shown, output.name, kShownPathLength);
            return refusal(tr_format(fault, {output.option, shown}));
        }
    }
    for (size_t i = 0; i < std::size(outputs); ++i) {
        for (size_t k = i + 1; k < std::size(outputs); ++k) {
            const Output& a = outputs[i];
            const Output& b = outputs[k];
            if (a.name == nullptr || b.name == nullptr || !gfx::same_output_file(a.name, b.name)) continue;
            std::string shown;
            append_shown_word(&shown, b.name, kShownPathLength);
            return refusal(tr_format(kSameFile, {a.option, b.option, shown}));
        }
    }
    // The records are read before the path is written: never over them.
    if (request.records_file != nullptr && request.path_file != nullptr &&
        gfx::same_output_file(request.records_file, request.path_file)) {
        std::string shown;
        append_shown_word(&shown, request.path_file, kShownPathLength);
        return refusal(tr_format(kOverRecords, {shown}));
    }
    return {};
}
