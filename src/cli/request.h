// The command line read into one plain record, the request: every option's
// value, read where the option stands, with what is wrong with it. The
// command line is a GNU one: long options with their value in the next word
// or after an '=' (--date 2024-04-08, --date=2024-04-08), -h and -V for
// --help and --version (together as -hV), "--" ending the options; a dash
// before a digit is a number (-8839), not an option. The first plain word is
// the lunation argument.
#pragma once

#include <cstdint>

#include "cli/option_values.h"
#include "eclipse/local_circumstances.h"
#include "finder/report.h"
#include "gfx/gfx.h"
#include "timecal/delta_t_models.h"

// An option's value read where the option is given. A wrong value leaves
// its refusal in place of the value, to be printed when the run would use
// it; the option given again replaces both.
template <class Value>
struct OptionValue {
    bool given = false;
    Value value{};
    Report refusal;  // empty text: the value is right

    bool right() const { return given && refusal.text.empty(); }
};

struct Request {
    gfx::AdapterSettings adapter;          // --adapter, --trace, --record, --fps, --video-size, --headless
    bool video_size_given = false;         // --video-size was given (its size is in adapter)
    const char* lunation_text = nullptr;   // the first word that is not an option; null: none
    OptionValue<int32_t> date;             // --date YYYY-MM-DD: its day number, of the finder's years
    OptionValue<ListYears> list;           // --list FROM TO, of the finder's years
    // The same words read for the precise mode, of any year: the years its
    // ephemeris covers are checked where they are used.
    OptionValue<int32_t> precise_date;
    OptionValue<ListYears> precise_list;
    bool info = false;                     // --info
    bool csv = false;                      // --csv
    bool precise = false;                  // --precise: the modern ephemeris and the tables' facts
    bool facts = false;                    // --facts: the tables' facts from the demonstration's own theory
    bool lunar = false;                    // --lunar: the eclipse of the Moon at the full moon after the lunation
    bool has_place = false;                // --at LAT,LON[,HEIGHT_M]
    LocalPlace place{0.0, 0.0, 0.0};       //   degrees north and east, metres above the ellipsoid
    bool track = false;                    // --track: the path drawn on the globe
    const char* path_file = nullptr;       // --path FILE.geojson
    OptionValue<double> delta_t;           // --delta-t SECONDS
    OptionValue<const DeltaTModel*> delta_t_model;  // --delta-t-model NAME
    const char* records_file = nullptr;    // --records FILE.csv: what places saw of the eclipse
    bool help = false;                     // --help
    bool version = false;                  // --version
    // A usage error stops the reading: what was wrong (an English source
    // text, shown through tr()) and the word it was about.
    const char* error = nullptr;
    const char* error_word = nullptr;
};

// The request of a command line (argv[0] is the program's name). An unknown
// option, a value missing or given to an option without one, and with any
// option a second plain word, are usage errors; without options the words
// after the lunation argument are passed over, as the demonstration passes
// them over. --help and --version end the reading where they stand.
Request parse_request(int argc, char** argv);
