#include "timecal/numeric.h"

#include <cmath>

double poly_eval(int16_t degree, double x, const double* coefficients) {
    if (degree < 0) return 0.0;
    double acc = coefficients[degree];
    for (int i = degree - 1; i >= 0; --i) {
        acc = acc * x + coefficients[i];
    }
    return acc;
}

double centuries_since_1900(double jd) {
    return (jd - kEpoch1900) / kDaysPerCentury;
}

double reduce_angle(double value, double period) {
    const double r = std::fmod(value, period);
    if (r < 0) return r + std::fabs(period);
    return r;
}

double fraction_of(double x) {
    double whole;
    const double f = std::modf(x, &whole);
    if (f < 0) return f + 1.0;
    return f;
}

int32_t truncate_to_int32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0) return INT32_MAX;
    if (value <= -2147483649.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}
