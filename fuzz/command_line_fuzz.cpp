// Any bytes as the words of a command line: parsed, predicted and the first
// frame drawn over the shipped coastlines.
#include "fuzz/entry_points.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return entry::load_coastline_file(KORVENTA_GLOBE_MAP) ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    entry::run_arguments(data, size);
    return 0;
}
