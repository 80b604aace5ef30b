#pragma once
#include <cstdint>

// The side a piece was thrown to; nil while it is still on the lane.
enum class PosType : std::int32_t { nil = 0, left = 1, right = 2 };
