// The Moon's ecliptic latitude, longitude and horizontal parallax for a Julian
// Day in dynamical time, from corrected mean elements and three short series.
#pragma once

struct MoonPosition {
    double latitude;   // degrees, signed, not reduced
    double longitude;  // degrees in [0, 360)
    double parallax;   // horizontal parallax, degrees
};

MoonPosition moon_position(double jd);

// The three series in the corrected elements (degrees); E2 is E·E.
double moon_latitude_series(double Lp, double M, double Mp, double D, double F, double E, double E2);
double moon_longitude_series(double Lp, double M, double Mp, double D, double F, double E, double E2);
double moon_parallax_series(double Lp, double M, double Mp, double D, double F, double E, double E2);
