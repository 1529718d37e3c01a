#include "cli/delta_t_option.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "cli/option_values.h"
#include "text/translation.h"
#ifdef KORVENTA_HAS_PRECISE
#include "precise/precise_delta_t_model.h"
#endif

namespace {

constexpr const char* kUnknownModel = N_("korventa: the models of Delta T: %s: ");
constexpr const char* kBadSeconds = N_("korventa: Delta T is given in seconds, from -2000000 to 2000000: ");
static_assert(kMostDeltaTSeconds == 2.0e6, "the refusal names the bound");
constexpr const char* kBothOptions = N_("korventa: --delta-t and --delta-t-model are not given together\n");

// The fixed Delta T of the run, and the sources that take the chosen Delta
// T: a source's routines are plain functions, so the value they return
// lives here.
double fixed_seconds = 0.0;
EphemerisSource chosen_source, chosen_geometry;

double fixed_delta_t(double) { return fixed_seconds; }

// The names that may be chosen, parted by commas.
std::string model_names() {
    int16_t count = 0;
    const DeltaTModel* models = delta_t_models(&count);
    std::string names;
    for (int16_t i = 0; i < count; ++i) {
        if (i > 0) names += ", ";
        names += models[i].name;
    }
#ifdef KORVENTA_HAS_PRECISE
    names += ", ";
    names += precise_delta_t_model().name;
#endif
    return names;
}

// [+-]digits[.digits]: nothing strtod would read beyond that (exponents,
// hexadecimal, infinities).
bool plain_decimal(const char* text) {
    const char* p = text;
    if (*p == '+' || *p == '-') ++p;
    const char* digits = p;
    while (*p >= '0' && *p <= '9') ++p;
    if (p == digits) return false;
    if (*p == '.') {
        const char* fraction = ++p;
        while (*p >= '0' && *p <= '9') ++p;
        if (p == fraction) return false;
    }
    return *p == '\0';
}

}  // namespace

const DeltaTModel* find_choosable_delta_t_model(const char* name) {
    if (const DeltaTModel* model = find_delta_t_model(name)) return model;
#ifdef KORVENTA_HAS_PRECISE
    if (std::strcmp(name, precise_delta_t_model().name) == 0) return &precise_delta_t_model();
#endif
    return nullptr;
}

bool read_delta_t_model(const char* text, const DeltaTModel** model, Report* refusal) {
    *model = find_choosable_delta_t_model(text);
    if (*model != nullptr) return true;
    const std::string message = tr_format(kUnknownModel, {model_names()});
    *refusal = word_refusal(message.c_str(), text);
    return false;
}

bool read_delta_t_seconds(const char* text, double* seconds, Report* refusal) {
    const double value = plain_decimal(text) ? std::strtod(text, nullptr) : kMostDeltaTSeconds * 2.0;
    if (!(value >= -kMostDeltaTSeconds && value <= kMostDeltaTSeconds)) {
        *refusal = word_refusal(kBadSeconds, text);
        return false;
    }
    *seconds = value;
    return true;
}

bool choose_delta_t(const Request& request, SourceChoice* choice, Report* refusal) {
    const bool fixed = request.delta_t.given, modelled = request.delta_t_model.given;
    if (!fixed && !modelled) return true;
    if (fixed && modelled) {
        refusal->text = tr(kBothOptions);
        refusal->to_error = true;
        refusal->status = gfx::kBadSettingStatus;
        refusal->usage = true;
        return false;
    }
    const Report& wrong = fixed ? request.delta_t.refusal : request.delta_t_model.refusal;
    if (!wrong.text.empty()) {
        *refusal = wrong;
        return false;
    }
    double (*seconds)(double) = fixed_delta_t;
    if (fixed) {
        fixed_seconds = request.delta_t.value;
    } else {
        seconds = request.delta_t_model.value->seconds;
    }
    chosen_geometry = original_ephemeris();
    chosen_geometry.delta_t_seconds = seconds;
    choice->geometry = &chosen_geometry;
    if (choice->source != nullptr) {
        chosen_source = *choice->source;
        chosen_source.delta_t_seconds = seconds;
        choice->source = &chosen_source;
    }
    choice->delta_t = {seconds, fixed ? nullptr : request.delta_t_model.value->name, fixed};
    return true;
}
