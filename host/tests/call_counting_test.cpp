// The host counts every call without allocating while recording is off, so
// that a walk over a big model costs it no memory; recording allocates.
// Allocations are counted by this program's own operator new.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "host/api/host_state.h"
#include "host_api_by_name.h"

namespace {
std::atomic<std::size_t> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(CallCounting, counts_without_allocating_while_recording_is_off) {
  host::State& s = host::state();
  s.reset();
  s.plugin_loaded = true;
  const viewer::ObjectId parent = s.add_object(0, "p", "IfcBuildingStorey").id;
  const viewer::ObjectId child = s.add_object(parent, "c", "IfcWall").id;
  void* vh = s.viewer_handle();
  const auto get_childs = API(get_childs);
  const auto get_user_data = API(get_user_data);
  const auto set_object_color = API(set_object_color);
  viewer::ObjectId buffer[1];
  auto walk_step = [&] {
    get_childs(vh, parent, buffer, get_childs(vh, parent, nullptr, 0));
    get_user_data(vh, buffer[0]);
    set_object_color(vh, child, 0xFF0000FFu, true);
  };
  walk_step();  // the first call of each function enters its name once

  const std::size_t before = allocations;
  for (int i = 0; i < 1000; ++i) walk_step();
  EXPECT_EQ(before, allocations.load()) << "allocations while counting";
  EXPECT_EQ(2002u, s.call_counts.at("get_childs"));
  EXPECT_EQ(1001u, s.call_counts.at("get_user_data"));
  EXPECT_TRUE(s.calls.empty());
  EXPECT_TRUE(s.violations.empty());

  s.recording = true;
  walk_step();
  EXPECT_LT(before, allocations.load()) << "recording writes the calls out";
  EXPECT_EQ(4u, s.calls.size());
  s.reset();
}

}  // namespace
