#include "engine/audio/AudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/audio/AudioFileInfo.h"
#include "engine/audio/AudioStream.h"
#include "engine/core/Debug.h"
#include "engine/core/Services.h"

namespace engine {
namespace {

// What the opener thread found. Shared with it, so that an opener the game stopped waiting
// for (at exit) writes into memory of its own.
struct Opening {
    std::atomic<bool> done{false};
    bool opened = false;  // written before done
    std::string warning;
};

struct MixerState {
    bool open = false;
    std::vector<bool> channelTaken;
    // Streams play as this silence looping on their channel, overwritten by a channel effect.
    std::vector<Uint8> silence = std::vector<Uint8>(4096, 0);
    Mix_Chunk* silentChunk = nullptr;
    // Finding the device can take a while (a sound server that does not answer, a card that is
    // not there): it is looked for on a thread of its own, and taken up where a frame begins.
    std::shared_ptr<Opening> opening;  // from Open until taken up
};

MixerState& M() { return Services::Current().Get<MixerState>(); }

bool Usable(int channel) {
    return M().open && channel >= 0 && channel < static_cast<int>(M().channelTaken.size());
}

Mix_Chunk* ChunkOf(const AudioClip& clip) { return static_cast<Mix_Chunk*>(clip.chunk()); }

// Runs on the mixer's thread; the mixer applies the channel's volume afterwards.
void FillFromStream(int, void* buffer, int bytes, void* stream) {
    static_cast<AudioStream*>(stream)->Read(static_cast<std::int16_t*>(buffer),
                                            static_cast<size_t>(bytes) / sizeof(std::int16_t));
}

// On the opener thread; the frame thread touches the mixer only once it is done.
void OpenDevice(std::shared_ptr<Opening> o) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        o->warning = std::string("Audio: no audio device, playing silently (") + SDL_GetError() + ")";
    } else if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        o->warning = std::string("Audio: cannot open the mixer, playing silently (") + Mix_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        Mix_Init(MIX_INIT_OGG);
        o->opened = true;
    }
    o->done.store(true, std::memory_order_release);
    o->done.notify_all();
}

// The opener's outcome, once it is done (or waited for): the mixer in use, or one warning.
bool TakeUpOpened(MixerState& m, bool wait) {
    if (!m.opening) return false;
    if (wait) m.opening->done.wait(false, std::memory_order_acquire);
    if (!m.opening->done.load(std::memory_order_acquire)) return false;
    const std::shared_ptr<Opening> o = std::move(m.opening);
    if (!o->opened) {
        Debug::LogWarning(o->warning);
        return false;
    }
    m.open = true;
    m.silentChunk = Mix_QuickLoad_RAW(m.silence.data(), static_cast<Uint32>(m.silence.size()));
    m.channelTaken.assign(static_cast<size_t>(std::max(Mix_AllocateChannels(-1), 0)), false);
    return true;
}

}  // namespace

bool AudioBackend::Open(bool silent) {
    MixerState& m = M();
    if (m.open || m.opening) return true;
    if (silent) return false;
    // The dummy driver would only swallow samples: stay silent and save the decoding.
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    if (driver && std::strcmp(driver, "dummy") == 0) return false;
    m.opening = std::make_shared<Opening>();
    std::thread(OpenDevice, m.opening).detach();
    return true;
}

bool AudioBackend::TakeUpDevice() { return TakeUpOpened(M(), false); }
bool AudioBackend::WaitForDevice() { return TakeUpOpened(M(), true); }

void AudioBackend::Close() {
    MixerState& m = M();
    // A sound server that does not answer would hold the game's exit for as long: the search
    // goes on by itself, and a later Open takes up what it finds.
    if (m.opening && !m.opening->done.load(std::memory_order_acquire)) {
        Debug::Log("Audio: still looking for the device; not waiting for it");
        return;
    }
    WaitForDevice();
    if (!m.open) return;
    Mix_HaltChannel(-1);
    if (m.silentChunk) Mix_FreeChunk(m.silentChunk);
    m.silentChunk = nullptr;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m.open = false;
    m.channelTaken.clear();
}

bool AudioBackend::isOpen() { return M().open; }

std::shared_ptr<AudioClip> AudioBackend::LoadClip(const std::string& bytes, std::string& error) {
    auto clip = std::make_shared<AudioClip>();
    // The header gives the length even when the mixer decodes, and rejects what is no sound.
    const auto length = AudioFileInfo::Length(bytes, error);
    if (!length) return nullptr;
    clip->length_ = *length;
    MixerState& m = M();
    if (m.open) return Decode(*clip, bytes, error) ? clip : nullptr;
    // A device on its way decodes the clip when it first plays there.
    if (m.opening) clip->encoded_ = bytes;
    return clip;
}

bool AudioBackend::Decode(AudioClip& clip, const std::string& bytes, std::string& error) {
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) {
        error = Mix_GetError();
        return false;
    }
    clip.chunk_ = chunk;
    clip.encoded_.clear();
    clip.encoded_.shrink_to_fit();
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) && frequency > 0 && channels > 0) {
        const double bytesPerSecond =
            static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
        clip.length_ = static_cast<float>(chunk->alen / bytesPerSecond);
    }
    return true;
}

void AudioBackend::FreeChunk(void* chunk) {
    if (chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
}

int AudioBackend::AcquireChannel() {
    MixerState& m = M();
    if (!m.open) return -1;
    auto free = std::find(m.channelTaken.begin(), m.channelTaken.end(), false);
    if (free == m.channelTaken.end()) {
        const size_t grown = m.channelTaken.size() + 8;
        Mix_AllocateChannels(static_cast<int>(grown));
        m.channelTaken.resize(grown, false);
        free = std::find(m.channelTaken.begin(), m.channelTaken.end(), false);
    }
    *free = true;
    return static_cast<int>(free - m.channelTaken.begin());
}

void AudioBackend::ReleaseChannel(int channel) {
    if (!Usable(channel)) return;
    Mix_HaltChannel(channel);
    M().channelTaken[static_cast<size_t>(channel)] = false;
}

void AudioBackend::Play(int channel, AudioClip& clip, bool loop) {
    if (!Usable(channel)) {
        // No device came: the bytes kept for it are of no more use.
        if (!M().open && !M().opening) std::string().swap(clip.encoded_);
        return;
    }
    // Halting also drops the channel's effects: no earlier stream is read after this.
    Mix_HaltChannel(channel);
    if (auto* stream = dynamic_cast<AudioStream*>(&clip)) {
        if (!M().silentChunk || Mix_PlayChannel(channel, M().silentChunk, -1) < 0) return;
        Mix_RegisterEffect(channel, FillFromStream, nullptr, stream);
        return;
    }
    if (!ChunkOf(clip) && !clip.encoded_.empty()) {
        std::string error;
        const std::string bytes = std::move(clip.encoded_);
        if (!Decode(clip, bytes, error))
            Debug::LogError("Audio: cannot decode \"" + clip.path + "\": " + error);
    }
    if (Mix_Chunk* chunk = ChunkOf(clip)) Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void AudioBackend::Pause(int channel) {
    if (Usable(channel)) Mix_Pause(channel);
}

void AudioBackend::Resume(int channel) {
    if (Usable(channel)) Mix_Resume(channel);
}

void AudioBackend::Halt(int channel) {
    if (Usable(channel)) Mix_HaltChannel(channel);
}

void AudioBackend::SetVolume(int channel, float volume) {
    if (!Usable(channel)) return;
    const float v = std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(v * MIX_MAX_VOLUME + 0.5f));
}

void AudioBackend::StreamFormat(int& sampleRate, int& channels) {
    sampleRate = MIX_DEFAULT_FREQUENCY;
    channels = 2;
    Uint16 format = 0;
    if (M().open) Mix_QuerySpec(&sampleRate, &format, &channels);
}

}  // namespace engine
