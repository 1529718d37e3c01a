// Greenwich mean sidereal time in hours, [0, 24), for a Julian Day of
// universal time.
#pragma once

double sidereal_time(double jd);
