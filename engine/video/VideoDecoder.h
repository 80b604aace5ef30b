#pragma once
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/video/VideoCodec.h"

namespace engine {

class AudioStream;

// Opens one local video file and decodes it on a worker thread of its own, through a codec
// from the video module (loaded there, on first use). Pictures are converted to RGBA at a
// fixed size into a few frame slots that the frame thread takes from; the sound is resampled
// into an AudioStream. The time line runs on across loops: the first frame of the second pass
// comes after the last frame of the first.
//
// Only local files in a short list of containers and codecs are opened: a video may come
// from a downloaded ad, and no playlist or reference in it may reach other files or the net.
class VideoDecoder final : private VideoCodec::Sink {
  public:
    struct Settings {
        std::string file;
        glm::ivec2 size{0, 0};  // frames are scaled to this; 0: the video's own size
        bool loop = false;
        int audioRate = 44100;
        int audioChannels = 2;
    };
    enum class Status { Opening, Ready, Failed };

    // One decoded frame, valid while the frame thread holds it.
    struct Frame {
        const std::uint8_t* rgba;
        int stride;
        double time;       // on the running time line
        int pass;          // 0 for the first pass through the file, 1 after the first loop...
        double passStart;  // time line value where this pass began
    };

    static constexpr int kSlots = 3;

    explicit VideoDecoder(Settings settings);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    Status status() const { return status_.load(std::memory_order_acquire); }
    void WaitUntilOpened();
    // Why opening failed (after Failed).
    const std::string& error() const { return error_; }

    // After Ready.
    glm::ivec2 frameSize() const { return frameSize_; }
    double length() const { return length_; }
    const std::shared_ptr<AudioStream>& audio() const { return audio_; }
    void SetLooping(bool loop) { loop_.store(loop, std::memory_order_relaxed); }

    // Hands the newest frame due at `clock` to use(frame) and drops the older due ones;
    // false when no frame is due. With wait it first blocks until the decoder has got past
    // clock or ended, so what is shown depends on the clock alone.
    template <class Use>
    bool TakeDue(double clock, bool wait, Use&& use);
    // Decoding ended (end of file without looping, or a broken stream) and the last frame has
    // been shown for its time.
    bool Finished(double clock);
    // Why the stream broke off before its end, once; empty if it did not.
    std::string TakeBreak();

  private:
    struct Slot {
        std::vector<std::uint8_t> rgba;
        double time = 0.0;
        int pass = 0;
        double passStart = 0.0;
    };

    void Run();
    bool Open();
    void DecodeLoop();
    int DueCount(double clock) const;  // with mutex_ held

    // What the codec hands over, on the worker thread.
    std::uint8_t* Picture(double time) override;
    void PictureDone() override;
    void Sound(const std::int16_t* samples, std::size_t count) override;
    bool Stopping() override { return stop_.load(); }

    const Settings settings_;
    std::atomic<Status> status_{Status::Opening};
    std::atomic<bool> stop_{false};
    std::atomic<bool> loop_;
    std::atomic<double> clock_{0.0};
    std::string error_;
    glm::ivec2 frameSize_{0, 0};
    double length_ = 0.0;
    std::shared_ptr<AudioStream> audio_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::array<Slot, kSlots> slots_;
    int first_ = 0, count_ = 0;
    bool ended_ = false;
    double endTime_ = 0.0;
    std::string break_;

    // Worker thread only.
    std::unique_ptr<VideoCodec> codec_;
    double frameDuration_ = 1.0 / 30.0;
    int pass_ = 0;
    double passStart_ = 0.0, lastEnd_ = 0.0;
    bool framesThisPass_ = false;
    int pendingSlot_ = 0;  // where the picture being converted goes
    double pendingTime_ = 0.0;

    std::thread worker_;
};

template <class Use>
bool VideoDecoder::TakeDue(double clock, bool wait, Use&& use) {
    clock_.store(clock, std::memory_order_relaxed);
    std::unique_lock lock(mutex_);
    while (true) {
        int due = DueCount(clock);
        // Keep only the newest due frame: the older ones are dropped, freeing their slots.
        if (due > 1) {
            first_ = (first_ + due - 1) % kSlots;
            count_ -= due - 1;
            due = 1;
            changed_.notify_all();
        }
        if (!wait || ended_ || count_ > due || status() == Status::Failed) break;
        changed_.wait(lock);
    }
    if (DueCount(clock) == 0) return false;
    const Slot& s = slots_[first_];
    use(Frame{s.rgba.data(), frameSize_.x * 4, s.time, s.pass, s.passStart});
    first_ = (first_ + 1) % kSlots;
    --count_;
    changed_.notify_all();
    return true;
}

}  // namespace engine
