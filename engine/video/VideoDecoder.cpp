#include "engine/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "engine/audio/AudioStream.h"

namespace engine {
namespace {

// What a video ad may be: plain files in common containers, common codecs.
constexpr const char* kProtocols = "file";
constexpr const char* kFormats = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm";
constexpr const char* kCodecs = "mpeg4,h264,hevc,vp8,vp9,av1,aac,mp3,opus,vorbis,flac";
constexpr float kAudioBufferSeconds = 1.0f;

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

VideoDecoder::VideoDecoder(Settings settings) : settings_(std::move(settings)), loop_(settings_.loop) {
    // The library's own chatter about damaged data would flood the game's log: the player
    // logs one line of its own instead.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    worker_ = std::thread([this] { Run(); });
}

VideoDecoder::~VideoDecoder() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    worker_.join();
    sws_freeContext(scaler_);
    swr_free(&resampler_);
    avcodec_free_context(&video_);
    avcodec_free_context(&sound_);
    avformat_close_input(&format_);
    av_packet_free(&packet_);
    av_frame_free(&frame_);
}

void VideoDecoder::WaitUntilOpened() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return status() != Status::Opening; });
}

int VideoDecoder::Interrupted(void* self) { return static_cast<VideoDecoder*>(self)->stop_.load() ? 1 : 0; }

void VideoDecoder::Run() {
    const bool opened = Open();
    {
        std::lock_guard lock(mutex_);
        status_ = opened ? Status::Ready : Status::Failed;
    }
    changed_.notify_all();
    if (opened) DecodeLoop();
}

bool VideoDecoder::Open() {
    // A pipe or a device would never end (or block for ever): plain files only.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(settings_.file, ec))
        return error_ = std::filesystem::exists(settings_.file, ec) ? "not a plain file" : "no such file",
               false;
    format_ = avformat_alloc_context();
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    if (!format_ || !packet_ || !frame_) return error_ = "out of memory", false;
    format_->protocol_whitelist = av_strdup(kProtocols);
    format_->format_whitelist = av_strdup(kFormats);
    format_->codec_whitelist = av_strdup(kCodecs);
    format_->interrupt_callback = {&VideoDecoder::Interrupted, this};
    // The "file:" prefix keeps a name with a colon from being read as another protocol.
    const std::string url = "file:" + settings_.file;
    if (int r = avformat_open_input(&format_, url.c_str(), nullptr, nullptr); r < 0)
        return error_ = ErrorText(r), false;
    if (int r = avformat_find_stream_info(format_, nullptr); r < 0) return error_ = ErrorText(r), false;

    const AVCodec* codec = nullptr;
    videoIndex_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (videoIndex_ < 0 || !codec) return error_ = "no decodable video stream", false;
    AVStream* stream = format_->streams[videoIndex_];
    video_ = avcodec_alloc_context3(codec);
    if (!video_ || avcodec_parameters_to_context(video_, stream->codecpar) < 0)
        return error_ = "no decodable video stream", false;
    video_->thread_count = 1;
    if (int r = avcodec_open2(video_, codec, nullptr); r < 0)
        return error_ = "no decodable video stream (" + ErrorText(r) + ")", false;
    if (video_->width <= 0 || video_->height <= 0 || video_->width > kMaxSide || video_->height > kMaxSide)
        return error_ = "unsupported picture size " + std::to_string(video_->width) + "x" +
                        std::to_string(video_->height),
               false;

    timeBase_ = av_q2d(stream->time_base);
    startTime_ = stream->start_time != AV_NOPTS_VALUE ? stream->start_time * timeBase_ : 0.0;
    const AVRational rate = av_guess_frame_rate(format_, stream, nullptr);
    if (rate.num > 0 && rate.den > 0) frameDuration_ = std::clamp(av_q2d(av_inv_q(rate)), 1.0 / 240.0, 1.0);
    if (format_->duration > 0)
        length_ = format_->duration / static_cast<double>(AV_TIME_BASE);
    else if (stream->duration > 0)
        length_ = stream->duration * timeBase_;

    frameSize_ = settings_.size.x > 0 && settings_.size.y > 0 ? settings_.size
                                                              : glm::ivec2(video_->width, video_->height);
    frameSize_ = glm::clamp(frameSize_, glm::ivec2(1), glm::ivec2(kMaxSide));
    // The scaler's vector code may write a little past the last row: leave it room.
    constexpr size_t kScalerSlack = 256;
    for (Slot& s : slots_) s.rgba.assign(static_cast<size_t>(frameSize_.x) * frameSize_.y * 4 + kScalerSlack, 0);
    OpenAudio();
    return true;
}

// A file whose sound cannot be decoded still plays its pictures.
bool VideoDecoder::OpenAudio() {
    const AVCodec* codec = nullptr;
    soundIndex_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, videoIndex_, &codec, 0);
    if (soundIndex_ < 0 || !codec) return soundIndex_ = -1, false;
    sound_ = avcodec_alloc_context3(codec);
    if (!sound_ || avcodec_parameters_to_context(sound_, format_->streams[soundIndex_]->codecpar) < 0 ||
        avcodec_open2(sound_, codec, nullptr) < 0)
        return soundIndex_ = -1, false;
    AVChannelLayout out;
    av_channel_layout_default(&out, settings_.audioChannels);
    const int made =
        swr_alloc_set_opts2(&resampler_, &out, AV_SAMPLE_FMT_S16, settings_.audioRate, &sound_->ch_layout,
                            sound_->sample_fmt, sound_->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&out);
    if (made < 0 || swr_init(resampler_) < 0) return soundIndex_ = -1, false;
    audio_ = std::make_shared<AudioStream>(settings_.audioRate, settings_.audioChannels, kAudioBufferSeconds);
    return true;
}

void VideoDecoder::DecodeLoop() {
    while (!stop_) {
        int r = av_read_frame(format_, packet_);
        if (r >= 0 && timesBroken_) {
            av_packet_unref(packet_);
            r = AVERROR_INVALIDDATA;
        }
        if (r >= 0) {
            if (packet_->stream_index == videoIndex_)
                DecodeVideo(packet_);
            else if (packet_->stream_index == soundIndex_)
                DecodeAudio(packet_);
            av_packet_unref(packet_);
            continue;
        }
        if (stop_) break;
        DecodeVideo(nullptr);  // drain the frames the decoder still holds
        const bool broken = r != AVERROR_EOF;
        const AVStream* stream = format_->streams[videoIndex_];
        const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
        // A pass that yields no picture at all would loop for ever: end it.
        const bool again = !broken && loop_ && framesThisPass_ &&
                           av_seek_frame(format_, videoIndex_, start, AVSEEK_FLAG_BACKWARD) >= 0;
        if (!again) {
            std::lock_guard lock(mutex_);
            ended_ = true;
            endTime_ = lastEnd_;
            if (broken) break_ = ErrorText(r);
            changed_.notify_all();
            return;
        }
        avcodec_flush_buffers(video_);
        if (sound_) avcodec_flush_buffers(sound_);
        ++pass_;
        passStart_ = std::max(lastEnd_, passStart_ + length_);
        framesThisPass_ = false;
    }
}

void VideoDecoder::DecodeVideo(const AVPacket* packet) {
    // A packet the decoder refuses (damaged data) is skipped; the next key frame recovers.
    if (avcodec_send_packet(video_, packet) < 0 && packet) return;
    while (!stop_ && avcodec_receive_frame(video_, frame_) >= 0) {
        Publish(frame_);
        av_frame_unref(frame_);
    }
}

void VideoDecoder::Publish(AVFrame* frame) {
    const int64_t pts = frame->best_effort_timestamp;
    const double time =
        pts != AV_NOPTS_VALUE ? passStart_ + std::max(0.0, pts * timeBase_ - startTime_) : lastEnd_;
    lastEnd_ = std::max(lastEnd_, time + frameDuration_);
    framesThisPass_ = true;
    // A frame whose successor is already due would only be dropped: do not convert it.
    if (time + frameDuration_ <= clock_.load(std::memory_order_relaxed)) return;

    int slot;
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return stop_ || count_ < kSlots; });
        if (stop_) return;
        slot = (first_ + count_) % kSlots;
    }
    // The slot is free: the frame thread touches only slots that hold frames.
    scaler_ = sws_getCachedContext(scaler_, frame->width, frame->height,
                                   static_cast<AVPixelFormat>(frame->format), frameSize_.x, frameSize_.y,
                                   AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) return;
    uint8_t* planes[4] = {slots_[slot].rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {frameSize_.x * 4, 0, 0, 0};
    sws_scale(scaler_, frame->data, frame->linesize, 0, frame->height, planes, strides);
    std::lock_guard lock(mutex_);
    slots_[slot].time = time;
    slots_[slot].pass = pass_;
    slots_[slot].passStart = passStart_;
    ++count_;
    changed_.notify_all();
}

void VideoDecoder::DecodeAudio(const AVPacket* packet) {
    if (avcodec_send_packet(sound_, packet) < 0) return;
    while (avcodec_receive_frame(sound_, frame_) >= 0) {
        const int room = swr_get_out_samples(resampler_, frame_->nb_samples);
        const size_t needed = static_cast<size_t>(std::max(room, 0)) * settings_.audioChannels;
        if (pcm_.size() < needed) pcm_.resize(needed);
        uint8_t* out[1] = {reinterpret_cast<uint8_t*>(pcm_.data())};
        const int got = swr_convert(resampler_, out, room, const_cast<const uint8_t**>(frame_->extended_data),
                                    frame_->nb_samples);
        if (got > 0) audio_->Write(pcm_.data(), static_cast<size_t>(got) * settings_.audioChannels);
        av_frame_unref(frame_);
    }
}

int VideoDecoder::DueCount(double clock) const {
    int due = 0;
    while (due < count_ && slots_[(first_ + due) % kSlots].time <= clock + 1e-9) ++due;
    return due;
}

bool VideoDecoder::Finished(double clock) {
    std::lock_guard lock(mutex_);
    return ended_ && count_ == 0 && clock + 1e-9 >= endTime_;
}

std::string VideoDecoder::TakeBreak() {
    std::lock_guard lock(mutex_);
    return std::exchange(break_, std::string());
}

}  // namespace engine
