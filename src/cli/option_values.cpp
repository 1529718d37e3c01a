#include "cli/option_values.h"

#include <cmath>
#include <cstdlib>

#include "finder/date_search.h"
#include "text/translation.h"
#include "text/user_word.h"
#include "timecal/calendar.h"

namespace {

constexpr const char* kBadDateForm = N_("korventa: a date has the form YYYY-MM-DD: ");
constexpr const char* kBadDateYear = N_("korventa: the year of a date must be from -4700 to 22700: ");
constexpr const char* kBadDateDay = N_(
    "korventa: the calendar has no such date (1582 October 4 is followed by October 15): ");
constexpr const char* kBadYear = N_("korventa: a year must be a whole number from -4700 to 22700: ");
constexpr const char* kYearsReversed = N_("korventa: the first year is after the last: ");

// "[-]Y-M-D": a year of one to five digits, month and day of one or two.
bool read_date(const char* text, int32_t* year, int32_t* month, int32_t* day) {
    const char* p = text;
    const bool negative = *p == '-';
    if (negative) ++p;
    int32_t* fields[] = {year, month, day};
    const int max_digits[] = {5, 2, 2};
    for (int f = 0; f < 3; ++f) {
        if (f > 0 && *p++ != '-') return false;
        int32_t value = 0;
        int digits = 0;
        for (; *p >= '0' && *p <= '9'; ++p, ++digits) {
            if (digits == max_digits[f]) return false;
            value = value * 10 + (*p - '0');
        }
        if (digits == 0) return false;
        *fields[f] = value;
    }
    if (negative) *year = -*year;
    return *p == '\0';
}

// A year: an optional sign and digits, nothing else, of the finder's years
// (or with `any_year` of up to 100000 either side, for a span the caller
// checks).
bool read_year(const char* text, bool any_year, int32_t* year) {
    const char* p = text;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    if (*p == '\0') return false;
    int32_t value = 0;
    for (; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return false;
        value = value * 10 + (*p - '0');
        if (value > 100000) return false;
    }
    *year = negative ? -value : value;
    return any_year || (*year >= kFirstFinderYear && *year <= kLastFinderYear);
}

// One decimal number of --at, up to the comma or the end; false when the
// text there is not one, or not finite.
bool read_number(const char** text, double* value) {
    char* end = nullptr;
    const char* p = *text;
    if (*p == '\0' || *p == ',' || *p == ' ') return false;
    *value = std::strtod(p, &end);
    if (end == p || !std::isfinite(*value)) return false;
    *text = end;
    return true;
}

}  // namespace

Report word_refusal(const char* message, const char* word) {
    Report report;
    report.to_error = true;
    report.status = gfx::kBadSettingStatus;
    report.usage = true;
    report.text = tr(message);
    append_shown_word(&report.text, word);
    report.text += "\n";
    return report;
}

bool read_date_argument(const char* text, bool any_year, int32_t* day_number, Report* refusal) {
    int32_t year = 0, month = 0, day = 0;
    if (!read_date(text, &year, &month, &day)) {
        *refusal = word_refusal(kBadDateForm, text);
        return false;
    }
    if (!any_year && (year < kFirstFinderYear || year > kLastFinderYear)) {
        *refusal = word_refusal(kBadDateYear, text);
        return false;
    }
    if (!date_to_day_number(year, month, day, day_number)) {
        *refusal = word_refusal(kBadDateDay, text);
        return false;
    }
    return true;
}

bool read_list_years(const char* from_text, const char* to_text, bool any_year, ListYears* years, Report* refusal) {
    if (!read_year(from_text, any_year, &years->from)) {
        *refusal = word_refusal(kBadYear, from_text);
        return false;
    }
    if (!read_year(to_text, any_year, &years->to)) {
        *refusal = word_refusal(kBadYear, to_text);
        return false;
    }
    if (years->from > years->to) {
        refusal->to_error = true;
        refusal->status = gfx::kBadSettingStatus;
        refusal->usage = true;
        refusal->text = tr(kYearsReversed);
        append_int(&refusal->text, years->from);
        refusal->text += " ";
        append_int(&refusal->text, years->to);
        refusal->text += "\n";
        return false;
    }
    return true;
}

bool read_place(const char* text, LocalPlace* place) {
    const char* p = text;
    LocalPlace read{0.0, 0.0, 0.0};
    if (!read_number(&p, &read.latitude) || *p++ != ',' || !read_number(&p, &read.longitude)) return false;
    if (*p == ',') {
        ++p;
        if (!read_number(&p, &read.height_m)) return false;
    }
    if (*p != '\0' || std::fabs(read.latitude) > 90.0 || std::fabs(read.longitude) > 180.0 || read.height_m < -500.0 ||
        read.height_m > 9000.0) {
        return false;
    }
    *place = read;
    return true;
}

bool read_fps(const char* text, int* fps) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 1000) return false;
    *fps = static_cast<int>(value);
    return true;
}

namespace {

// Digits only, no sign or blank, at most five of them.
bool read_dimension(const char** p, int* value) {
    int digits = 0;
    *value = 0;
    while (**p >= '0' && **p <= '9' && digits < 5) {
        *value = *value * 10 + (**p - '0');
        ++*p;
        ++digits;
    }
    return digits > 0 && !(**p >= '0' && **p <= '9');
}

}  // namespace

bool read_video_size(const char* text, gfx::VideoSize* size) {
    const char* p = text;
    gfx::VideoSize read;
    if (!read_dimension(&p, &read.width) || (*p != 'x' && *p != 'X')) return false;
    ++p;
    if (!read_dimension(&p, &read.height) || *p != '\0') return false;
    if (read.width * 3 != read.height * 4 || read.height % 2 != 0 || read.width < 32 || read.width > 4096) {
        return false;
    }
    *size = read;
    return true;
}
