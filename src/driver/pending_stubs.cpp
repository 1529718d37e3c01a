// Stand-ins until the real routines land; each is removed as it is implemented.
#include "driver/eclipse_finder.h"


EclipseKind classify_eclipse(double, double) { return EclipseKind::none; }
bool lunation_for_date(const char*, int32_t*, int* status) { *status = 2; return false; }
int print_eclipse_info(int32_t) { return 2; }
int print_eclipse_list(const char*, const char*, bool) { return 2; }
