// FFmpeg's libraries, loaded when a video is first recorded: linked, they
// would bring some 130 libraries (GnuTLS, the codecs, ...) to every start of
// the program and 40 ms with them, for runs that never record a video. The
// interface is the one of the headers the program was built with, so the
// libraries are those of the same major versions.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

#include <string>

namespace platform {

#define KORVENTA_AVUTIL_FUNCTIONS(F)                                                                         \
    F(av_malloc) F(av_free) F(av_freep) F(av_dict_parse_string) F(av_dict_free) F(av_frame_alloc)           \
    F(av_frame_free) F(av_frame_get_buffer) F(av_frame_make_writable) F(av_strerror) F(av_log_set_level)

#define KORVENTA_AVCODEC_FUNCTIONS(F)                                                                        \
    F(avcodec_find_encoder_by_name) F(avcodec_alloc_context3) F(avcodec_free_context) F(avcodec_open2)      \
    F(avcodec_parameters_from_context) F(avcodec_send_frame) F(avcodec_receive_packet) F(av_packet_alloc)    \
    F(av_packet_free) F(av_packet_rescale_ts)

#define KORVENTA_AVFORMAT_FUNCTIONS(F)                                                                       \
    F(avformat_alloc_output_context2) F(avformat_free_context) F(avformat_new_stream) F(avformat_write_header) \
    F(av_interleaved_write_frame) F(av_write_trailer) F(avio_alloc_context) F(avio_context_free)

#define KORVENTA_FUNCTION_POINTER(name) decltype(&::name) name;

struct VideoLibraries {
    KORVENTA_AVUTIL_FUNCTIONS(KORVENTA_FUNCTION_POINTER)
    KORVENTA_AVCODEC_FUNCTIONS(KORVENTA_FUNCTION_POINTER)
    KORVENTA_AVFORMAT_FUNCTIONS(KORVENTA_FUNCTION_POINTER)
};

#undef KORVENTA_FUNCTION_POINTER

// The sonames of libavutil, libavcodec and libavformat of the headers'
// major versions, e.g. libavcodec.so.59.
extern const char* const kVideoSonames[3];

// Looks up every function in the shared libraries `sonames` (libavutil,
// libavcodec, libavformat), which stay loaded until the process ends; false,
// with the loader's reason in *error, when a library or a function is
// missing.
bool load_video_libraries(const char* const sonames[3], VideoLibraries* libraries, std::string* error);

// The libraries of kVideoSonames, loaded on the first call; null, with the
// reason in *error, when they cannot be.
const VideoLibraries* video_libraries(std::string* error);

}  // namespace platform
