// The Sun's ecliptic position for a Julian Day in dynamical time: mean
// longitude plus the equation of the centre; latitude taken as zero.
#pragma once

struct SunPosition {
    double latitude;       // degrees, always 0.0
    double longitude;      // degrees in [0, 360)
    double radius_vector;  // astronomical units
};

// Memoised on the last Julian Day.
SunPosition sun_position(double jd);
