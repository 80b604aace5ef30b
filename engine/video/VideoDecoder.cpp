/*
 * Runs a codec on a worker thread and passes its pictures to the frame thread through a ring of
 * slots. Run opens the file, publishes the status, then decodes until stopped or ended, while the
 * codec calls back into Picture, PictureDone and Sound. TakeDue frees slots and wakes the worker,
 * which waits in Picture while the ring is full. The ring and the end state are shared under
 * mutex_.
 */
#include "engine/video/VideoDecoder.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioStream.h"
#include "engine/video/VideoModule.h"

namespace engine {
namespace {

constexpr float kAudioBufferSeconds = 1.0f;

}  // namespace

VideoDecoder::VideoDecoder(Settings settings) : settings_(std::move(settings)), loop_(settings_.loop) {
    worker_ = std::thread([this] { Run(); });
}

VideoDecoder::~VideoDecoder() {
    {
        // The lock matters although stop_ is atomic: without it the worker could find stop_ false,
        // miss the notify and then sleep, and the join would never return.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void VideoDecoder::WaitUntilOpened() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return status() != Status::Opening; });
}

void VideoDecoder::Run() {
    const bool opened = Open();
    {
        std::lock_guard lock(mutex_);
        // Stored after Open has filled in the size, length, audio and error, so a thread that sees
        // the new status can read those without the lock.
        status_ = opened ? Status::Ready : Status::Failed;
    }
    changed_.notify_all();
    if (opened) DecodeLoop();
}

bool VideoDecoder::Open() {
    // The module loads here, off the frame thread, the first time any video plays.
    codec_ = VideoModule::NewCodec(error_);
    if (!codec_) return false;
    VideoCodec::Settings s;
    s.file = settings_.file;
    s.width = settings_.size.x;
    s.height = settings_.size.y;
    s.audioRate = settings_.audioRate;
    s.audioChannels = settings_.audioChannels;
    if (!codec_->Open(s, *this, error_)) return false;
    const VideoCodec::Info info = codec_->info();
    frameSize_ = {info.width, info.height};
    length_ = info.length;
    frameDuration_ = info.frameDuration;
    // The scaler's vector code may write a little past the last row: leave it room.
    constexpr size_t kScalerSlack = 256;
    for (Slot& slot : slots_)
        slot.rgba.assign(static_cast<size_t>(frameSize_.x) * frameSize_.y * 4 + kScalerSlack, 0);
    if (info.sound)
        audio_ =
            std::make_shared<AudioStream>(settings_.audioRate, settings_.audioChannels, kAudioBufferSeconds);
    return true;
}

void VideoDecoder::DecodeLoop() {
    while (!stop_) {
        std::string why;
        const VideoCodec::Step step = codec_->Decode(why);
        if (step == VideoCodec::Step::More) continue;
        // Stopping makes blocked reads give up, so a result that arrives after stop_ is not
        // recorded as an end or a break.
        if (stop_) break;
        const bool broken = step == VideoCodec::Step::Broken;
        // A pass that yields no picture at all would loop for ever: end it.
        const bool again = !broken && loop_ && framesThisPass_ && codec_->Rewind();
        if (!again) {
            std::lock_guard lock(mutex_);
            ended_ = true;
            endTime_ = lastEnd_;
            if (broken) break_ = why;
            changed_.notify_all();
            return;
        }
        ++pass_;
        // Keeps time from running backwards across loops: with a length of 10 and a last picture
        // ending at 9.9 the next pass starts at 10; with an unknown length of 0 the first loop
        // starts at 9.9.
        passStart_ = std::max(lastEnd_, passStart_ + length_);
        framesThisPass_ = false;
    }
}

std::uint8_t* VideoDecoder::Picture(double fileTime) {
    // A picture without a time is put right where the previous one ended. Skipped pictures still
    // move lastEnd_ on, so the time line does not depend on what was shown.
    const double time = fileTime >= 0.0 ? passStart_ + fileTime : lastEnd_;
    lastEnd_ = std::max(lastEnd_, time + frameDuration_);
    framesThisPass_ = true;
    // A frame whose successor is already due would only be dropped: do not convert it.
    if (time + frameDuration_ <= clock_.load(std::memory_order_relaxed)) return nullptr;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stop_ || count_ < kSlots; });
    if (stop_) return nullptr;
    // The slot is free: the frame thread touches only slots that hold frames.
    pendingSlot_ = (first_ + count_) % kSlots;
    pendingTime_ = time;
    return slots_[pendingSlot_].rgba.data();
}

void VideoDecoder::PictureDone() {
    std::lock_guard lock(mutex_);
    Slot& slot = slots_[pendingSlot_];
    slot.time = pendingTime_;
    slot.pass = pass_;
    slot.passStart = passStart_;
    // Only this makes the slot visible to the frame thread, so its time and pass are filled in
    // first.
    ++count_;
    changed_.notify_all();
}

void VideoDecoder::Sound(const std::int16_t* samples, std::size_t count) {
    if (audio_) audio_->Write(samples, count);
}

int VideoDecoder::DueCount(double clock) const {
    // Counts from the oldest slot and stops at the first one not yet due: times 1.00, 1.03 and
    // 1.07 at clock 1.05 give 2. The small tolerance absorbs rounding in the clock.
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
