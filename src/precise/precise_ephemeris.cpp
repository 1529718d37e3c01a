#include "precise/precise_ephemeris.h"

#include <dirent.h>
#include <fcntl.h>
#include <swephexp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>

#include "timecal/calendar.h"
#include "timecal/numeric.h"

namespace {

// Apparent places (light time, aberration, light deflection, nutation) on
// the equator of date, from the data files when they are found; without
// them from the analytical ephemeris alone, so that the library does not
// look for files at all.
constexpr int32 kFlags = SEFLG_SWIEPH | SEFLG_EQUATORIAL;
constexpr int32 kAnalyticalFlags = SEFLG_MOSEPH | SEFLG_EQUATORIAL;
constexpr double kEarthRadiiPerAu = kAstronomicalUnitKm / kEarthEquatorialKm;

// The span of the library's analytical Moon when the files are missing,
// Julian Days, as the library reports it when asked beyond.
constexpr double kAnalyticalFirstJd = 625000.5;
constexpr double kAnalyticalLastJd = 2818000.5;

// The data files hold 600 years each, from 1800 + 600 n to 2400 + 600 n;
// the middle of each is probed, outwards from the one for 1800–2400, up to
// the extent of the largest set the library knows (13200 BC to 17200).
constexpr double kFileYears = 600.0;
constexpr double kMiddleOfPresentFile = 2100.0;
constexpr int kMostFilesEachWay = 26;

#ifdef KORVENTA_EPHE_DIR
const char* const kInstalledDirectory = KORVENTA_EPHE_DIR;
#else
const char* const kInstalledDirectory = nullptr;  // the library's own default path
#endif

struct State {
    bool configured;
    const char* directory;
    bool files_known, files;
    bool span_known;
    PreciseSpan span;
    bool fault;                   // a data file could not be read
    char faulty_file[AS_MAXCH];   // its path; empty when unknown
};

const State kFreshState = {false, kInstalledDirectory, false, false, false, {0.0, 0.0, 0, 0}, false, {}};
State state = kFreshState;

void configure() {
    if (state.configured) return;
    swe_set_ephe_path(state.directory);
    state.configured = true;
}

// The library with no file open and nothing remembered, as after start: a
// file that failed leaves its state unreliable for later calls.
void start_library_afresh() {
    swe_close();
    state.configured = false;
    configure();
}

bool file_is_there(const char* path) {
    struct stat status;
    return path != nullptr && stat(path, &status) == 0;
}

// Whether the Moon's file is the one of the planets' file's years: the
// files of one span differ only in their first four letters ("sepl_18.se1",
// "semo_18.se1"; "seplm54.se1", "semom54.se1").
bool files_of_one_span(const char* planets_file, const char* moon_file) {
    const char* planets_name = std::strrchr(planets_file, '/');
    const char* moon_name = std::strrchr(moon_file, '/');
    planets_name = planets_name != nullptr ? planets_name + 1 : planets_file;
    moon_name = moon_name != nullptr ? moon_name + 1 : moon_file;
    return std::strlen(planets_name) > 4 && std::strlen(moon_name) > 4 &&
           std::strcmp(planets_name + 4, moon_name + 4) == 0;
}

// A failure of the library at jd (TT): the data file to blame, learnt from
// the library afresh. For the Moon it opens the planets' file first and the
// Moon's file of those years second, so with the planets' file there the
// Moon's is to blame when the library got as far as naming it, the planets'
// file otherwise (its own message names the planets' file either way, and
// after a failed planets' file it may name the Moon's file of other years).
// Past the files found the library names files that are not there: no
// fault of a file.
void note_failure(double jd) {
    start_library_afresh();
    char error[AS_MAXCH];
    double xx[6], start = 0.0, end = 0.0;
    int denum = 0;
    const bool failed = swe_calc(jd, SE_MOON, kFlags, xx, error) < 0;
    const char* planets_file = swe_get_current_file_data(0, &start, &end, &denum);
    const char* moon_file = swe_get_current_file_data(1, &start, &end, &denum);
    const bool moon_to_blame =
        planets_file != nullptr && moon_file != nullptr && files_of_one_span(planets_file, moon_file);
    const char* blamed = moon_to_blame ? moon_file : planets_file;
    if (failed && !state.fault && file_is_there(planets_file) && file_is_there(blamed)) {
        state.fault = true;
        std::strncpy(state.faulty_file, blamed, sizeof state.faulty_file - 1);
    }
    start_library_afresh();
}

double jd_of_year(double year) { return 2451545.0 + (year - 2000.0) * 365.25; }

// True when both bodies come from the data files at jd; *first and *last
// narrowed to the files that served them.
bool served_by_files(double jd, double* first, double* last) {
    char error[AS_MAXCH];
    double xx[6];
    for (int32 body : {SE_SUN, SE_MOON}) {
        const int32 flags = swe_calc(jd, body, kFlags, xx, error);
        if (flags < 0) note_failure(jd);
        if (flags < 0 || (flags & SEFLG_SWIEPH) == 0) return false;
    }
    for (int file : {0, 1}) {  // planets (the Earth, for the Sun), Moon
        double start = 0.0, end = 0.0;
        int denum = 0;
        if (swe_get_current_file_data(file, &start, &end, &denum) == nullptr) return false;
        *first = std::fmax(*first, start);
        *last = std::fmin(*last, end);
    }
    return true;
}

// The files found, contiguous around the present: the first and last
// instants, from the library's own account of each file it opened.
bool file_span(double* first_jd, double* last_jd) {
    double first = -std::numeric_limits<double>::infinity(), last = std::numeric_limits<double>::infinity();
    if (!served_by_files(jd_of_year(kMiddleOfPresentFile), &first, &last)) return false;
    double low = first, high = last;
    for (int n = 1; n <= kMostFilesEachWay; ++n) {
        double f = -std::numeric_limits<double>::infinity(), l = std::numeric_limits<double>::infinity();
        if (!served_by_files(jd_of_year(kMiddleOfPresentFile - n * kFileYears), &f, &l) || l < low) break;
        low = f;
    }
    for (int n = 1; n <= kMostFilesEachWay; ++n) {
        double f = -std::numeric_limits<double>::infinity(), l = std::numeric_limits<double>::infinity();
        if (!served_by_files(jd_of_year(kMiddleOfPresentFile + n * kFileYears), &f, &l) || f > high) break;
        high = l;
    }
    *first_jd = low;
    *last_jd = high;
    return true;
}

// The whole calendar years within [first_jd, last_jd].
void whole_years(PreciseSpan* span) {
    WideCalendarDate first, last;
    jd_to_wide_calendar(span->first_jd, &first);
    jd_to_wide_calendar(span->last_jd, &last);
    const bool starts_at_new_year = first.month == 1 && first.day == 1 && first.day_fraction == 0.0;
    span->first_year = static_cast<int32_t>(starts_at_new_year ? first.year : first.year + 1);
    span->last_year = static_cast<int32_t>(last.year - 1);
}

// The first data file (*.se1) of the search path that is there but may not
// be opened for reading: the library passes over such a file as if it were
// missing and takes another one or none, so it is a fault of the files,
// named as a damaged one is. The search path is the library's: SE_EPHE_PATH
// where it is set, else the directory given.
void note_unreadable_file() {
    const char* from_environment = std::getenv("SE_EPHE_PATH");
    const char* path = from_environment != nullptr && *from_environment != '\0' ? from_environment : state.directory;
    if (path == nullptr) return;
    char directory[AS_MAXCH];
    for (const char* start = path; *start != '\0' && !state.fault;) {
        const size_t length = std::strcspn(start, ":;");
        if (length > 0 && length < sizeof directory) {
            std::memcpy(directory, start, length);
            directory[length] = '\0';
            if (DIR* folder = opendir(directory)) {
                while (const dirent* entry = readdir(folder)) {
                    const size_t name_length = std::strlen(entry->d_name);
                    if (name_length < 4 || std::strcmp(entry->d_name + name_length - 4, ".se1") != 0) continue;
                    char file[AS_MAXCH];
                    if (std::snprintf(file, sizeof file, "%s/%s", directory, entry->d_name) >= static_cast<int>(sizeof file)) {
                        continue;
                    }
                    const int fd = open(file, O_RDONLY);
                    if (fd >= 0) {
                        close(fd);
                    } else if (errno == EACCES) {
                        state.fault = true;
                        std::strncpy(state.faulty_file, file, sizeof state.faulty_file - 1);
                        break;
                    }
                }
                closedir(folder);
            }
        }
        start += length;
        if (*start != '\0') ++start;
    }
}

void learn_span() {
    configure();
    if (state.span_known) return;
    note_unreadable_file();
    PreciseSpan span = {kAnalyticalFirstJd, kAnalyticalLastJd, 0, 0};
    if (precise_uses_files()) file_span(&span.first_jd, &span.last_jd);
    whole_years(&span);
    state.span = span;
    state.span_known = true;
}

// Apparent geocentric places of the Sun and the Moon.
//   jd_tt  Julian Day, TT
// Fills *out with right ascension and declination of the true equator and
// equinox of date (degrees; light time, aberration, light deflection and
// nutation applied, as the library computes them) and the distances, the
// Sun's in astronomical units and the Moon's in Earth equatorial radii
// (WGS 84); all NaN where the library has no ephemeris for jd_tt.
// Accuracy: that of the library's files (from JPL DE431); measured within
// 0.04 s of time and 0.06" of NASA's places at the eclipse of 2017 (given to
// 0.1 s and 0.1").
void precise_positions(double jd_tt, SkyPositions* out) {
    configure();
    const int32 flags = precise_uses_files() ? kFlags : kAnalyticalFlags;
    char error[AS_MAXCH];
    double sun[6], moon[6];
    if (swe_calc(jd_tt, SE_SUN, flags, sun, error) < 0 || swe_calc(jd_tt, SE_MOON, flags, moon, error) < 0) {
        // Within the span every instant is served: a failure there is a fault.
        if (flags == kFlags && precise_covers(jd_tt)) {
            note_failure(jd_tt);
            state.fault = true;
        }
        const double nan = std::numeric_limits<double>::quiet_NaN();
        *out = {nan, nan, nan, nan, nan, nan};
        return;
    }
    out->sun_ra = sun[0];
    out->sun_dec = sun[1];
    out->sun_distance = sun[2];
    out->moon_ra = moon[0];
    out->moon_dec = moon[1];
    out->moon_distance = moon[2] * kEarthRadiiPerAu;
}

// Delta T, the library's model (observed values where there are any, its
// extrapolation elsewhere, with the tidal acceleration of the ephemeris in
// use).
//   jd_tt  Julian Day, TT
// Returns TT − UT in seconds. The library's routine takes UT; one step back
// from TT by its own value settles the argument (Delta T changes by well
// under a second in a day).
double precise_delta_t(double jd_tt) {
    configure();
    char error[AS_MAXCH];
    const double first = swe_deltat_ex(jd_tt, SEFLG_SWIEPH, error);
    return swe_deltat_ex(jd_tt - first, SEFLG_SWIEPH, error) * kSecondsPerDay;
}

// Greenwich apparent sidereal time.
//   jd_ut  Julian Day, UT
// Returns degrees in [0, 360), the library's value in hours times 15.
double precise_sidereal(double jd_ut) {
    configure();
    const double degrees = swe_sidtime(jd_ut) * 15.0;
    return degrees >= 360.0 ? degrees - 360.0 : degrees;
}

const EphemerisSource kPrecise = {"precise", precise_positions, precise_delta_t, precise_sidereal};

}  // namespace

const EphemerisSource& precise_ephemeris() { return kPrecise; }

// Whether the data files answer: one place of the Moon at 2000 asked for,
// and the flag the library returns for the ephemeris it used. Remembered
// until the directory changes.
bool precise_uses_files() {
    configure();
    if (!state.files_known) {
        char error[AS_MAXCH];
        double xx[6];
        const int32 flags = swe_calc(jd_of_year(2000.0), SE_MOON, kFlags, xx, error);
        state.files = flags >= 0 && (flags & SEFLG_SWIEPH) != 0;
        state.files_known = true;
        if (flags < 0) note_failure(jd_of_year(2000.0));
    }
    return state.files;
}

// The span: with the files, the instants from the first to the last file
// found contiguously around the present (the library's own account of each
// file's start and end, probed one 600-year file at a time); without them
// the analytical Moon's. Learnt once per directory.
PreciseSpan precise_span() {
    learn_span();
    return state.span;
}

bool precise_covers(double jd_tt) {
    learn_span();
    return jd_tt >= state.span.first_jd && jd_tt <= state.span.last_jd;
}

// A new directory for the data files (copied by the library at once); null
// for the installed data package's. What was learnt about the files, a
// fault of one included, is forgotten, and the library starts afresh.
void precise_use_directory(const char* directory) {
    state = kFreshState;
    if (directory != nullptr) state.directory = directory;
    start_library_afresh();
}

// The files are tried all at once, through the span's probes; a position
// that failed since adds its own account.
PreciseFault precise_fault() {
    learn_span();
    return {state.fault, state.faulty_file};
}
