// Mean elements of the Sun and the Moon, and the Earth's obliquity and orbital
// eccentricity, as polynomials in T for a Julian Day in dynamical time. Each
// routine caches its last argument and result. Angles in degrees, not reduced.
#pragma once

double obliquity(double jd);
double sun_mean_longitude(double jd);
double moon_mean_longitude(double jd);
double sun_mean_anomaly(double jd);
double moon_mean_anomaly(double jd);
double moon_mean_elongation(double jd);
double moon_argument_of_latitude(double jd);
double moon_node_longitude(double jd);
double earth_orbit_eccentricity(double jd);
