#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// The file-format half of video playback: opens one local file and decodes it, picture by
// picture and sound by sound, into a Sink. It lives in a shared module of its own
// (VideoModule), loaded when the first video plays, so that a start which shows no video
// never maps the codec libraries. The module is built from this same source tree; kAbi tells
// a module built against another layout of this interface from the right one.
class VideoCodec {
  public:
    static constexpr std::uint32_t kAbi = 1;
    static constexpr int kMaxSide = 4096;  // larger pictures are refused

    struct Settings {
        std::string file;
        int width = 0, height = 0;  // pictures are scaled to this; 0: the video's own size
        int audioRate = 44100;
        int audioChannels = 2;
    };
    struct Info {
        int width = 0, height = 0;  // of the pictures handed to the sink
        double length = 0.0;        // seconds; 0 when the file does not say
        double frameDuration = 1.0 / 30.0;
        bool sound = false;
    };

    // Where decoded output goes; called on the thread that calls Open and Decode.
    class Sink {
      public:
        // A picture `time` seconds into the file (negative: it carries no time). Returns where
        // its RGBA rows (width * 4 bytes apart) go, or null to skip converting it; after a
        // picture is written there PictureDone follows.
        virtual std::uint8_t* Picture(double time) = 0;
        virtual void PictureDone() = 0;
        // Interleaved 16-bit samples at the rate and channel count asked for.
        virtual void Sound(const std::int16_t* samples, std::size_t count) = 0;
        // Polled inside blocking reads: true makes them give up.
        virtual bool Stopping() = 0;

      protected:
        ~Sink() = default;
    };

    enum class Step { More, End, Broken };

    virtual ~VideoCodec() = default;
    // False, with the reason in error, when the file cannot be played.
    virtual bool Open(const Settings& settings, Sink& sink, std::string& error) = 0;
    virtual Info info() const = 0;
    // Reads and decodes the next packet. At the end of the file, or where it breaks off (why
    // says how), the pictures still held in the decoder are handed over first.
    virtual Step Decode(std::string& why) = 0;
    // Back to the first picture for another pass; false when the file cannot seek.
    virtual bool Rewind() = 0;
};

}  // namespace engine

// The module's entry points, looked up by name (see VideoModule).
extern "C" {
using MunchlaneVideoAbiFn = std::uint32_t (*)();
using MunchlaneVideoCreateFn = engine::VideoCodec* (*)();
}
