#pragma once
// Counts what goes through the global operator new of this program: the
// number of allocations, the bytes live now and the most that were live
// since the last reset of the peak. The benchmark program replaces the global
// operators with counting ones; nothing else links this.

#include <cstddef>

namespace bench {

struct AllocationCounts {
  std::size_t allocations = 0;  // since the program started
  std::size_t live_bytes = 0;
  std::size_t peak_bytes = 0;   // since reset_peak
};

AllocationCounts allocation_counts();
// The peak starts again from what is live now.
void reset_peak();

}  // namespace bench
