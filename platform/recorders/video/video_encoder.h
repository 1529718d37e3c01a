// A video file made in memory with FFmpeg's libraries: one stream of 4:2:0
// pictures at a constant frame rate, VP9 in WebM or H.264 in MP4, each
// picture given once and repeated for as many frames as it shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/output/recorder.h"
#include "platform/recorders/video/video_picture.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;

namespace platform {

struct VideoLibraries;

class VideoEncoder {
public:
    VideoEncoder() = default;
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Loads FFmpeg's libraries (video_libraries.h), sets up the container
    // and the codec of `format` (kWebm or kMp4) for `width` × `height`
    // pictures (even) at `frame_rate` frames a second and writes the file's
    // header. False, with error(), when the libraries are missing or refuse.
    bool open(RecordingFormat format, int width, int height, int frame_rate);

    // The planes to draw the next picture into, in *planes (after open).
    // False, with error(), when there are none.
    bool picture(VideoPlanes* planes);

    // The picture drawn as the next `count` frames. False, with error(),
    // when encoding failed; the frames after a failure are not encoded.
    bool add(int count);

    // Encodes what the codec still holds and ends the file. False, with
    // error(), when that failed.
    bool finish();

    // The file made so far; whole after finish().
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    const std::string& error() const { return error_; }

    // A place in the file in memory, where the muxer writes, seeks and reads.
    struct Cursor {
        std::vector<uint8_t>* bytes;
        size_t position;
        const VideoLibraries* av;
    };

private:
    bool fail(const char* what, int code);
    bool write_packets();
    void close();

    const VideoLibraries* av_ = nullptr;  // FFmpeg's functions, once loaded
    std::vector<uint8_t> bytes_;
    Cursor writer_{&bytes_, 0, nullptr};
    AVIOContext* io_ = nullptr;
    AVFormatContext* container_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    int64_t next_pts_ = 0;
    bool failed_ = false;
    std::string error_;
};

}  // namespace platform
