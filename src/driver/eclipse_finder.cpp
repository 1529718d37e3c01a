#include "driver/eclipse_finder.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "driver/cp866_text.h"
#include "ephemeris/eclipse_prediction.h"
#include "gfx/gfx.h"
#include "timecal/calendar.h"
#include "timecal/delta_t.h"
#include "timecal/numeric.h"

namespace {

// Limits of the kinds for a new moon, in Earth radii: the shadow axis meets
// the Earth below kCentralLimit; some shadow touches it below
// kPartialLimit + u; a central eclipse with u above kAnnularLimit is
// annular wherever it is seen.
constexpr double kCentralLimit = 0.9972;
constexpr double kPartialLimit = 1.5433;
constexpr double kAnnularLimit = 0.0047;
// Umbral radius at which the axis, at its closest to the Earth's centre,
// just reaches the vertex of the umbra; times √(1 − gamma²).
constexpr double kHybridScale = 0.00464;

constexpr double kMeanLunationEpoch = 2415020.75933;
constexpr double kSynodicMonth = 29.53058868;
constexpr double kSecondsPerDay = 86400.0;
// A date accepts the eclipse of its new moon when greatest eclipse falls
// on that day or at most this many days before or after it.
constexpr int32_t kNearDays = 3;
// Farthest that the neighbours of a date are looked for; eclipse seasons
// come every five or six lunations.
constexpr int32_t kNeighbourSearch = 40;
constexpr int kUsageStatus = 2;
constexpr int kRefusalStatus = -1;  // as the run's refusal

constexpr auto kNoEclipse = CP866("Затмение невозможно!\n");
constexpr auto kBadDateForm = CP866("korventa: дата должна иметь вид ГГГГ-ММ-ДД: ");
constexpr auto kBadDateYear = CP866("korventa: год даты должен быть от -4700 до 22700: ");
constexpr auto kBadDateDay = CP866(
    "korventa: такой даты нет в календаре (после 4 октября 1582 г. идёт 15 октября): ");
constexpr auto kBadYear = CP866("korventa: год должен быть целым числом от -4700 до 22700: ");
constexpr auto kYearsReversed = CP866("korventa: начальный год больше конечного: ");
constexpr auto kNoEclipseNear = CP866("korventa: вблизи даты ");
constexpr auto kNoEclipseNearTail = CP866(" солнечного затмения быть не может.\n");
constexpr auto kNearestBefore = CP866("Ближайшее до неё:    лунация ");
constexpr auto kNearestAfter = CP866("Ближайшее после неё: лунация ");

constexpr auto kInfoLunation = CP866("Лунация:                               ");
constexpr auto kInfoDynamical = CP866("Наибольшая фаза (динамическое время):  ");
constexpr auto kInfoUniversal = CP866("Наибольшая фаза (всемирное время, UT): ");
constexpr auto kInfoDeltaT = CP866("Дельта T:                              ");
constexpr auto kInfoSeconds = CP866(" с\n");
constexpr auto kInfoGamma = CP866("Гамма:                                 ");
constexpr auto kInfoUmbra = CP866("Радиус тени u:                         ");
constexpr auto kInfoKind = CP866("Вид затмения:                          ");
constexpr auto kInfoMisses = CP866(
    "Луна близ узла, но её тень проходит мимо Земли: показ возможен,\n"
    "на нём тень не коснётся земного шара.\n");

constexpr auto kListHeader = CP866("Лунация  Дата и время (UT)      Вид затмения                  Гамма\n");
// The table for spreadsheets is UTF-8 whatever the console's character set.
constexpr char kCsvHeader[] = "лунация,дата,время_UT,вид,гамма\n";

// The words for each kind; a non-central eclipse is total or annular by the
// sign of u.
enum class KindLabel { none, partial, non_central_total, non_central_annular, total, annular, annular_total };

constexpr auto kKindNone = CP866("нет (тень мимо Земли)");
constexpr auto kKindPartial = CP866("частное");
constexpr auto kKindNonCentralTotal = CP866("полное нецентральное");
constexpr auto kKindNonCentralAnnular = CP866("кольцеобразное нецентральное");
constexpr auto kKindTotal = CP866("полное");
constexpr auto kKindAnnular = CP866("кольцеобразное");
constexpr auto kKindAnnularTotal = CP866("кольцеобразно-полное");

struct KindWords {
    const char* console;  // code page 866
    const char* csv;      // UTF-8
};

const KindWords kKindWords[] = {
    {kKindNone, "нет"},
    {kKindPartial, "частное"},
    {kKindNonCentralTotal, "полное нецентральное"},
    {kKindNonCentralAnnular, "кольцеобразное нецентральное"},
    {kKindTotal, "полное"},
    {kKindAnnular, "кольцеобразное"},
    {kKindAnnularTotal, "кольцеобразно-полное"},
};

KindLabel kind_label(double gamma, double umbral_radius) {
    switch (classify_eclipse(gamma, umbral_radius)) {
        case EclipseKind::none: return KindLabel::none;
        case EclipseKind::partial: return KindLabel::partial;
        case EclipseKind::non_central:
            return umbral_radius < 0.0 ? KindLabel::non_central_total : KindLabel::non_central_annular;
        case EclipseKind::total: return KindLabel::total;
        case EclipseKind::annular: return KindLabel::annular;
        case EclipseKind::annular_total: return KindLabel::annular_total;
    }
    return KindLabel::none;
}

const KindWords& kind_words(const EclipseInfo& info) {
    return kKindWords[static_cast<int>(kind_label(info.gamma, info.umbral_radius))];
}

// Output gathered in one buffer and handed on in large pieces, so that a
// long list costs a few writes rather than one per line.
struct Output {
    char text[1 << 16];
    size_t used;
    bool utf8;  // straight to standard output, not through the console
    bool to_error;
};

Output output;

void flush_output() {
    if (output.used == 0) return;
    output.text[output.used] = '\0';
    if (output.utf8) {
        std::fwrite(output.text, 1, output.used, stdout);
    } else if (output.to_error) {
        gfx::console_print_error(output.text);
    } else {
        gfx::console_print(output.text);
    }
    output.used = 0;
}

void begin_output(bool utf8, bool to_error) {
    output.used = 0;
    output.utf8 = utf8;
    output.to_error = to_error;
}

void end_output() {
    flush_output();
    std::fflush(output.utf8 || !output.to_error ? stdout : stderr);
}

void put(const char* text, size_t length) {
    while (length > 0) {
        if (output.used + 1 >= sizeof output.text) flush_output();
        size_t room = sizeof output.text - 1 - output.used;
        size_t piece = length < room ? length : room;
        std::memcpy(output.text + output.used, text, piece);
        output.used += piece;
        text += piece;
        length -= piece;
    }
}

void put(const char* text) { put(text, std::strlen(text)); }

void put_int(int32_t value) {
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
    put(digits, static_cast<size_t>(length));
}

// A decimal with a dot and `places` digits after it, whatever the locale.
void put_fixed(double value, int places) {
    char digits[400];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, places);
    put(digits, static_cast<size_t>(result.ptr - digits));
}

// The text padded with blanks to `width` characters (code page 866 has one
// byte per character).
void put_padded(const char* text, size_t width) {
    const size_t length = std::strlen(text);
    put(text, length);
    for (size_t i = length; i < width; ++i) put(" ", 1);
}

// What the user typed, for a message: printable ASCII only, at most 40
// characters, anything else as '?'.
void put_user_word(const char* word) {
    size_t i = 0;
    for (; word[i] != '\0' && i < 40; ++i) {
        const char c = word[i];
        put(c >= ' ' && c <= '~' ? &c : "?", 1);
    }
    if (word[i] != '\0') put("...");
}

// Date and clock of an instant as the date line shows them,
// "YYYY/MM/DD  hh:mm:ss" ("YYYY/MM/DD" alone without the clock), or
// "YYYY-MM-DD,hh:mm:ss" for the spreadsheet table.
// Instants beyond the date line's calendar, which only --info of a far
// lunation reaches, are dated by the wide calendar instead of being shown
// with a wrapped year and a negative clock.
void put_date_time(double jd, bool csv, bool with_clock = true) {
    WideCalendarDate date;
    const double fraction = jd_to_shown_date(jd, &date);
    ClockTime clock;
    hours_to_clock(fraction * 24.0, &clock);
    char text[80];
    int length = std::snprintf(text, sizeof text, csv ? "%04lld-%02d-%02d" : "%04lld/%02d/%02d",
                               static_cast<long long>(date.year), date.month, date.day);
    if (with_clock) {
        length += std::snprintf(text + length, sizeof text - static_cast<size_t>(length),
                                csv ? ",%02d:%02d:%02d" : "  %02d:%02d:%02d", clock.hour, clock.minute,
                                clock.second);
    }
    put(text, static_cast<size_t>(length));
}

// Universal time of greatest eclipse, as the frame loop forms it.
double universal_greatest_jd(const EclipseInfo& info) {
    return info.greatest_jd - delta_t(info.greatest_jd) / kSecondsPerDay;
}

// Day number of the civil day that holds an instant.
int32_t day_number_of(double jd) { return truncate_to_int32(std::floor(jd + 0.5)); }

// The lunation whose mean new moon is nearest an instant.
int32_t lunation_near(double jd) {
    return truncate_to_int32(std::floor((jd - kMeanLunationEpoch) / kSynodicMonth + 0.5));
}

bool is_leap_year(int32_t year, bool gregorian) {
    const int32_t r4 = ((year % 4) + 4) % 4;
    if (!gregorian) return r4 == 0;
    const int32_t r100 = ((year % 100) + 100) % 100;
    const int32_t r400 = ((year % 400) + 400) % 400;
    return r4 == 0 && (r100 != 0 || r400 == 0);
}

// Day number of a date in either calendar, counting from March so that the
// leap day ends the year; the shift by 4800 years keeps every quotient
// positive for all years the finder accepts.
int32_t civil_day_number(int32_t year, int32_t month, int32_t day, bool gregorian) {
    const int32_t a = (14 - month) / 12;  // 1 for January and February
    const int32_t y = year + 4800 - a;
    const int32_t m = month + 12 * a - 3;
    const int32_t days = day + (153 * m + 2) / 5 + 365 * y + y / 4;
    return gregorian ? days - y / 100 + y / 400 - 32045 : days - 32083;
}

// The calendar a date belongs to: after 1582 October 14 the Gregorian.
bool is_gregorian_date(int32_t year, int32_t month, int32_t day) {
    if (year != 1582) return year > 1582;
    if (month != 10) return month > 10;
    return day >= 15;
}

// Reads "[-]Y-M-D": a year of one to five digits, month and day of one or
// two. False when the text has another form.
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

bool has_eclipse(const EclipseInfo& info) {
    return info.possible != 0 && classify_eclipse(info.gamma, info.umbral_radius) != EclipseKind::none;
}

void put_neighbour(const char* label, int32_t k, const EclipseInfo& info) {
    put(label);
    put_int(k);
    put(", ");
    put_date_time(universal_greatest_jd(info), false);
    put(" (");
    put(kind_words(info).console);
    put(")\n");
}

// The message for a date without an eclipse: the nearest eclipses before and
// after it, passing over the lunations where the shadow misses the Earth.
void report_no_eclipse_near(int32_t day_number, int32_t k_near) {
    begin_output(false, true);
    put(kNoEclipseNear);
    put_date_time(day_number, false, false);
    put(kNoEclipseNearTail);
    EclipseInfo info;
    for (int32_t k = k_near + 2; k > k_near - kNeighbourSearch; --k) {
        predict_eclipse(k, 0, &info);
        if (has_eclipse(info) && universal_greatest_jd(info) < day_number) {
            put_neighbour(kNearestBefore, k, info);
            break;
        }
    }
    for (int32_t k = k_near - 2; k < k_near + kNeighbourSearch; ++k) {
        predict_eclipse(k, 0, &info);
        if (has_eclipse(info) && universal_greatest_jd(info) >= day_number) {
            put_neighbour(kNearestAfter, k, info);
            break;
        }
    }
    end_output();
}

void print_error(const char* message, const char* word) {
    begin_output(false, true);
    put(message);
    put_user_word(word);
    put("\n");
    end_output();
}

// A year argument of --list: an optional sign and digits, nothing else,
// within the finder's years.
bool read_year(const char* text, int32_t* year) {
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
    return *year >= kFirstFinderYear && *year <= kLastFinderYear;
}

}  // namespace

// Kind of eclipse from gamma and u: the shadow axis meets the Earth when
// |gamma| < 0.9972, and the eclipse is then total for u < 0 and annular for
// u > 0.0047; in between it is annular-total while u stays below
// 0.00464·√(1 − gamma²), the umbral radius at which the umbra's vertex just
// reaches the surface under the axis, and annular above it. With the axis
// off the Earth the umbra still touches it while |gamma| < 0.9972 + |u|
// (non-central total or annular), the penumbra while |gamma| < 1.5433 + u.
EclipseKind classify_eclipse(double gamma, double umbral_radius) {
    const double g = std::fabs(gamma);
    const double u = umbral_radius;
    if (g < kCentralLimit) {
        if (u < 0.0) return EclipseKind::total;
        if (u > kAnnularLimit) return EclipseKind::annular;
        const double hybrid_limit = kHybridScale * std::sqrt(1.0 - g * g);
        return u < hybrid_limit ? EclipseKind::annular_total : EclipseKind::annular;
    }
    if (g < kPartialLimit + u) {
        return g < kCentralLimit + std::fabs(u) ? EclipseKind::non_central : EclipseKind::partial;
    }
    return EclipseKind::none;
}

bool date_to_day_number(int32_t year, int32_t month, int32_t day, int32_t* n) {
    if (year < kFirstFinderYear || year > kLastFinderYear || month < 1 || month > 12 || day < 1) return false;
    const bool gregorian = is_gregorian_date(year, month, day);
    static const int32_t kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int32_t length = kMonthDays[month - 1] + (month == 2 && is_leap_year(year, gregorian) ? 1 : 0);
    if (day > length) return false;
    if (year == 1582 && month == 10 && day > 4 && day < 15) return false;  // dropped by the reform
    *n = civil_day_number(year, month, day, gregorian);
    return true;
}

// The new moon of a lunation is taken at its greatest eclipse in universal
// time, the instant the date line shows, rather than at the mean phase,
// which lies up to about 14 hours away from it; the lunation nearest the
// date's noon wins.
bool lunation_for_date(const char* text, int32_t* lunation, int* status) {
    *status = kUsageStatus;
    int32_t year = 0, month = 0, day = 0;
    if (!read_date(text, &year, &month, &day)) {
        print_error(kBadDateForm, text);
        return false;
    }
    if (year < kFirstFinderYear || year > kLastFinderYear) {
        print_error(kBadDateYear, text);
        return false;
    }
    int32_t n = 0;
    if (!date_to_day_number(year, month, day, &n)) {
        print_error(kBadDateDay, text);
        return false;
    }
    const int32_t k_near = lunation_near(n);
    int32_t best = k_near;
    double best_distance = 0.0;
    EclipseInfo info;
    for (int32_t k = k_near - 2; k <= k_near + 2; ++k) {
        predict_eclipse(k, 0, &info);
        const double distance = std::fabs(universal_greatest_jd(info) - n);
        if (k == k_near - 2 || distance < best_distance) {
            best = k;
            best_distance = distance;
        }
    }
    predict_eclipse(best, 0, &info);
    const int32_t days_apart = day_number_of(universal_greatest_jd(info)) - n;
    if (info.possible != 0 && days_apart >= -kNearDays && days_apart <= kNearDays) {
        *lunation = best;
        *status = 0;
        return true;
    }
    report_no_eclipse_near(n, best);
    return false;
}

int print_eclipse_info(int32_t lunation) {
    EclipseInfo info;
    predict_eclipse(lunation, 0, &info);
    if (info.possible == 0) {
        gfx::console_print(kNoEclipse);
        std::fflush(stdout);
        return kRefusalStatus;
    }
    const double delta = delta_t(info.greatest_jd);
    begin_output(false, false);
    put(kInfoLunation);
    put_int(lunation);
    put("\n");
    put(kInfoDynamical);
    put_date_time(info.greatest_jd, false);
    put("\n");
    put(kInfoUniversal);
    put_date_time(info.greatest_jd - delta / kSecondsPerDay, false);
    put("\n");
    put(kInfoDeltaT);
    put_fixed(delta, 1);
    put(kInfoSeconds);
    put(kInfoGamma);
    put_fixed(info.gamma, 4);
    put("\n");
    put(kInfoUmbra);
    put_fixed(info.umbral_radius, 4);
    put("\n");
    put(kInfoKind);
    put(kind_words(info).console);
    put("\n");
    if (classify_eclipse(info.gamma, info.umbral_radius) == EclipseKind::none) put(kInfoMisses);
    end_output();
    return 0;
}

int print_eclipse_list(const char* from_year, const char* to_year, bool csv) {
    int32_t from = 0, to = 0;
    if (!read_year(from_year, &from)) {
        print_error(kBadYear, from_year);
        return kUsageStatus;
    }
    if (!read_year(to_year, &to)) {
        print_error(kBadYear, to_year);
        return kUsageStatus;
    }
    if (from > to) {
        begin_output(false, true);
        put(kYearsReversed);
        put_int(from);
        put(" ");
        put_int(to);
        put("\n");
        end_output();
        return kUsageStatus;
    }
    // From 0 h UT of January 1 of the first year to 0 h of the year after
    // the last; the lunations are taken with a margin wide enough for the
    // mean phase's drift and Delta T, and each is kept by its instant.
    const double start = civil_day_number(from, 1, 1, is_gregorian_date(from, 1, 1)) - 0.5;
    const double end = civil_day_number(to + 1, 1, 1, is_gregorian_date(to + 1, 1, 1)) - 0.5;
    const int32_t k_last = lunation_near(end) + 3;
    begin_output(csv, false);
    put(csv ? kCsvHeader : kListHeader.c_str());
    EclipseInfo info;
    for (int32_t k = lunation_near(start) - 3; k <= k_last; ++k) {
        predict_eclipse(k, 0, &info);
        if (info.possible == 0) continue;
        const double jd = universal_greatest_jd(info);
        if (jd < start || jd >= end) continue;
        const KindWords& words = kind_words(info);
        if (csv) {
            put_int(k);
            put(",");
            put_date_time(jd, true);
            put(",");
            put(words.csv);
            put(",");
            put_fixed(info.gamma, 4);
        } else {
            char number[16];
            std::snprintf(number, sizeof number, "%7d  ", static_cast<int>(k));
            put(number);
            put_date_time(jd, false);
            put("   ");
            put_padded(words.console, 30);
            if (info.gamma >= 0.0) put(" ");
            put_fixed(info.gamma, 4);
        }
        put("\n");
    }
    end_output();
    return 0;
}
