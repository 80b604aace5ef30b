#pragma once
#include <cstdint>

// Heap allocations made so far by this program (global operator new is hooked).
namespace bench {
std::uint64_t AllocationCount();
// Those made by the calling thread alone (worker threads left out).
std::uint64_t ThisThreadAllocationCount();
}  // namespace bench
