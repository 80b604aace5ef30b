#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Engine.h"

namespace fuzz {

// Once per process: a quiet log, a private data folder (nothing is written to the player's),
// and the game's assets as the resource root, for readers run outside an Engine.
void SetUp();
// The same for an Engine a target makes: its data folder, links only recorded, the game's assets.
engine::EngineSettings Settings();

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A fuzz target checks what must hold whatever the input; a broken rule aborts, which
// libFuzzer reports as a crash with the input that broke it.
void Require(bool holds, const char* rule);

}  // namespace fuzz
