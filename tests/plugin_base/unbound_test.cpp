// A host that exports none of the API: every pointer stays null and every
// wrapper answers its fixed default, before and after binding.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>

#include "plugin_base/viewer_api.h"

namespace {

// Calls a wrapper with each parameter value-initialized (zero, false or null), so every wrapper in
// the lists can be called without knowing its parameter types; R and A... are deduced from the
// wrapper's own type.
template <typename R, typename... A>
R call_with_defaults(R (*wrapper)(A...)) {
  return wrapper(A{}...);
}

// The default a wrapper answers follows from its result alone: false, 0.0,
// null or 0; the only exceptions are the unit factor (1.0) and the four
// image-drawing functions (1).
template <typename R>
R expected_default(const std::string& name) {
  // The order of the cases matters: bool is tested before the integral fallback, so a bool result
  // must be false and is never compared with 0 through an int.
  if constexpr (std::is_same_v<R, bool>) {
    return false;
  } else if constexpr (std::is_floating_point_v<R>) {
    return name == "get_unit_factor" ? 1.0 : 0.0;
  } else if constexpr (std::is_pointer_v<R>) {
    return nullptr;
  } else {
    // Any other result type, integer or record, is compared with the int 1 or 0, so such a type
    // must be constructible from an int and comparable by EXPECT_EQ.
    for (const char* drawing : {"draw_image", "draw_absolute_image", "draw_image_file", "draw_absolute_image_file"})
      if (name == drawing) return 1;
    return 0;
  }
}

// A void wrapper is only called: the test can catch a crash but checks no result. Any other
// wrapper is compared with expected_default, and its name is streamed into the failure message.
template <typename R, typename... A>
void expect_default(const char* name, R (*wrapper)(A...)) {
  if constexpr (std::is_void_v<R>) {
    call_with_defaults(wrapper);  // nothing to answer, and nothing may happen
  } else {
    EXPECT_EQ(expected_default<R>(name), call_with_defaults(wrapper)) << name;
  }
}

// These macros turn the list's scope token into a qualifier, so SCOPE_##scope name gives ::name,
// or for scope viewer, ::viewer::cross_sections_style.
#define SCOPE_GLOBAL ::
#define SCOPE_viewer ::viewer::

void expect_every_default() {
#define VIEWER_API(table, scope, result, host_result, unbound, name, params, args) \
  expect_default(#name, &SCOPE_##scope name);
  VIEWER_API_LIST
  VIEWER_API_MR_LIST
#undef VIEWER_API
}

TEST(UnboundHost, wrappers_answer_their_defaults_before_binding) { expect_every_default(); }

// Both tables are loaded against a host that exports nothing. Each pointer that ends up bound gets
// its own failure naming it, and the defaults are then checked again, because binding must not
// change what a wrapper answers.
TEST(UnboundHost, binding_leaves_every_pointer_null_and_defaults_hold) {
  load_viewer_functions();
  load_viewer_plugin_mr_functions();
  int bound = 0;
#define VIEWER_API(table, scope, result, host_result, unbound, name, params, args) \
  if (viewer::p_##name) {                                                         \
    ADD_FAILURE() << #name " is bound";                                           \
    ++bound;                                                                      \
  }
  VIEWER_API_LIST
  VIEWER_API_MR_LIST
#undef VIEWER_API
  EXPECT_EQ(0, bound);
  expect_every_default();
}

TEST(UnboundHost, spot_checks_of_the_default_table) {
  EXPECT_EQ(1.0, get_unit_factor(nullptr));
  EXPECT_EQ(1, draw_image(nullptr, nullptr, 0.0));
  EXPECT_EQ(1, draw_absolute_image_file(nullptr, nullptr, 0.0));
  EXPECT_EQ(0, get_transparency(nullptr));
  EXPECT_EQ(0.0, get_volume(nullptr));
  EXPECT_EQ(nullptr, get_text(nullptr, "btn_uda3"));
  EXPECT_EQ(nullptr, get_user_data(nullptr, 5));
  EXPECT_EQ(0, clicked_button(nullptr));
  EXPECT_FALSE(load_texts(nullptr, L"x"));
}

// Each record is filled with 0xAB bytes and compared byte for byte after the call, so any write an
// unbound wrapper made to the record it was handed shows up. HoveredPos starts zeroed, so here
// only object_id is checked.
TEST(UnboundHost, records_handed_to_the_host_stay_as_they_were) {
  viewer::ObjectId id = 42;
  viewer::ObjectInfo info;
  std::memset(&info, 0xAB, sizeof info);
  viewer::ObjectInfo info_before = info;
  get_object_info(nullptr, &id, &info, 1);
  EXPECT_EQ(0, std::memcmp(&info_before, &info, sizeof info));

  viewer::ObjectInfo2 info2;
  std::memset(&info2, 0xAB, sizeof info2);
  viewer::ObjectInfo2 info2_before = info2;
  get_object_info2(nullptr, &id, &info2, 1);
  EXPECT_EQ(0, std::memcmp(&info2_before, &info2, sizeof info2));

  viewer::ViewRect rect;
  std::memset(&rect, 0xAB, sizeof rect);
  viewer::ViewRect rect_before = rect;
  get_view_rect(nullptr, &rect);
  EXPECT_EQ(0, std::memcmp(&rect_before, &rect, sizeof rect));

  viewer::HoveredPos pos{};
  get_hovered_pos(nullptr, &pos);
  EXPECT_EQ(0u, pos.object_id);
}

}  // namespace
