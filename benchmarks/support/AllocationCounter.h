#pragma once
#include <cstdint>

// Heap allocations made so far by this program: through operator new (ours; global operator
// new is hooked), and through malloc by anyone (SDL and the C libraries; malloc is hooked, and
// operator new calls it too, so theirs are the difference).
namespace bench {
std::uint64_t AllocationCount();
// Those made through operator new by the calling thread alone (worker threads left out).
std::uint64_t ThisThreadAllocationCount();
std::uint64_t MallocCount();
}  // namespace bench
