// The video module (munchlane-video.so): the one part of the game that links FFmpeg. The
// game loads it with dlopen when the first video plays; see engine/video/VideoModule.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <vector>

#include "engine/video/VideoCodec.h"

namespace engine {
namespace {

// What a video ad may be: plain files in common containers, common codecs.
constexpr const char* kProtocols = "file";
// FFmpeg knows the first six names as one demuxer and the last two as another. It compares them as
// text, so the spelling must stay as it is.
constexpr const char* kFormats = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm";
constexpr const char* kCodecs = "mpeg4,h264,hevc,vp8,vp9,av1,aac,mp3,opus,vorbis,flac";

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Reads one file packet by packet: each Decode call handles one packet and passes pictures and
// sound to the sink before it returns. Decode and Rewind use the contexts unchecked, so Open must
// have succeeded first, and the sink must outlive their use.
class FfmpegVideoCodec final : public VideoCodec {
  public:
    // Each of these calls accepts a null pointer, which is why Open can return at any step and
    // leave the cleanup to the destructor.
    ~FfmpegVideoCodec() override {
        sws_freeContext(scaler_);
        swr_free(&resampler_);
        avcodec_free_context(&video_);
        avcodec_free_context(&sound_);
        avformat_close_input(&format_);
        av_packet_free(&packet_);
        av_frame_free(&frame_);
    }

    bool Open(const Settings& settings, Sink& sink, std::string& error) override;
    Info info() const override { return info_; }
    Step Decode(std::string& why) override;
    bool Rewind() override;

  private:
    bool OpenAudio(const Settings& settings);
    void DecodeVideo(const AVPacket* packet);
    void DecodeAudio(const AVPacket* packet);
    void Publish(const AVFrame* frame);
    // FFmpeg polls this during blocking reads and gives up when it returns 1, so a stop request
    // need not wait for the file.
    static int Interrupted(void* sink) { return static_cast<Sink*>(sink)->Stopping() ? 1 : 0; }

    Sink* sink_ = nullptr;
    Info info_;
    int channels_ = 2;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* sound_ = nullptr;
    SwsContext* scaler_ = nullptr;
    SwrContext* resampler_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    int videoIndex_ = -1, soundIndex_ = -1;
    double timeBase_ = 0.0, startTime_ = 0.0;
    // Grows to the largest block of sound so far and is reused from frame to frame.
    std::vector<std::int16_t> pcm_;
};

bool FfmpegVideoCodec::Open(const Settings& settings, Sink& sink, std::string& error) {
    sink_ = &sink;
    channels_ = settings.audioChannels;
    // A pipe or a device would never end (or block for ever): plain files only.
    std::error_code ec;
    // With ec a failed lookup counts as false instead of throwing.
    if (!std::filesystem::is_regular_file(settings.file, ec))
        return error = std::filesystem::exists(settings.file, ec) ? "not a plain file" : "no such file",
               false;
    format_ = avformat_alloc_context();
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    if (!format_ || !packet_ || !frame_) return error = "out of memory", false;
    // The format context frees these strings itself, so it must be given copies from FFmpeg's own
    // allocator.
    format_->protocol_whitelist = av_strdup(kProtocols);
    format_->format_whitelist = av_strdup(kFormats);
    format_->codec_whitelist = av_strdup(kCodecs);
    format_->interrupt_callback = {&FfmpegVideoCodec::Interrupted, sink_};
    // The "file:" prefix keeps a name with a colon from being read as another protocol.
    const std::string url = "file:" + settings.file;
    // On failure FFmpeg frees the context and sets format_ to null, so the destructor does not
    // free it twice.
    if (int r = avformat_open_input(&format_, url.c_str(), nullptr, nullptr); r < 0)
        return error = ErrorText(r), false;
    if (int r = avformat_find_stream_info(format_, nullptr); r < 0) return error = ErrorText(r), false;

    const AVCodec* codec = nullptr;
    videoIndex_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (videoIndex_ < 0 || !codec) return error = "no decodable video stream", false;
    AVStream* stream = format_->streams[videoIndex_];
    video_ = avcodec_alloc_context3(codec);
    if (!video_ || avcodec_parameters_to_context(video_, stream->codecpar) < 0)
        return error = "no decodable video stream", false;
    // One thread keeps decoding inside the call to Decode, with no worker threads of FFmpeg's own.
    video_->thread_count = 1;
    if (int r = avcodec_open2(video_, codec, nullptr); r < 0)
        return error = "no decodable video stream (" + ErrorText(r) + ")", false;
    if (video_->width <= 0 || video_->height <= 0 || video_->width > kMaxSide || video_->height > kMaxSide)
        return error = "unsupported picture size " + std::to_string(video_->width) + "x" +
                       std::to_string(video_->height),
               false;

    timeBase_ = av_q2d(stream->time_base);
    // Some files do not start at zero. With a time base of 1/90000 and a start of 180000 this is
    // 2.0 s, and Publish turns a timestamp of 270000 into 1.0 s.
    startTime_ = stream->start_time != AV_NOPTS_VALUE ? stream->start_time * timeBase_ : 0.0;
    const AVRational rate = av_guess_frame_rate(format_, stream, nullptr);
    // The duration is the inverse of the rate: 25 frames a second give 0.04 s. The clamp keeps
    // absurd rates within 1/240 s to 1 s, and an unknown rate leaves the default.
    if (rate.num > 0 && rate.den > 0)
        info_.frameDuration = std::clamp(av_q2d(av_inv_q(rate)), 1.0 / 240.0, 1.0);
    // Counted in millionths of a second, so 12500000 is 12.5 s. An unknown duration is negative
    // here and falls to the stream's own, which counts in its time base.
    if (format_->duration > 0)
        info_.length = format_->duration / static_cast<double>(AV_TIME_BASE);
    else if (stream->duration > 0)
        info_.length = stream->duration * timeBase_;
    // Both sides must be given; a width of 640 with a height of 0 means the file's own size.
    const bool ownSize = settings.width <= 0 || settings.height <= 0;
    info_.width = std::clamp(ownSize ? video_->width : settings.width, 1, kMaxSide);
    info_.height = std::clamp(ownSize ? video_->height : settings.height, 1, kMaxSide);
    info_.sound = OpenAudio(settings);
    return true;
}

// A file whose sound cannot be decoded still plays its pictures.
bool FfmpegVideoCodec::OpenAudio(const Settings& settings) {
    const AVCodec* codec = nullptr;
    soundIndex_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, videoIndex_, &codec, 0);
    // An index of -1 matches no packet, so Decode passes over the sound from then on.
    if (soundIndex_ < 0 || !codec) return soundIndex_ = -1, false;
    sound_ = avcodec_alloc_context3(codec);
    if (!sound_ || avcodec_parameters_to_context(sound_, format_->streams[soundIndex_]->codecpar) < 0 ||
        avcodec_open2(sound_, codec, nullptr) < 0)
        return soundIndex_ = -1, false;
    AVChannelLayout out;
    av_channel_layout_default(&out, settings.audioChannels);
    const int made =
        swr_alloc_set_opts2(&resampler_, &out, AV_SAMPLE_FMT_S16, settings.audioRate, &sound_->ch_layout,
                            sound_->sample_fmt, sound_->sample_rate, 0, nullptr);
    // The resampler has its own copy of the layout, so this one is released whether or not the
    // setup worked.
    av_channel_layout_uninit(&out);
    if (made < 0 || swr_init(resampler_) < 0) return soundIndex_ = -1, false;
    return true;
}

VideoCodec::Step FfmpegVideoCodec::Decode(std::string& why) {
    const int r = av_read_frame(format_, packet_);
    if (r >= 0) {
        if (packet_->stream_index == videoIndex_)
            DecodeVideo(packet_);
        else if (packet_->stream_index == soundIndex_)
            DecodeAudio(packet_);
        av_packet_unref(packet_);
        return Step::More;
    }
    // A read cut short by a stop request also returns an error; it is reported as an end, not as a
    // broken file.
    if (sink_->Stopping()) return Step::End;
    DecodeVideo(nullptr);  // drain the frames the decoder still holds
    if (r == AVERROR_EOF) return Step::End;
    why = ErrorText(r);
    return Step::Broken;
}

// Seeks to the key frame at or before the stream's first timestamp, which need not be 0. The flush
// drops frames of the old pass and ends the draining state, in which a decoder accepts no more
// packets.
bool FfmpegVideoCodec::Rewind() {
    const AVStream* stream = format_->streams[videoIndex_];
    const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    if (av_seek_frame(format_, videoIndex_, start, AVSEEK_FLAG_BACKWARD) < 0) return false;
    avcodec_flush_buffers(video_);
    if (sound_) avcodec_flush_buffers(sound_);
    return true;
}

// A null packet tells the decoder to give up what it holds. One packet may yield no frame or
// several, hence the loop until it has no more.
void FfmpegVideoCodec::DecodeVideo(const AVPacket* packet) {
    // A packet the decoder refuses (damaged data) is skipped; the next key frame recovers.
    if (avcodec_send_packet(video_, packet) < 0 && packet) return;
    while (!sink_->Stopping() && avcodec_receive_frame(video_, frame_) >= 0) {
        Publish(frame_);
        av_frame_unref(frame_);
    }
}

void FfmpegVideoCodec::Publish(const AVFrame* frame) {
    const int64_t pts = frame->best_effort_timestamp;
    // A frame stamped before the start is moved to 0, while -1 marks one without any timestamp.
    const double time = pts != AV_NOPTS_VALUE ? std::max(0.0, pts * timeBase_ - startTime_) : -1.0;
    std::uint8_t* rgba = sink_->Picture(time);
    // No buffer means the picture is dropped, before the cost of converting it.
    if (!rgba) return;
    // The scaler is kept while size and pixel format stay the same and rebuilt if they change in
    // mid-stream; the output size never changes.
    scaler_ = sws_getCachedContext(scaler_, frame->width, frame->height,
                                   static_cast<AVPixelFormat>(frame->format), info_.width, info_.height,
                                   AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) return;
    uint8_t* planes[4] = {rgba, nullptr, nullptr, nullptr};
    // Four bytes a pixel and no padding: a width of 640 makes rows of 2560 bytes.
    int strides[4] = {info_.width * 4, 0, 0, 0};
    sws_scale(scaler_, frame->data, frame->linesize, 0, frame->height, planes, strides);
    sink_->PictureDone();
}

void FfmpegVideoCodec::DecodeAudio(const AVPacket* packet) {
    if (avcodec_send_packet(sound_, packet) < 0) return;
    while (avcodec_receive_frame(sound_, frame_) >= 0) {
        // An upper bound per channel that includes samples the resampler still holds. For 1100
        // samples and 2 channels the buffer needs 2200 values; swr_convert then says how many were
        // really made.
        const int room = swr_get_out_samples(resampler_, frame_->nb_samples);
        const size_t needed = static_cast<size_t>(std::max(room, 0)) * channels_;
        if (pcm_.size() < needed) pcm_.resize(needed);
        uint8_t* out[1] = {reinterpret_cast<uint8_t*>(pcm_.data())};
        const int got = swr_convert(resampler_, out, room, const_cast<const uint8_t**>(frame_->extended_data),
                                    frame_->nb_samples);
        if (got > 0) sink_->Sound(pcm_.data(), static_cast<size_t>(got) * channels_);
        av_frame_unref(frame_);
    }
}

}  // namespace
}  // namespace engine

extern "C" {

// C linkage keeps the name plain so that it can be looked up in the loaded library. The number can
// be compared before any codec is created, since both sides must agree on the class layout.
__attribute__((visibility("default"))) std::uint32_t munchlane_video_abi() {
    return engine::VideoCodec::kAbi;
}

// The caller owns the codec and deletes it through the virtual destructor. Nothing is opened until
// Open.
__attribute__((visibility("default"))) engine::VideoCodec* munchlane_video_codec_create() {
    // The library's own chatter about damaged data would flood the game's log: the player
    // logs one line of its own instead.
    static std::once_flag quiet;
    // The log level is global to FFmpeg, so it is set once, even if several threads create codecs.
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    return new engine::FfmpegVideoCodec;
}
}
