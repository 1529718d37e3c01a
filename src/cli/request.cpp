#include "cli/request.h"

#include <cstring>

#include "cli/delta_t_option.h"
#include "text/translation.h"

namespace {

constexpr const char* kUnknownOption = N_("unknown option");
constexpr const char* kMissingValue = N_("the option needs a value");
constexpr const char* kMissingYears = N_("the option needs two years (FROM TO)");
constexpr const char* kNoValueTaken = N_("the option takes no value");
constexpr const char* kExtraWord = N_("a word too many");
constexpr const char* kBadFps = N_("the frames per second must be from 0 to 1000");
constexpr const char* kBadVideoSize =
    N_("the size of a video is given as WIDTHxHEIGHT at 4:3, in even numbers from 32x24 to 4096x3072");
constexpr const char* kCsvWithoutList = N_("the option works only with --list or with --info");
constexpr const char* kBadPlace = N_(
    "--at: a place is given as LAT,LON[,HEIGHT_M] (latitude from -90 to 90, longitude from -180 to 180, "
    "height from -500 to 9000 m)");
constexpr const char* kNoPathFile = N_("--path: the name of a .geojson file is needed");
constexpr const char* kPathWithList = N_("--path writes the path of one eclipse, not of a list");
constexpr const char* kNoRecordsFile = N_("--records: the name of a .csv file is needed");
constexpr const char* kRecordsWithList = N_("--records reads the records of one eclipse, not of a list");
constexpr const char* kRecordsOfLunar = N_("--records reads records of an eclipse of the Sun");
constexpr const char* kDateAndLunation = N_("a date and a lunation number are not given together");
constexpr const char* kPathOfLunar = N_("an eclipse of the Moon has no path on the Earth");

// What was wrong with an option's words, and the word it was about; no
// message: nothing.
struct Fault {
    const char* message = nullptr;
    const char* word = nullptr;
};

// An option of the command line: its name, the number of words of value it
// takes (the first may follow an '=' in the option's own word), the message
// when they are missing, and what reads them into the request.
struct Option {
    const char* name;
    int values;
    const char* missing;
    Fault (*read)(Request* request, const char* const* values);
};

bool starts_with_dashes(const char* word) { return word[0] == '-' && word[1] == '-'; }

constexpr Option kOptions[] = {
    {"--adapter", 1, kMissingValue,
     [](Request* r, const char* const* v) { r->adapter.adapter = v[0]; return Fault{}; }},
    {"--trace", 1, kMissingValue,
     [](Request* r, const char* const* v) { r->adapter.trace_path = v[0]; return Fault{}; }},
    {"--record", 1, kMissingValue,
     [](Request* r, const char* const* v) { r->adapter.record_path = v[0]; return Fault{}; }},
    {"--fps", 1, kMissingValue,
     [](Request* r, const char* const* v) { return read_fps(v[0], &r->adapter.fps) ? Fault{} : Fault{kBadFps, v[0]}; }},
    {"--video-size", 1, kMissingValue,
     [](Request* r, const char* const* v) {
         r->video_size_given = true;
         return read_video_size(v[0], &r->adapter.video_size) ? Fault{} : Fault{kBadVideoSize, v[0]};
     }},
    {"--headless", 0, nullptr, [](Request* r, const char* const*) { r->adapter.headless = true; return Fault{}; }},
    {"--date", 1, kMissingValue,
     [](Request* r, const char* const* v) {
         r->date = {true, 0, {}};
         read_date_argument(v[0], false, &r->date.value, &r->date.refusal);
         r->precise_date = {true, 0, {}};
         read_date_argument(v[0], true, &r->precise_date.value, &r->precise_date.refusal);
         return Fault{};
     }},
    {"--list", 2, kMissingYears,
     [](Request* r, const char* const* v) {
         r->list = {true, {}, {}};
         read_list_years(v[0], v[1], false, &r->list.value, &r->list.refusal);
         r->precise_list = {true, {}, {}};
         read_list_years(v[0], v[1], true, &r->precise_list.value, &r->precise_list.refusal);
         return Fault{};
     }},
    {"--info", 0, nullptr, [](Request* r, const char* const*) { r->info = true; return Fault{}; }},
    {"--csv", 0, nullptr, [](Request* r, const char* const*) { r->csv = true; return Fault{}; }},
    {"--at", 1, kBadPlace,
     [](Request* r, const char* const* v) {
         if (!read_place(v[0], &r->place)) return Fault{kBadPlace, v[0]};
         r->has_place = true;
         return Fault{};
     }},
    {"--track", 0, nullptr, [](Request* r, const char* const*) { r->track = true; return Fault{}; }},
    // A name that looks like an option is taken for one forgotten.
    {"--path", 1, kNoPathFile,
     [](Request* r, const char* const* v) {
         if (v[0][0] == '\0' || starts_with_dashes(v[0])) return Fault{kNoPathFile, "--path"};
         r->path_file = v[0];
         return Fault{};
     }},
    {"--delta-t", 1, kMissingValue,
     [](Request* r, const char* const* v) {
         r->delta_t = {true, 0.0, {}};
         read_delta_t_seconds(v[0], &r->delta_t.value, &r->delta_t.refusal);
         return Fault{};
     }},
    {"--delta-t-model", 1, kMissingValue,
     [](Request* r, const char* const* v) {
         r->delta_t_model = {true, nullptr, {}};
         read_delta_t_model(v[0], &r->delta_t_model.value, &r->delta_t_model.refusal);
         return Fault{};
     }},
    {"--records", 1, kNoRecordsFile,
     [](Request* r, const char* const* v) {
         if (v[0][0] == '\0' || starts_with_dashes(v[0])) return Fault{kNoRecordsFile, "--records"};
         r->records_file = v[0];
         return Fault{};
     }},
    {"--precise", 0, nullptr, [](Request* r, const char* const*) { r->precise = true; return Fault{}; }},
    {"--facts", 0, nullptr, [](Request* r, const char* const*) { r->facts = true; return Fault{}; }},
    {"--lunar", 0, nullptr, [](Request* r, const char* const*) { r->lunar = true; return Fault{}; }},
    {"--help", 0, nullptr, [](Request* r, const char* const*) { r->help = true; return Fault{}; }},
    {"--version", 0, nullptr, [](Request* r, const char* const*) { r->version = true; return Fault{}; }},
};

// The option of that name (the first `length` characters of a word).
const Option* find_option(const char* name, size_t length) {
    for (const Option& option : kOptions) {
        if (std::strlen(option.name) == length && std::strncmp(option.name, name, length) == 0) return &option;
    }
    return nullptr;
}

// A word that is an option or a cluster of short options: a dash and more,
// but not a dash before a digit, which is a (negative) number.
bool is_option_word(const char* word) {
    return word[0] == '-' && word[1] != '\0' && !(word[1] >= '0' && word[1] <= '9');
}

}  // namespace

Request parse_request(int argc, char** argv) {
    Request request;
    auto fail = [&request](const char* error, const char* word) {
        request.error = error;
        request.error_word = word;
        return request;
    };
    bool options_given = false;
    bool options_ended = false;     // after "--" every word is a plain one
    const char* extra = nullptr;    // the first plain word after the lunation argument
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        if (options_ended || !is_option_word(word)) {
            if (request.lunation_text == nullptr) {
                request.lunation_text = word;
            } else if (extra == nullptr) {
                extra = word;
            }
            continue;
        }
        if (std::strcmp(word, "--") == 0) {
            options_ended = true;
            continue;
        }
        options_given = true;
        // -h and -V, alone or together as in -hV: the first one counts.
        if (word[1] != '-') {
            if (word[1] == 'h') request.help = true;
            if (word[1] == 'V') request.version = true;
            return request.help || request.version ? request : fail(kUnknownOption, word);
        }
        const char* equals = std::strchr(word, '=');
        const size_t name_length = equals != nullptr ? static_cast<size_t>(equals - word) : std::strlen(word);
        const Option* option = find_option(word, name_length);
        if (option == nullptr) return fail(kUnknownOption, word);
        const char* values[2] = {};
        int given = 0;
        if (equals != nullptr) {
            if (option->values == 0) return fail(kNoValueTaken, word);
            values[given++] = equals + 1;
        }
        for (; given < option->values; ++given) {
            if (i + 1 >= argc) return fail(option->missing, word);
            values[given] = argv[++i];
        }
        const Fault fault = option->read(&request, values);
        if (fault.message != nullptr) return fail(fault.message, fault.word);
        // As in every GNU program, the help and the version end the reading.
        if (request.help || request.version) return request;
    }
    // Without options the words after the lunation are passed over, as the
    // demonstration passes them over.
    if (extra != nullptr && options_given) return fail(kExtraWord, extra);
    if (request.csv && !request.list.given && !request.info && request.records_file == nullptr) {
        return fail(kCsvWithoutList, "--csv");
    }
    if (request.records_file != nullptr && request.list.given) return fail(kRecordsWithList, "--records");
    if (request.path_file != nullptr && request.list.given) return fail(kPathWithList, "--path");
    if (request.lunar && (request.track || request.path_file != nullptr)) {
        return fail(kPathOfLunar, request.track ? "--track" : "--path");
    }
    if (request.lunar && request.records_file != nullptr) return fail(kRecordsOfLunar, "--records");
    if (request.date.given && request.lunation_text != nullptr) return fail(kDateAndLunation, request.lunation_text);
    return request;
}
