// Selection and hover widening allocate nothing once their buffers have
// grown. Every allocation of the program is counted while the plug-in handles
// an event, except those the test host makes inside its own API functions:
// the program exports each host function through a forwarder that pauses the
// count (widening_allocation_exports.def maps every name to it).

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "host/api/host_state.h"
#include "plugin/gui_uda.h"
#include "plugin_base/viewer_api.h"
#include "support/visible_batch_window.h"

namespace {

bool counting = false;
long allocations = 0;

struct host_call_uncounted {
  bool saved = counting;
  host_call_uncounted() { counting = false; }
  ~host_call_uncounted() { counting = saved; }
};

}  // namespace

void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (counting) ++allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// GCC takes the free of the replaced operator delete for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
#pragma GCC diagnostic pop
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

#ifdef _WIN64
#define TEST_SYMBOL_PREFIX ""
#else
#define TEST_SYMBOL_PREFIX "_"
#endif

// The host's functions (host_<name>) and the forwarders exported in their place.
#define VIEWER_API(table, scope, result, host_result, unbound, name, params, args)                         \
  extern "C" host_result VIEWER_CALL host_##name params __asm__(TEST_SYMBOL_PREFIX "host_" #name);         \
  extern "C" host_result VIEWER_CALL uncounted_##name params __asm__(TEST_SYMBOL_PREFIX "uncounted_" #name); \
  extern "C" host_result VIEWER_CALL uncounted_##name params {                                              \
    host_call_uncounted pause;                                                                              \
    return host_##name args;                                                                                \
  }
VIEWER_API_LIST
VIEWER_API_MR_LIST
#undef VIEWER_API

namespace {

using viewer::ObjectId;

TEST(WideningAllocations, none_once_the_buffers_have_grown) {
  host::State& s = host::state();
  s.reset();
  s.recording = false;
  // storey > assembly (two parts, a nested assembly with one part) and a wall.
  const ObjectId storey = s.add_object(0, "storey", "IfcBuildingStorey").id;
  const ObjectId assembly = s.add_object(storey, "assembly", "IfcElementAssembly").id;
  const ObjectId part_a = s.add_object(assembly, "part_a", "IfcBeam").id;
  const ObjectId part_b = s.add_object(assembly, "part_b", "IfcPlate").id;
  const ObjectId inner = s.add_object(assembly, "inner", "IfcElementAssembly").id;
  const ObjectId inner_part = s.add_object(inner, "inner_part", "IfcMember").id;
  const ObjectId wall = s.add_object(storey, "wall", "IfcWall").id;
  s.find(wall)->has_representation = true;

  plugin_test::VisibleBatchWindow window;
  window.show();
  ASSERT_TRUE(frm_uda4 && frm_uda4->visible());
  Plugin& p = window.plugin();

  const std::vector<ObjectId> picked = {part_a, part_b, inner_part, wall};
  const auto raise_events = [&] {
    for (ObjectId id : std::vector<ObjectId>(s.selection)) s.set_selected(*s.find(id), false);
    for (ObjectId id : picked) s.set_selected(*s.find(id), true);
    s.hovered_pos_object = part_b;
    allocations = 0;
    counting = true;
    p.on_selection_change();
    p.on_hover();
    p.on_hover();  // the same object again
    counting = false;
    return allocations;
  };

  const long first = raise_events();
  EXPECT_LT(0, first) << "the first events grow the buffers (else nothing was counted)";
  EXPECT_EQ((std::vector<ObjectId>{assembly, assembly, inner, wall}), p.selection);
  EXPECT_EQ((std::vector<ObjectId>{part_a, part_b, inner}), s.hovered);

  EXPECT_EQ(0, raise_events()) << "second round";
  EXPECT_EQ(0, raise_events()) << "third round";
  EXPECT_EQ((std::vector<ObjectId>{assembly, assembly, inner, wall}), p.selection);

  // A smaller selection and another hovered object fit in the room there is.
  allocations = 0;
  for (ObjectId id : std::vector<ObjectId>(s.selection)) s.set_selected(*s.find(id), false);
  s.set_selected(*s.find(inner_part), true);
  s.hovered_pos_object = wall;
  counting = true;
  p.on_selection_change();
  p.on_hover();
  counting = false;
  EXPECT_EQ(0, allocations) << "smaller selection";
  EXPECT_EQ((std::vector<ObjectId>{inner}), p.selection);
  EXPECT_EQ((std::vector<ObjectId>{wall}), s.hovered);
  EXPECT_TRUE(s.violations.empty()) << (s.violations.empty() ? "" : s.violations.front());
}

}  // namespace
