// Delta T, dynamical minus universal time, in seconds for a Julian Day: a
// yearly table 1620–2004 with Bessel interpolation, quadratic formulas outside.
#pragma once

double delta_t(double jd);
