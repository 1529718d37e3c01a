#include "platform/recorders/video/video_libraries.h"

#include <dlfcn.h>

namespace platform {

#define KORVENTA_SONAME(library, major) "lib" #library ".so." AV_STRINGIFY(major)
const char* const kVideoSonames[3] = {KORVENTA_SONAME(avutil, LIBAVUTIL_VERSION_MAJOR),
                                      KORVENTA_SONAME(avcodec, LIBAVCODEC_VERSION_MAJOR),
                                      KORVENTA_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR)};
#undef KORVENTA_SONAME

bool load_video_libraries(const char* const sonames[3], VideoLibraries* libraries, std::string* error) {
    void* handles[3];
    for (int i = 0; i < 3; ++i) {
        handles[i] = dlopen(sonames[i], RTLD_NOW | RTLD_LOCAL);
        if (handles[i] == nullptr) {
            const char* reason = dlerror();
            *error = reason != nullptr ? reason : sonames[i];
            return false;
        }
    }
    bool found = true;
    auto look_up = [&](void* handle, const char* name) {
        void* address = dlsym(handle, name);
        if (address == nullptr && found) *error = std::string(name) + " is missing";
        found = found && address != nullptr;
        return address;
    };
#define KORVENTA_LOOK_UP(handle, name) libraries->name = reinterpret_cast<decltype(&::name)>(look_up(handle, #name));
#define KORVENTA_IN_AVUTIL(name) KORVENTA_LOOK_UP(handles[0], name)
#define KORVENTA_IN_AVCODEC(name) KORVENTA_LOOK_UP(handles[1], name)
#define KORVENTA_IN_AVFORMAT(name) KORVENTA_LOOK_UP(handles[2], name)
    KORVENTA_AVUTIL_FUNCTIONS(KORVENTA_IN_AVUTIL)
    KORVENTA_AVCODEC_FUNCTIONS(KORVENTA_IN_AVCODEC)
    KORVENTA_AVFORMAT_FUNCTIONS(KORVENTA_IN_AVFORMAT)
#undef KORVENTA_IN_AVFORMAT
#undef KORVENTA_IN_AVCODEC
#undef KORVENTA_IN_AVUTIL
#undef KORVENTA_LOOK_UP
    return found;
}

const VideoLibraries* video_libraries(std::string* error) {
    static VideoLibraries libraries;
    static std::string reason;
    static const bool loaded = load_video_libraries(kVideoSonames, &libraries, &reason);
    if (!loaded) *error = reason;
    return loaded ? &libraries : nullptr;
}

}  // namespace platform
