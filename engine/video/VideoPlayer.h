#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoEvent.h"

namespace engine {

class AudioStream;
class VideoDecoder;

enum class VideoAudioOutputMode { None = 0, AudioSource = 1, Direct = 2 };

// Plays a local video file into a render texture, with its sound played directly or
// through an audio source.
//
// - url: "file:///abs/path", an absolute path, or a path under the assets folder. Nothing
//   but local files plays.
// - Prepare opens the file on a worker thread; prepareCompleted is raised on the frame
//   thread at the start of a frame (again for each Prepare of the file once prepared). Play
//   before that prepares and plays once prepared.
// - Frames are converted on the worker into a few slots and uploaded into targetTexture at
//   the start of a frame, at most once a frame, at the video's own pace: frames that drawing
//   is too slow for are dropped. Set targetTexture before Prepare (its size is the frames'
//   size); without one the player makes one of the video's size. targetRawImage, if set,
//   is shown the texture when the video is prepared.
// - The video clock is unscaled game time while playing (a paused game does not stop an
//   ad). In deterministic runs (the default; headless runs) the frame thread waits for the
//   decoder, so the frame shown depends on game time alone; a windowed game never waits.
// - Sound (audioOutputMode): Direct plays on a mixer channel of its own; AudioSource plays
//   through targetAudioSource, whose clip becomes the video's stream, muted by its volume.
// - A file that cannot be opened or has no decodable video stream logs one line naming it,
//   raises errorReceived and never prepares. A stream that breaks off ends as if finished.
// - loopPointReached is raised at the end of each pass; without looping playing stops
//   there. Stop releases the file and rewinds: the next Play prepares again.
class VideoPlayer : public Component {
    ENGINE_COMPONENT(VideoPlayer)
  public:
    VideoPlayer();
    ~VideoPlayer() override;

    std::string url;
    bool playOnAwake = false;
    bool isLooping = false;
    VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::Direct;
    Ref<AudioSource> targetAudioSource;
    Ref<ui::RawImage> targetRawImage;
    std::shared_ptr<RenderTexture> targetTexture;

    VideoEvent<VideoPlayer&> prepareCompleted;
    VideoEvent<VideoPlayer&> loopPointReached;
    VideoEvent<VideoPlayer&, const std::string&> errorReceived;

    void Prepare();
    void Play();
    void Pause();
    void Stop();
    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_; }
    // Seconds into the current pass; length of one pass (0 until prepared).
    double time() const;
    double length() const;
    // The video's sound while prepared (null without sound).
    std::shared_ptr<AudioStream> audioStream() const;

    static void SetDeterministic(bool deterministic);
    static bool deterministic();
    // Start of every frame, on the frame thread: hands over what every player's decoder has.
    static void HandOverAll();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void HandOver();
    // By value: callers pass members that failing clears.
    void Fail(std::string file, std::string reason);
    void OnPrepared();
    void StartPlaying();
    void ShowDue();
    void Finish();
    void StartSound();
    void PauseSound();
    void StopSound();

    std::unique_ptr<VideoDecoder> decoder_;
    std::string file_;  // what decoder_ opened
    bool prepared_ = false, playing_ = false, playWhenPrepared_ = false, finished_ = false;
    bool soundStarted_ = false;
    bool notifyAgain_ = false;  // Prepare was called again on the prepared file
    double clock_ = 0.0;        // time line of the decoder
    int pass_ = 0;
    double passStart_ = 0.0;
    int directChannel_ = -1;
};

}  // namespace engine
