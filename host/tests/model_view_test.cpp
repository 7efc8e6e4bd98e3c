// The host's model view and its object tree: the isometric projection, the
// painter's order and the pick of the front-most box, worked out by hand;
// then the main window on a virtual display: a box coloured through the
// exported API is painted in that colour, a click on it selects it and
// raises the plug-in's selection event, the pointer hovers it,
// get_view_rect answers the view's place on the screen, and the tree, filled
// as its branches open, shows an object deep in the model on demand.

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "forms/testing/modal_driver.h"
#include "forms/testing/window_capture.h"
#include "host/api/host_state.h"
#include "host_api_by_name.h"
#include "host_app.h"
#include "host_events.h"
#include "view_scene.h"

namespace {

using host::Object;
using host::ScreenPoint;

struct Box {
  double min[3];
  double max[3];
};

Object box_object(const Box& b, const char* entity = "IfcWall") {
  Object o;
  o.entity = entity;
  o.has_bounds = true;
  for (int k = 0; k < 3; ++k) {
    o.min[k] = b.min[k];
    o.max[k] = b.max[k];
  }
  return o;
}

TEST(ViewScene, projects_the_axes_isometrically) {
  // x to the right and up, y to the left and up, z straight up; screen y grows downwards.
  struct Row {
    double x, y, z, u, v;
  } rows[] = {
      {0, 0, 0, 0, 0},          {1, 0, 0, 0.8660254, -0.5}, {0, 1, 0, -0.8660254, -0.5},
      {0, 0, 1, 0, -1},         {2, 2, 0, 0, -2},           {1, -1, 3, 1.7320508, -3},
      {-1, -1, 1, 0, 0},  // along the line of sight: the same point as the origin
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const ScreenPoint p = host::project(rows[i].x, rows[i].y, rows[i].z);
    EXPECT_NEAR(rows[i].u, p.x, 1e-6) << "row " << i;
    EXPECT_NEAR(rows[i].v, p.y, 1e-6) << "row " << i;
  }
}

TEST(ViewScene, the_outline_of_a_cube_is_its_hexagon) {
  const std::vector<Object> objects{box_object({{0, 0, 0}, {1, 1, 1}})};
  const host::Scene scene = host::build_scene(objects, 10);
  ASSERT_EQ(1u, scene.boxes.size());
  ASSERT_EQ(6, scene.boxes[0].corners);
  // The six corners other than the nearest (0,0,1) and the farthest (1,1,0).
  const ScreenPoint want[] = {{0, 0}, {0.8660254, -0.5}, {0.8660254, -1.5}, {0, -2}, {-0.8660254, -1.5}, {-0.8660254, -0.5}};
  for (std::size_t i = 0; i < std::size(want); ++i) {
    bool found = false;
    for (int k = 0; k < 6; ++k)
      found = found || (std::fabs(want[i].x - scene.boxes[0].outline[k].x) < 1e-6 &&
                        std::fabs(want[i].y - scene.boxes[0].outline[k].y) < 1e-6);
    EXPECT_TRUE(found) << "corner " << i;
  }
  EXPECT_NEAR(-0.8660254, scene.left, 1e-6);
  EXPECT_NEAR(0.8660254, scene.right, 1e-6);
  EXPECT_NEAR(-2, scene.top, 1e-6);
  EXPECT_NEAR(0, scene.bottom, 1e-6);
  EXPECT_TRUE(host::contains(scene.boxes[0], {0, -1}));
  EXPECT_TRUE(host::contains(scene.boxes[0], {0.85, -1}));
  EXPECT_FALSE(host::contains(scene.boxes[0], {0.9, -1}));
  EXPECT_FALSE(host::contains(scene.boxes[0], {0, 0.1}));
}

TEST(ViewScene, a_front_box_wins_over_a_back_box_where_they_overlap) {
  const Box back{{0, 0, 0}, {1, 1, 1}};
  const Box front{{-1, 0, 0}, {0, 1, 1}};  // a smaller x: nearer the eye, seen left and below
  // The back cube's centre projects to (0, -1), the front's to (-0.866, -0.5).
  struct Row {
    ScreenPoint at;
    int want;  // 0 back, 1 front, -1 none
  } rows[] = {{{-0.433, -0.75}, 1}, {{0.8, -1.0}, 0}, {{-1.666, -0.5}, 1}, {{3, 3}, -1}, {{-0.866, -0.5}, 1}};
  for (int order = 0; order < 2; ++order) {
    std::vector<Object> objects;
    objects.push_back(box_object(order == 0 ? back : front));
    objects.push_back(box_object(order == 0 ? front : back));
    const std::size_t back_index = order == 0 ? 0 : 1, front_index = order == 0 ? 1 : 0;
    const host::Scene scene = host::build_scene(objects, 10);
    ASSERT_EQ(2u, scene.boxes.size());
    EXPECT_EQ(back_index, scene.boxes[0].object) << "order " << order << ": the back box is drawn first";
    for (std::size_t i = 0; i < std::size(rows); ++i) {
      const std::size_t at = host::box_at(scene, rows[i].at);
      if (rows[i].want < 0) {
        EXPECT_EQ(host::no_box, at) << "order " << order << " row " << i;
        continue;
      }
      ASSERT_NE(host::no_box, at) << "order " << order << " row " << i;
      EXPECT_EQ(rows[i].want == 1 ? front_index : back_index, scene.boxes[at].object) << "order " << order << " row " << i;
    }
  }
}

TEST(ViewScene, painters_order_puts_the_nearer_box_last) {
  struct Row {
    const char* what;
    Box near_box, far_box;
  } rows[] = {
      {"a column standing on a slab", {{8, 8, 0.2}, {8.3, 8.3, 3.2}}, {{0, 0, 0}, {10, 10, 0.2}}},
      {"a column before a wall", {{4, 2, 0}, {4.3, 2.3, 3}}, {{0, 5, 0}, {10, 5.2, 3}}},
      {"a wall before a column", {{0, 5, 0}, {10, 5.2, 3}}, {{4, 8, 0}, {4.3, 8.3, 3}}},
      {"an upper slab over a lower one", {{0, 0, 3}, {10, 10, 3.2}}, {{0, 0, 0}, {10, 10, 0.2}}},
      {"two cubes along x", {{0, 0, 0}, {1, 1, 1}}, {{2, 0, 0}, {3, 1, 1}}},
      {"two cubes along y", {{0, 0, 0}, {1, 1, 1}}, {{0, 1, 0}, {1, 2, 1}}},
      {"a beam on a long wall", {{0, 0, 3}, {10, 0.2, 3.3}}, {{0, 0, 0}, {10, 0.2, 3}}},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    for (int order = 0; order < 2; ++order) {
      std::vector<Object> objects;
      objects.push_back(box_object(order == 0 ? rows[i].near_box : rows[i].far_box));
      objects.push_back(box_object(order == 0 ? rows[i].far_box : rows[i].near_box));
      const host::Scene scene = host::build_scene(objects, 10);
      ASSERT_EQ(2u, scene.boxes.size()) << rows[i].what;
      EXPECT_EQ(order == 0 ? 0u : 1u, scene.boxes[1].object) << rows[i].what << ", order " << order;
    }
  }
}

TEST(ViewScene, draws_the_boxes_of_elements_without_children) {
  std::vector<Object> objects;
  struct Row {
    const char* entity;
    bool bounds, children, want;
  } rows[] = {
      {"IfcWall", true, false, true},           {"IfcBeam", true, false, true},
      {"IfcWall", false, false, false},         {"IfcElementAssembly", true, true, false},
      {"IfcSpace", true, false, false},         {"IfcOpeningElement", true, false, false},
      {"IfcBuildingStorey", true, false, false}, {"IfcSite", true, false, false},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    Object o = box_object({{0, 0, 0}, {1, 1, 1}}, rows[i].entity);
    o.has_bounds = rows[i].bounds;
    if (rows[i].children) o.children.push_back(42);
    EXPECT_EQ(rows[i].want, host::shown_in_view(o)) << "row " << i << " " << rows[i].entity;
  }
}

TEST(ViewScene, above_the_cap_only_the_largest_boxes_are_drawn) {
  const double sizes[] = {1, 5, 2, 4, 3};
  std::vector<Object> objects;
  for (std::size_t i = 0; i < std::size(sizes); ++i)
    objects.push_back(box_object({{10.0 * i, 0, 0}, {10.0 * i + sizes[i], sizes[i], sizes[i]}}));
  const host::Scene scene = host::build_scene(objects, 2);
  EXPECT_EQ(5u, scene.candidates);
  ASSERT_EQ(2u, scene.boxes.size());
  std::vector<std::size_t> drawn{scene.boxes[0].object, scene.boxes[1].object};
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ((std::vector<std::size_t>{1, 3}), drawn) << "the boxes of size 5 and 4";
  // The extent still covers every box: from the first cube's left to the last one's right.
  EXPECT_NEAR(-1 * 0.8660254, scene.left, 1e-6);
  EXPECT_NEAR((40 + 3) * 0.8660254, scene.right, 1e-6);
}

TEST(ViewScene, the_viewport_fits_the_scene_with_a_margin) {
  host::Scene scene;
  scene.left = -2, scene.right = 2, scene.top = -1, scene.bottom = 0;
  const host::Viewport v = host::fit(scene, 220, 120, 10);
  EXPECT_NEAR(50, v.scale, 1e-9);  // 200 / 4 beats 100 / 1
  const ScreenPoint left_top = v.to_pixels({-2, -1}), right_bottom = v.to_pixels({2, 0});
  EXPECT_NEAR(10, left_top.x, 1e-9);
  EXPECT_NEAR(35, left_top.y, 1e-9);
  EXPECT_NEAR(210, right_bottom.x, 1e-9);
  EXPECT_NEAR(85, right_bottom.y, 1e-9);
  const ScreenPoint back = v.from_pixels({110, 60});
  EXPECT_NEAR(0, back.x, 1e-9);
  EXPECT_NEAR(-0.5, back.y, 1e-9);
}

// ---- The main window on a virtual display ----

void* vh() { return host::state().viewer_handle(); }

std::vector<std::string> events;
void VIEWER_CALL selection_changed() { events.push_back("selection"); }
void VIEWER_CALL hovered() { events.push_back("hover"); }

void pump() {
  for (int round = 0; round < 5; ++round) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(20);
  }
}

// A small house: a slab and three walls in a storey.
struct ViewHost : ::testing::Test {
  viewer::ObjectId slab = 0, wall_a = 0, wall_b = 0, wall_c = 0;
  std::unique_ptr<host::HostApp> app;

  ViewHost() {
    host::state().reset();
    events.clear();
    host::State& s = host::state();
    const auto project = s.add_object(0, "project", "IfcProject", L"Project").id;
    const auto storey = s.add_object(project, "storey", "IfcBuildingStorey", L"Storey").id;
    auto add = [&](const char* gid, const char* entity, Box b) {
      Object& o = s.add_object(storey, gid, entity, L"");
      o.has_bounds = true;
      for (int k = 0; k < 3; ++k) o.min[k] = b.min[k], o.max[k] = b.max[k];
      return o.id;
    };
    slab = add("slab", "IfcSlab", {{0, 0, 0}, {12, 8, 0.3}});
    wall_a = add("wall_a", "IfcWall", {{0, 0, 0.3}, {4, 0.3, 3}});
    wall_b = add("wall_b", "IfcWall", {{4, 0, 0.3}, {8, 0.3, 3}});
    wall_c = add("wall_c", "IfcWall", {{8, 0, 0.3}, {12, 0.3, 3}});
    s.ifc_path = L"Z:\\house.ifc";
    s.model_loaded = true;
    s.plugin_loaded = true;
    API(on_selection_change)(vh(), selection_changed);
    API(on_hover)(vh(), hovered);
    // The display's pointer away from the window, so that only the test moves it.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    app = std::make_unique<host::HostApp>();
    ShowWindow(app->window().handle(), SW_SHOWNORMAL);
    app->window().model_changed();
    pump();
    events.clear();
  }
  ~ViewHost() override {
    app->shut_down();
    host::state().reset();
  }

  HWND view() { return app->window().view_handle(); }

  // The view's client pixels, 0x00RRGGBB.
  forms::testing::picture client_picture(POINT& client_origin_in_picture) {
    RECT window{};
    GetWindowRect(view(), &window);
    POINT origin{0, 0};
    ClientToScreen(view(), &origin);
    client_origin_in_picture = {origin.x - window.left, origin.y - window.top};
    return forms::testing::capture_window(view());
  }

  // The client points painted in one colour.
  std::vector<POINT> points_in(std::uint32_t rgb) {
    POINT origin{};
    const forms::testing::picture p = client_picture(origin);
    RECT client{};
    GetClientRect(view(), &client);
    std::vector<POINT> found;
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x)
        if (p.at(x + origin.x, y + origin.y) == rgb) found.push_back({x, y});
    return found;
  }
};

POINT middle_of(const std::vector<POINT>& points) { return points[points.size() / 2]; }

LPARAM at(POINT p) { return MAKELPARAM(p.x, p.y); }

TEST_F(ViewHost, a_box_is_painted_in_the_colour_the_api_set) {
  // 0xAABBGGRR: red 0xFF0000FF, green 0xFF00FF00.
  API(set_object_color)(vh(), wall_a, 0xFF0000FFu, true);
  API(set_object_color)(vh(), wall_c, 0xFF00FF00u, true);
  app->window().refresh();
  pump();
  const std::vector<POINT> red = points_in(0xFF0000), green = points_in(0x00FF00);
  EXPECT_GT(red.size(), 200u) << "wall a in red";
  EXPECT_GT(green.size(), 200u) << "wall c in green";
  ASSERT_FALSE(red.empty());
  ASSERT_FALSE(green.empty());
  // Wall a lies at a smaller x than wall c: further left on the screen.
  EXPECT_LT(middle_of(red).x, middle_of(green).x);
  // The box under the red pixels is wall a's.
  EXPECT_EQ(wall_a, app->window().view_object_at(middle_of(red)));

  // Back to its own colour: no red left.
  API(set_object_default_color)(vh(), wall_a, true);
  app->window().refresh();
  pump();
  EXPECT_EQ(0u, points_in(0xFF0000).size());
}

TEST_F(ViewHost, a_click_selects_the_box_under_the_pointer_and_raises_the_selection_event) {
  API(set_object_color)(vh(), wall_b, 0xFF0000FFu, true);
  API(set_object_color)(vh(), wall_c, 0xFF00FF00u, true);
  app->window().refresh();
  pump();
  const std::vector<POINT> red = points_in(0xFF0000), green = points_in(0x00FF00);
  ASSERT_FALSE(red.empty());
  ASSERT_FALSE(green.empty());

  SendMessageW(view(), WM_LBUTTONDOWN, MK_LBUTTON, at(middle_of(red)));
  SendMessageW(view(), WM_LBUTTONUP, 0, at(middle_of(red)));
  pump();
  EXPECT_EQ(std::vector<viewer::ObjectId>{wall_b}, host::state().selection);
  EXPECT_EQ(std::vector<std::string>{"selection"}, events);

  // Ctrl adds another, a Ctrl click on a selected one takes it out.
  SendMessageW(view(), WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, at(middle_of(green)));
  pump();
  EXPECT_EQ((std::vector<viewer::ObjectId>{wall_b, wall_c}), host::state().selection);
  SendMessageW(view(), WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, at(middle_of(red)));
  pump();
  EXPECT_EQ(std::vector<viewer::ObjectId>{wall_c}, host::state().selection);
  EXPECT_EQ((std::vector<std::string>{"selection", "selection", "selection"}), events);

  // A plain click on a point outside every box changes nothing.
  SendMessageW(view(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  pump();
  EXPECT_EQ(std::vector<viewer::ObjectId>{wall_c}, host::state().selection);
  EXPECT_EQ(3u, events.size());

  // The selected wall is outlined in the selection's blue.
  EXPECT_GT(points_in(0x0078D7).size(), 20u);
}

TEST_F(ViewHost, the_pointer_hovers_the_box_under_it) {
  API(set_object_color)(vh(), wall_a, 0xFF0000FFu, true);
  app->window().refresh();
  pump();
  const std::vector<POINT> red = points_in(0xFF0000);
  ASSERT_FALSE(red.empty());
  SendMessageW(view(), WM_MOUSEMOVE, 0, at(middle_of(red)));
  pump();
  EXPECT_EQ(std::vector<viewer::ObjectId>{wall_a}, host::state().hovered);
  EXPECT_EQ(wall_a, host::state().hovered_pos_object);
  EXPECT_EQ(std::vector<std::string>{"hover"}, events);
  // Moving within the same box raises nothing new.
  SendMessageW(view(), WM_MOUSEMOVE, 0, at(red.front()));
  pump();
  EXPECT_EQ(1u, events.size());
  // Off every box: nothing hovered.
  SendMessageW(view(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  pump();
  EXPECT_TRUE(host::state().hovered.empty());
  EXPECT_EQ((std::vector<std::string>{"hover", "hover"}), events);
}

int context_item = 0;
int clicked_item = -1;
void VIEWER_CALL context_item_clicked() { clicked_item = API(clicked_button)(vh()); }
void VIEWER_CALL context_menu_opens() {
  events.push_back("context menu");
  if (!context_item) context_item = API(create_small_button)(vh(), -1, context_item_clicked);
  API(set_button_text)(vh(), context_item, L"Mark", nullptr);
  API(add_context_button)(vh(), context_item);
}

TEST_F(ViewHost, a_right_click_selects_the_box_and_opens_the_context_menu) {
  context_item = 0;
  clicked_item = -1;
  API(on_context_menu)(vh(), context_menu_opens);
  API(set_object_color)(vh(), wall_c, 0xFF0000FFu, true);
  app->window().refresh();
  pump();
  const std::vector<POINT> red = points_in(0xFF0000);
  ASSERT_FALSE(red.empty());
  // The menu is driven by its keys: the first item, then Enter.
  forms::testing::modal_driver menu(forms::testing::class_is(L"#32768"), [](HWND h) {
    PostMessageW(h, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(h, WM_KEYDOWN, VK_RETURN, 0);
  });
  SendMessageW(view(), WM_RBUTTONDOWN, MK_RBUTTON, at(middle_of(red)));
  SendMessageW(view(), WM_RBUTTONUP, 0, at(middle_of(red)));
  pump();
  EXPECT_TRUE(menu.done());
  EXPECT_FALSE(menu.timed_out());
  EXPECT_EQ(std::vector<viewer::ObjectId>{wall_c}, host::state().selection) << "the wall under the pointer";
  EXPECT_EQ((std::vector<std::string>{"selection", "context menu"}), events);
  EXPECT_EQ(context_item, clicked_item) << "the menu's item ran its callback";
}

TEST_F(ViewHost, get_view_rect_answers_the_views_client_area_on_the_screen) {
  for (int round = 0; round < 2; ++round) {
    if (round == 1) {  // moved and resized: the answer follows
      SetWindowPos(app->window().handle(), nullptr, 70, 90, 800, 560, SWP_NOZORDER);
      pump();
    }
    RECT client{};
    GetClientRect(view(), &client);
    POINT corner{0, 0};
    ClientToScreen(view(), &corner);
    viewer::ViewRect rect;
    std::memset(&rect, 0x11, sizeof rect);
    API(get_view_rect)(vh(), &rect);
    EXPECT_EQ(corner.x, rect.left) << "round " << round;
    EXPECT_EQ(corner.y, rect.top) << "round " << round;
    // The record's other bytes are the host's own: they carry its fill pattern.
    for (unsigned char b : rect.reserved) EXPECT_EQ(0xCD, b) << "round " << round;
    EXPECT_EQ(corner.x + client.right, host::state().view_right) << "round " << round;
    EXPECT_EQ(corner.y + client.bottom, host::state().view_bottom) << "round " << round;
    EXPECT_GT(client.right, 200) << "round " << round << ": the view takes most of the window";
  }
}

// A big storey: its elements get items only when it is opened.
TEST(ObjectTreeOnDemand, an_object_deep_in_a_big_model_is_shown_when_asked) {
  host::state().reset();
  events.clear();
  host::State& s = host::state();
  const auto project = s.add_object(0, "project", "IfcProject", L"Project").id;
  const auto building = s.add_object(project, "building", "IfcBuilding", L"Building").id;
  const auto storey = s.add_object(building, "storey", "IfcBuildingStorey", L"Storey").id;
  for (int i = 0; i < 5000; ++i) s.add_object(storey, "wall" + std::to_string(i), "IfcWall", L"Wall");
  const auto assembly = s.add_object(storey, "assembly", "IfcElementAssembly", L"Frame").id;
  const auto part = s.add_object(assembly, "part", "IfcPlate", L"Deep plate").id;
  s.model_loaded = true;
  s.plugin_loaded = true;
  {
    host::HostApp app;
    ShowWindow(app.window().handle(), SW_SHOWNORMAL);
    app.window().model_changed();
    pump();
    HWND tree = app.window().tree_handle();
    EXPECT_LT(static_cast<unsigned>(SendMessageW(tree, TVM_GETCOUNT, 0, 0)), 100u)
        << "the storey's 5001 elements wait until it is opened";
    EXPECT_NE(nullptr, app.window().tree_item(storey));
    EXPECT_EQ(nullptr, app.window().tree_item(part));

    // Selected while it has no item: nothing to draw, nothing breaks.
    host::user_select({part});
    app.window().refresh();
    pump();
    EXPECT_EQ(nullptr, app.window().tree_item(part));

    ASSERT_TRUE(app.window().reveal_in_tree(part));
    pump();
    const HTREEITEM item = app.window().tree_item(part);
    ASSERT_NE(nullptr, item);
    // The item shows and names the part.
    RECT r{};
    ASSERT_TRUE(TreeView_GetItemRect(tree, item, &r, TRUE));
    RECT client{};
    GetClientRect(tree, &client);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.bottom, client.bottom);
    wchar_t text[64] = L"";
    TVITEMW tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = 64;
    ASSERT_TRUE(SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv)));
    EXPECT_EQ(std::wstring(L"Deep plate  [IfcPlate]"), text);
    // Shown selected: the selection's blue behind its text.
    const forms::testing::picture p = forms::testing::capture_window(tree);
    RECT window{};
    GetWindowRect(tree, &window);
    POINT origin{0, 0};
    ClientToScreen(tree, &origin);
    int blue = 0;
    for (int x = r.left; x < r.right; ++x)
      for (int y = r.top; y < r.bottom; ++y)
        if (p.at(origin.x - window.left + x, origin.y - window.top + y) == 0x0078D7u) ++blue;
    EXPECT_GT(blue, (r.right - r.left) * 2) << "the item's text on the selection's blue";
    app.shut_down();
  }
  host::state().reset();
}

}  // namespace
