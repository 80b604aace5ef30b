#pragma once
#include <cstdint>

// Heap allocations made so far by this program (global operator new is hooked).
namespace bench {
std::uint64_t AllocationCount();
}
