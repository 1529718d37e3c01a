// Stand-ins until the real routines land; each is removed as it is implemented.
#include "ephemeris/eclipse_prediction.h"
#include "ephemeris/mean_elements.h"
#include "ephemeris/moon_position.h"
#include "ephemeris/sun_position.h"

double obliquity(double) { return 23.5; }
double sun_mean_longitude(double) { return 0.0; }
double moon_mean_longitude(double) { return 0.0; }
double sun_mean_anomaly(double) { return 0.0; }
double moon_mean_anomaly(double) { return 0.0; }
double moon_mean_elongation(double) { return 0.0; }
double moon_argument_of_latitude(double) { return 0.0; }
double moon_node_longitude(double) { return 0.0; }
double earth_orbit_eccentricity(double) { return 0.0; }
SunPosition sun_position(double) { return SunPosition{0.0, 0.0, 1.0}; }
MoonPosition moon_position(double) { return MoonPosition{0.0, 0.0, 0.95}; }
double moon_latitude_series(double, double, double, double, double, double, double) { return 0.0; }
double moon_longitude_series(double, double, double, double, double, double, double) { return 0.0; }
double moon_parallax_series(double, double, double, double, double, double, double) { return 0.95; }
