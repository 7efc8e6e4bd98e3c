/*
 * Replaces the global new and delete operators with ones that go through malloc and free and keep
 * one shared AllocationCounts up to date. Each successful allocation adds one to the count, adds
 * the block's size to live bytes and raises the peak when it is passed. Each release subtracts the
 * same size.
 */
#include "allocation_counter.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace bench {
namespace {

// One thread calls into the plug-in; plain counters are enough.
AllocationCounts counts;

void* allocate(std::size_t size) {
  // A zero-byte request becomes one byte, so a successful call still returns a pointer that frees
  // normally.
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  ++counts.allocations;
  // _msize reports the block's usable size, which may exceed the request. Release subtracts the
  // same figure, so live_bytes returns exactly to its earlier value.
  counts.live_bytes += _msize(p);
  if (counts.live_bytes > counts.peak_bytes) counts.peak_bytes = counts.live_bytes;
  return p;
}

void release(void* p) noexcept {
  if (!p) return;
  counts.live_bytes -= _msize(p);
  std::free(p);
}

}  // namespace

AllocationCounts allocation_counts() { return counts; }
void reset_peak() { counts.peak_bytes = counts.live_bytes; }

}  // namespace bench

void* operator new(std::size_t size) { return bench::allocate(size); }
void* operator new[](std::size_t size) { return bench::allocate(size); }
// The nothrow forms reuse allocate and turn its bad_alloc into nullptr.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return bench::allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return bench::allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { bench::release(p); }
void operator delete[](void* p) noexcept { bench::release(p); }
// The sized deletes ignore the size given, because release reads the block's size itself.
void operator delete(void* p, std::size_t) noexcept { bench::release(p); }
void operator delete[](void* p, std::size_t) noexcept { bench::release(p); }
