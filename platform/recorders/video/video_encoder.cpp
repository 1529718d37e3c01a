#include "platform/recorders/video/video_encoder.h"

#include "platform/recorders/video/video_libraries.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace platform {

namespace {

constexpr int kIoBufferSize = 64 * 1024;
constexpr int kKeyframeSeconds = 10;  // a keyframe at least this often, to seek to
constexpr unsigned kMostThreads = 8;

// The codec of each container and its settings: a constant quality at which
// the default show takes about 550 kB either way, the fastest presets that
// keep it (docs/performance.md measures the others), and the MP4's index in
// front of its pictures.
const struct {
    RecordingFormat format;
    const char* container;
    const char* encoder;
    const char* options;            // the encoder's, key=value:key=value
    const char* container_options;  // the muxer's
} kCodecs[] = {
    {RecordingFormat::kWebm, "webm", "libvpx-vp9", "deadline=realtime:cpu-used=8:row-mt=1:b=0:crf=56", ""},
    {RecordingFormat::kMp4, "mp4", "libx264", "preset=faster:tune=animation:crf=35", "movflags=+faststart"},
};

using Cursor = VideoEncoder::Cursor;

int write_memory(void* opaque,
#if LIBAVFORMAT_VERSION_MAJOR >= 61
                 const
#endif
                 uint8_t* data, int size) {
    auto* cursor = static_cast<Cursor*>(opaque);
    const size_t end = cursor->position + static_cast<size_t>(size);
    if (end > cursor->bytes->size()) cursor->bytes->resize(end);
    std::memcpy(cursor->bytes->data() + cursor->position, data, static_cast<size_t>(size));
    cursor->position = end;
    return size;
}

int read_memory(void* opaque, uint8_t* data, int size) {
    auto* cursor = static_cast<Cursor*>(opaque);
    const size_t left = cursor->bytes->size() - std::min(cursor->position, cursor->bytes->size());
    const size_t count = std::min(left, static_cast<size_t>(size));
    if (count == 0) return AVERROR_EOF;
    std::memcpy(data, cursor->bytes->data() + cursor->position, count);
    cursor->position += count;
    return static_cast<int>(count);
}

int64_t seek_memory(void* opaque, int64_t offset, int whence) {
    auto* cursor = static_cast<Cursor*>(opaque);
    const auto size = static_cast<int64_t>(cursor->bytes->size());
    int64_t position = 0;
    switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE: return size;
        case SEEK_SET: position = offset; break;
        case SEEK_CUR: position = static_cast<int64_t>(cursor->position) + offset; break;
        case SEEK_END: position = size + offset; break;
        default: return AVERROR(EINVAL);
    }
    if (position < 0) return AVERROR(EINVAL);
    cursor->position = static_cast<size_t>(position);
    return position;
}

AVIOContext* open_memory(Cursor* cursor, bool write) {
    const VideoLibraries* av = cursor->av;
    auto* buffer = static_cast<unsigned char*>(av->av_malloc(kIoBufferSize));
    if (buffer == nullptr) return nullptr;
    AVIOContext* io = av->avio_alloc_context(buffer, kIoBufferSize, write ? 1 : 0, cursor, write ? nullptr : read_memory,
                                             write ? write_memory : nullptr, seek_memory);
    if (io == nullptr) av->av_free(buffer);
    return io;
}

void free_memory(const VideoLibraries* av, AVIOContext** io) {
    if (*io != nullptr) av->av_freep(&(*io)->buffer);
    av->avio_context_free(io);
}

// The MP4 muxer reads the file back to move its index to the front, where a
// player finds it before the pictures: from the file in memory.
int open_for_reading(AVFormatContext* container, AVIOContext** io, const char*, int flags, AVDictionary**) {
    if (flags & AVIO_FLAG_WRITE) return AVERROR(ENOSYS);
    const auto* writer = static_cast<const Cursor*>(container->opaque);
    auto* cursor = new Cursor{writer->bytes, 0, writer->av};
    *io = open_memory(cursor, false);
    if (*io == nullptr) {
        delete cursor;
        return AVERROR(ENOMEM);
    }
    return 0;
}

int close_reading(AVFormatContext*, AVIOContext* io) {
    const auto* cursor = static_cast<const Cursor*>(io->opaque);
    const VideoLibraries* av = cursor->av;
    delete cursor;
    free_memory(av, &io);
    return 0;
}

}  // namespace

VideoEncoder::~VideoEncoder() { close(); }

bool VideoEncoder::fail(const char* what, int code) {
    char reason[AV_ERROR_MAX_STRING_SIZE] = "";
    av_->av_strerror(code, reason, sizeof reason);
    error_ = std::string(what) + ": " + reason;
    failed_ = true;
    return false;
}

bool VideoEncoder::open(RecordingFormat format, int width, int height, int frame_rate) {
    av_ = video_libraries(&error_);
    if (av_ == nullptr) {
        failed_ = true;
        return false;
    }
    writer_.av = av_;
    av_->av_log_set_level(AV_LOG_QUIET);  // every failure is reported by the program, once
    const auto* codec = std::find_if(std::begin(kCodecs), std::end(kCodecs),
                                     [format](const auto& c) { return c.format == format; });
    if (codec == std::end(kCodecs)) return fail("video", AVERROR(EINVAL));
    const AVCodec* encoder = av_->avcodec_find_encoder_by_name(codec->encoder);
    if (encoder == nullptr) return fail(codec->encoder, AVERROR_ENCODER_NOT_FOUND);

    int code = av_->avformat_alloc_output_context2(&container_, nullptr, codec->container, nullptr);
    if (code < 0) return fail(codec->container, code);
    io_ = open_memory(&writer_, true);
    if (io_ == nullptr) return fail(codec->container, AVERROR(ENOMEM));
    container_->pb = io_;
    container_->flags |= AVFMT_FLAG_CUSTOM_IO;
    container_->opaque = &writer_;
    container_->io_open = open_for_reading;
    container_->io_close2 = close_reading;

    codec_ = av_->avcodec_alloc_context3(encoder);
    frame_ = av_->av_frame_alloc();
    packet_ = av_->av_packet_alloc();
    if (codec_ == nullptr || frame_ == nullptr || packet_ == nullptr) return fail(codec->encoder, AVERROR(ENOMEM));
    codec_->width = width;
    codec_->height = height;
    codec_->pix_fmt = AV_PIX_FMT_YUV420P;
    codec_->time_base = AVRational{1, frame_rate};
    codec_->framerate = AVRational{frame_rate, 1};
    codec_->gop_size = kKeyframeSeconds * frame_rate;
    codec_->color_range = AVCOL_RANGE_MPEG;
    codec_->colorspace = AVCOL_SPC_BT709;
    codec_->color_primaries = AVCOL_PRI_BT709;
    codec_->color_trc = AVCOL_TRC_BT709;
    codec_->thread_count = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads));
    if (container_->oformat->flags & AVFMT_GLOBALHEADER) codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    av_->av_dict_parse_string(&options, codec->options, "=", ":", 0);
    code = av_->avcodec_open2(codec_, encoder, &options);
    av_->av_dict_free(&options);
    if (code < 0) return fail(codec->encoder, code);

    AVStream* stream = av_->avformat_new_stream(container_, nullptr);
    if (stream == nullptr) return fail(codec->container, AVERROR(ENOMEM));
    code = av_->avcodec_parameters_from_context(stream->codecpar, codec_);
    if (code < 0) return fail(codec->container, code);
    stream->time_base = codec_->time_base;
    stream->avg_frame_rate = codec_->framerate;
    AVDictionary* container_options = nullptr;
    av_->av_dict_parse_string(&container_options, codec->container_options, "=", ":", 0);
    code = av_->avformat_write_header(container_, &container_options);
    av_->av_dict_free(&container_options);
    if (code < 0) return fail(codec->container, code);

    frame_->format = AV_PIX_FMT_YUV420P;
    frame_->width = width;
    frame_->height = height;
    frame_->color_range = codec_->color_range;
    frame_->colorspace = codec_->colorspace;
    frame_->color_primaries = codec_->color_primaries;
    frame_->color_trc = codec_->color_trc;
    code = av_->av_frame_get_buffer(frame_, 0);
    if (code < 0) return fail(codec->encoder, code);
    return true;
}

bool VideoEncoder::picture(VideoPlanes* planes) {
    if (failed_) return false;
    // The codec may still hold the last picture: then a fresh buffer.
    const int code = av_->av_frame_make_writable(frame_);
    if (code < 0) return fail("picture", code);
    *planes = VideoPlanes{{frame_->data[0], frame_->data[1], frame_->data[2]},
                          {frame_->linesize[0], frame_->linesize[1], frame_->linesize[2]}};
    return true;
}

bool VideoEncoder::add(int count) {
    for (int i = 0; i < count && !failed_; ++i) {
        frame_->pts = next_pts_++;
        const int code = av_->avcodec_send_frame(codec_, frame_);
        if (code < 0) return fail("encoding", code);
        if (!write_packets()) return false;
    }
    return !failed_;
}

bool VideoEncoder::write_packets() {
    for (;;) {
        int code = av_->avcodec_receive_packet(codec_, packet_);
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return true;
        if (code < 0) return fail("encoding", code);
        av_->av_packet_rescale_ts(packet_, codec_->time_base, container_->streams[0]->time_base);
        packet_->stream_index = 0;
        code = av_->av_interleaved_write_frame(container_, packet_);  // takes the packet's data
        if (code < 0) return fail("muxing", code);
    }
}

bool VideoEncoder::finish() {
    if (failed_) return false;
    const int code = av_->avcodec_send_frame(codec_, nullptr);
    if (code < 0) return fail("encoding", code);
    if (!write_packets()) return false;
    const int trailer = av_->av_write_trailer(container_);
    if (trailer < 0) return fail("muxing", trailer);
    return true;
}

void VideoEncoder::close() {
    if (av_ == nullptr) return;  // nothing was made
    av_->av_packet_free(&packet_);
    av_->av_frame_free(&frame_);
    av_->avcodec_free_context(&codec_);
    av_->avformat_free_context(container_);
    container_ = nullptr;
    free_memory(av_, &io_);
}

}  // namespace platform
