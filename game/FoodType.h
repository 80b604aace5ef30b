#pragma once
#include <cstdint>

// The two kinds of food; the value indexes the per-kind sounds and picks the HUD flash colour.
enum class FoodType : std::int32_t { type1 = 0, type2 = 1 };
