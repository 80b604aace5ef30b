/*
 * Drives every living player from the frame thread. HandOverAll visits each one, and a visit polls
 * its decoder, announces that the file is prepared, advances the clock and uploads the picture
 * that is due. Prepare creates the decoder; Play starts at once on a prepared file and otherwise
 * leaves a flag that OnPrepared acts on. Listeners run in the middle of these steps and may call
 * Stop, which destroys the decoder, so decoder_ is tested again after an event before it is used.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioStream.h"
#include "engine/core/Debug.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/scene/Resources.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(VideoPlayer)

namespace {

// Holds raw pointers that it does not own: the constructor adds a player and the destructor
// removes it, so an entry never outlives its player.
struct PlayersState {
    std::vector<VideoPlayer*> players;  // every player alive
    bool deterministic = true;
};
PlayersState& S() { return Services::Current().Get<PlayersState>(); }
std::vector<VideoPlayer*>& Players() { return S().players; }

// The local file a URL names, or empty with the reason: only file URLs and paths play;
// relative paths are read from the assets folder.
std::string LocalFile(const std::string& url, std::string& why) {
    constexpr std::string_view kFileScheme = "file://";
    std::string path = url;
    if (path.rfind(kFileScheme, 0) == 0) {
        path.erase(0, kFileScheme.size());
        // Nine characters go and the slash stays: "localhost/ads/a.mp4" becomes "/ads/a.mp4".
        if (path.rfind("localhost/", 0) == 0) path.erase(0, 9);
        if (path.empty() || path.front() != '/') return why = "not a local file URL", std::string();
    } else if (path.find("://") != std::string::npos || path.rfind("jar:", 0) == 0) {
        return why = "only local files play", std::string();
    }
    if (path.empty()) return why = "no URL", std::string();
    std::filesystem::path file(path);
    if (file.is_relative()) file = std::filesystem::path(Resources::root()) / file;
    // Normalized as text, so that "x/../a.mp4" and "a.mp4" give one string and Prepare recognises
    // the file it already has open.
    return file.lexically_normal().string();
}

}  // namespace

void VideoPlayer::Describe(TypeBuilder<VideoPlayer>& type) {
    type.Field("url", &VideoPlayer::url)
        .Field("playOnAwake", &VideoPlayer::playOnAwake)
        .Field("isLooping", &VideoPlayer::isLooping)
        .Field("audioOutputMode", &VideoPlayer::audioOutputMode)
        .Field("targetAudioSource", &VideoPlayer::targetAudioSource)
        .Field("targetRawImage", &VideoPlayer::targetRawImage)
        .Op("Prepare", &VideoPlayer::Prepare)
        .Op("Play", &VideoPlayer::Play)
        .Op("Pause", &VideoPlayer::Pause)
        .Op("Stop", &VideoPlayer::Stop);
}

VideoPlayer::VideoPlayer() { Players().push_back(this); }

VideoPlayer::~VideoPlayer() {
    Stop();
    auto& players = Players();
    players.erase(std::remove(players.begin(), players.end(), this), players.end());
}

void VideoPlayer::SetDeterministic(bool deterministic) { S().deterministic = deterministic; }
bool VideoPlayer::deterministic() { return S().deterministic; }

void VideoPlayer::HandOverAll() {
    auto& players = Players();
    // Goes by index and reads the size each round, because a listener may create a player and make
    // the vector move its storage.
    for (size_t i = 0; i < players.size(); ++i) players[i]->HandOver();
}

void VideoPlayer::Prepare() {
    std::string why;
    const std::string file = LocalFile(url, why);
    if (decoder_ && !file.empty() && file == file_) {
        // Already on its way; once prepared, asking again is answered again.
        notifyAgain_ = prepared_;
        return;
    }
    // Play sets this flag before it calls Prepare, and Stop clears it, so it is carried across.
    const bool play = playWhenPrepared_;
    Stop();
    playWhenPrepared_ = play;
    if (file.empty()) return Fail(url, why);
    VideoDecoder::Settings settings;
    settings.file = file;
    // The decoder converts to the size of the texture given now; a size left unset means the
    // video's own.
    if (targetTexture) settings.size = {targetTexture->width(), targetTexture->height()};
    settings.loop = isLooping;
    AudioBackend::StreamFormat(settings.audioRate, settings.audioChannels);
    decoder_ = std::make_unique<VideoDecoder>(std::move(settings));
    file_ = file;
}

void VideoPlayer::Play() {
    // Stop drops the decoder and clears prepared_, so a finished video falls through to a new
    // Prepare below.
    if (finished_) Stop();  // again from the start
    if (prepared_) {
        if (!playing_) StartPlaying();
        return;
    }
    // Set before Prepare, which keeps it. If a decoder is already opening, the flag alone is
    // enough.
    playWhenPrepared_ = true;
    if (!decoder_) Prepare();
}

void VideoPlayer::Pause() {
    // Also cancels a Play still waiting for the file; the decoder goes on opening.
    playWhenPrepared_ = false;
    if (!playing_) return;
    playing_ = false;
    PauseSound();
}

void VideoPlayer::Stop() {
    // Must come before the decoder goes: StopSound recognises its clip by comparing it with the
    // decoder's stream.
    StopSound();
    decoder_.reset();
    file_.clear();
    prepared_ = playing_ = playWhenPrepared_ = finished_ = notifyAgain_ = false;
    clock_ = passStart_ = 0.0;
    pass_ = 0;
}

double VideoPlayer::time() const {
    if (!prepared_) return 0.0;
    // clock_ runs on across passes. With a 10 s video whose second pass began at 10.0, a clock of
    // 13.5 gives 3.5.
    const double t = std::max(0.0, clock_ - passStart_);
    return length() > 0.0 ? std::min(t, length()) : t;
}

double VideoPlayer::length() const { return prepared_ ? decoder_->length() : 0.0; }

std::shared_ptr<AudioStream> VideoPlayer::audioStream() const {
    return prepared_ ? decoder_->audio() : nullptr;
}

void VideoPlayer::OnEnable() {
    if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::HandOver() {
    if (!decoder_) return;
    // Read before OnPrepared can start playing, so that the first frame is shown at clock 0 and
    // not one frame time later.
    const bool wasPlaying = playing_;
    if (!prepared_) {
        if (S().deterministic) decoder_->WaitUntilOpened();
        switch (decoder_->status()) {
            case VideoDecoder::Status::Opening:
                return;
            case VideoDecoder::Status::Failed:
                return Fail(file_, decoder_->error());
            case VideoDecoder::Status::Ready:
                OnPrepared();
                break;
        }
        if (!decoder_) return;  // a listener stopped it
    }
    if (notifyAgain_) {
        // Cleared before the event, so a listener that calls Prepare again is answered at the next
        // handover.
        notifyAgain_ = false;
        prepareCompleted.Invoke(*this);
        if (!decoder_) return;
    }
    // Passed on at each handover, so a change of isLooping takes effect while the video plays.
    decoder_->SetLooping(isLooping);
    if (!playing_) return;
    if (wasPlaying) clock_ += Time::unscaledDeltaTime();
    ShowDue();
}

// Both callers come here before any sound has started, so there is none to stop. The event is
// raised last, with the state already cleared, so that a listener can start another video from it.
void VideoPlayer::Fail(std::string file, std::string reason) {
    Debug::LogError("VideoPlayer: cannot play \"" + file + "\": " + reason);
    decoder_.reset();
    file_.clear();
    prepared_ = playing_ = playWhenPrepared_ = false;
    errorReceived.Invoke(*this, reason);
}

void VideoPlayer::OnPrepared() {
    prepared_ = true;
    const glm::ivec2 size = decoder_->frameSize();
    // The texture may have been swapped or resized while the file was opening; one that no longer
    // fits the decoded frames is replaced.
    if (!targetTexture || targetTexture->width() != size.x || targetTexture->height() != size.y)
        targetTexture = std::make_shared<RenderTexture>(size.x, size.y);
    if (ui::RawImage* image = targetRawImage) image->texture = targetTexture;
    prepareCompleted.Invoke(*this);
    if (playWhenPrepared_ && decoder_ && !playing_) StartPlaying();
}

void VideoPlayer::StartPlaying() {
    playing_ = true;
    playWhenPrepared_ = false;
    StartSound();
}

void VideoPlayer::ShowDue() {
    bool newPass = false;
    const glm::ivec2 size = decoder_->frameSize();
    // A target swapped after Prepare gets frames only if it has their size.
    RenderTexture* target =
        targetTexture && targetTexture->width() == size.x && targetTexture->height() == size.y
            ? targetTexture.get()
            : nullptr;
    decoder_->TakeDue(clock_, S().deterministic, [&](const VideoDecoder::Frame& frame) {
        if (target) target->Upload(frame.rgba, frame.stride);
        // Compared with the pass of the last frame taken: going from pass 0 to pass 1 marks the
        // end of a loop.
        newPass = frame.pass != pass_;
        pass_ = frame.pass;
        passStart_ = frame.passStart;
    });
    // Raised only after TakeDue has returned, since a listener may destroy the decoder that was
    // running the callback.
    if (newPass) loopPointReached.Invoke(*this);
    if (decoder_ && playing_ && decoder_->Finished(clock_)) Finish();
}

// The decoder stays, so the player remains prepared and time() still answers. The event comes last
// because a listener may call Play, which starts everything afresh.
void VideoPlayer::Finish() {
    if (const std::string why = decoder_->TakeBreak(); !why.empty())
        Debug::LogWarning("VideoPlayer: \"" + file_ + "\" broke off (" + why + "); playback ends there");
    playing_ = false;
    finished_ = true;
    StopSound();
    loopPointReached.Invoke(*this);
}

void VideoPlayer::StartSound() {
    const std::shared_ptr<AudioStream>& stream = decoder_->audio();
    if (!stream) return;
    AudioSource* source = targetAudioSource;
    if (soundStarted_) {  // after a pause
        if (audioOutputMode == VideoAudioOutputMode::AudioSource && source) source->UnPause();
        if (audioOutputMode == VideoAudioOutputMode::Direct) AudioBackend::Resume(directChannel_);
        return;
    }
    if (audioOutputMode == VideoAudioOutputMode::AudioSource && source) {
        source->clip = stream;
        source->loop = true;  // the stream, not the source, knows where the sound ends
        source->Play();
    } else if (audioOutputMode == VideoAudioOutputMode::Direct) {
        directChannel_ = AudioBackend::AcquireChannel();
        AudioBackend::Play(directChannel_, *stream, true);
    } else {
        // With no output chosen, or no source to play through, soundStarted_ stays false and
        // pausing or stopping the sound does nothing.
        return;
    }
    soundStarted_ = true;
}

void VideoPlayer::PauseSound() {
    if (!soundStarted_) return;
    if (audioOutputMode == VideoAudioOutputMode::AudioSource) {
        if (AudioSource* source = targetAudioSource) source->Pause();
    } else {
        AudioBackend::Pause(directChannel_);
    }
}

void VideoPlayer::StopSound() {
    if (!soundStarted_) return;
    soundStarted_ = false;
    AudioSource* source = targetAudioSource;
    // A source that has since been given another clip is left alone. The clip decides here, not
    // audioOutputMode, which may have changed since the sound started.
    if (source && decoder_ && source->clip == decoder_->audio()) {
        source->Stop();
        source->clip.reset();
    }
    AudioBackend::ReleaseChannel(directChannel_);
    directChannel_ = -1;
}

}  // namespace engine
