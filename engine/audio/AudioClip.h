#pragma once
#include <string>

#include "engine/scene/Asset.h"

namespace engine {

// A sound loaded from WAV or OGG ("sounds/eat_type1").
class AudioClip : public Asset {
  public:
    ~AudioClip() override;
    float length() const { return length_; }
    void* chunk() const { return chunk_; }  // Mix_Chunk*, null when no mixer is open

  protected:
    void* chunk_ = nullptr;
    float length_ = 0.0f;
    std::string encoded_;  // the file's bytes while a device is on its way; decoded on first play
    friend class AudioBackend;
};

}  // namespace engine
