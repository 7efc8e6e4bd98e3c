// The host's model view and its object tree: the isometric projection, the
// objects drawn (bodies, not openings or drawings, an element made of parts
// through its parts), the painter's order of boxes in their own orientation
// and the pick of the front-most box, worked out by hand; then the main
// window on a virtual display: a box coloured through the exported API is
// painted in that colour, a click on it selects it and raises the plug-in's
// selection event, the pointer hovers it, get_view_rect answers the view's
// place on the screen, and the tree, filled as its branches open, shows an
// object deep in the model on demand; and two small IFC models of our own
// opened into the host: a wall with an opening drawn and coloured, plan
// drawings left out, rafters drawn along their slope.

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "forms/testing/modal_driver.h"
#include "forms/testing/window_capture.h"
#include "host/api/host_state.h"
#include "host_api_by_name.h"
#include "host_app.h"
#include "host_events.h"
#include "model_loader.h"
#include "tests/support/test_paths.h"
#include "view_scene.h"

namespace {

using host::Object;
using host::ScreenPoint;
using host::Solid;

struct Box {
  double min[3];
  double max[3];
};

Solid solid_of(const Box& b) {
  Solid s;
  for (int k = 0; k < 3; ++k) {
    s.corner[k] = b.min[k];
    s.edge[k][k] = b.max[k] - b.min[k];
  }
  return s;
}

// Objects with their bodies, as the view reads them from the state. Ids
// count from 1; parent 0 is none.
struct Drawing {
  std::vector<Object> objects;
  std::vector<Solid> bodies;
  std::size_t add(const Solid& body, const char* entity = "IfcWall", viewer::ObjectId parent = 0, bool has_body = true) {
    Object o;
    o.id = objects.size() + 1;
    o.parent = parent;
    o.entity = entity;
    o.has_bounds = true;
    if (has_body) {
      o.body = static_cast<std::uint32_t>(bodies.size());
      bodies.push_back(body);
    }
    if (parent != 0) objects[parent - 1].children.push_back(o.id);
    objects.push_back(o);
    return objects.size() - 1;
  }
  std::size_t add(const Box& b, const char* entity = "IfcWall") { return add(solid_of(b), entity); }
  host::Scene scene(std::size_t cap = 10) const { return host::build_scene(objects, bodies, cap); }
};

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

bool has_corner(const host::SceneBox& box, ScreenPoint want) {
  for (int k = 0; k < box.corners; ++k)
    if (std::fabs(want.x - box.outline[k].x) < 1e-6 && std::fabs(want.y - box.outline[k].y) < 1e-6) return true;
  return false;
}

TEST(ViewScene, the_outline_of_a_cube_is_its_hexagon) {
  Drawing d;
  d.add(Box{{0, 0, 0}, {1, 1, 1}});
  const host::Scene scene = d.scene();
  ASSERT_EQ(1u, scene.boxes.size());
  ASSERT_EQ(6, scene.boxes[0].corners);
  // The six corners other than the nearest (0,0,1) and the farthest (1,1,0).
  const ScreenPoint want[] = {{0, 0}, {0.8660254, -0.5}, {0.8660254, -1.5}, {0, -2}, {-0.8660254, -1.5}, {-0.8660254, -0.5}};
  for (std::size_t i = 0; i < std::size(want); ++i) EXPECT_TRUE(has_corner(scene.boxes[0], want[i])) << "corner " << i;
  EXPECT_NEAR(-0.8660254, scene.left, 1e-6);
  EXPECT_NEAR(0.8660254, scene.right, 1e-6);
  EXPECT_NEAR(-2, scene.top, 1e-6);
  EXPECT_NEAR(0, scene.bottom, 1e-6);
  EXPECT_TRUE(host::contains(scene.boxes[0], {0, -1}));
  EXPECT_TRUE(host::contains(scene.boxes[0], {0.85, -1}));
  EXPECT_FALSE(host::contains(scene.boxes[0], {0.9, -1}));
  EXPECT_FALSE(host::contains(scene.boxes[0], {0, 0.1}));
}

TEST(ViewScene, a_turned_body_is_drawn_as_its_own_box) {
  // A unit cube turned 45 degrees about z: corners (0,0), (1,1), (-1,1),
  // (0,2) on the floor, 1 high. Seen from (-1,-1,1) its outline is the
  // rectangle from u = -2 cos 30 to 0 and v = -2 to 0 (the corners
  // (0,0,0), (0,0,1) and (1,1,0) project onto its right side).
  Solid turned;
  const double e[3][3] = {{1, 1, 0}, {-1, 1, 0}, {0, 0, 1}};
  std::memcpy(turned.edge, e, sizeof e);
  Drawing d;
  d.add(turned);
  const host::Scene scene = d.scene();
  ASSERT_EQ(1u, scene.boxes.size());
  EXPECT_EQ(4, scene.boxes[0].corners);
  for (ScreenPoint want : {ScreenPoint{0, 0}, ScreenPoint{0, -2}, ScreenPoint{-1.7320508, -2}, ScreenPoint{-1.7320508, 0}})
    EXPECT_TRUE(has_corner(scene.boxes[0], want)) << want.x << " " << want.y;
  EXPECT_NEAR(-1.7320508, scene.left, 1e-6);
  EXPECT_NEAR(0, scene.right, 1e-6);
  // Inside the hexagon of its world box (x from -1 to 1) but right of the
  // turned box: (1, 0, 0.5) projects to (0.866, -1).
  const ScreenPoint beside = host::project(1, 0, 0.5);
  EXPECT_EQ(host::no_box, host::box_at(scene, beside));
  EXPECT_EQ(0u, host::box_at(scene, {-0.8660254, -1}));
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
    Drawing d;
    d.add(order == 0 ? back : front);
    d.add(order == 0 ? front : back);
    const std::size_t back_index = order == 0 ? 0 : 1, front_index = order == 0 ? 1 : 0;
    const host::Scene scene = d.scene();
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
  // A plate rising 45 degrees along x, 10 m deep along y, 0.14 m thick,
  // over a block under its middle near y = 0: the plate's lower face parts
  // them, the plate is nearer, though its centre (y = 5) lies farther from
  // the eye than the block's (-x - y + z: -4.9 against -2.05).
  Solid plate;
  const double pe[3][3] = {{4, 0, 4}, {0, 10, 0}, {-0.1, 0, 0.1}};
  std::memcpy(plate.edge, pe, sizeof pe);
  const Solid block = solid_of({{2, 0.5, 1}, {3, 1.5, 1.9}});
  // A wall and a window sunk into it right of its middle (the window's
  // centre lies farther than the wall's): the window shows on the wall.
  const Solid wall = solid_of({{0, 0, 0}, {10, 0.3, 3}});
  const Solid window = solid_of({{7, 0.1, 1}, {8, 0.2, 2}});
  struct Row {
    const char* what;
    Solid near_box, far_box;
  } rows[] = {
      {"a column standing on a slab", solid_of({{8, 8, 0.2}, {8.3, 8.3, 3.2}}), solid_of({{0, 0, 0}, {10, 10, 0.2}})},
      {"a column before a wall", solid_of({{4, 2, 0}, {4.3, 2.3, 3}}), solid_of({{0, 5, 0}, {10, 5.2, 3}})},
      {"a wall before a column", solid_of({{0, 5, 0}, {10, 5.2, 3}}), solid_of({{4, 8, 0}, {4.3, 8.3, 3}})},
      {"an upper slab over a lower one", solid_of({{0, 0, 3}, {10, 10, 3.2}}), solid_of({{0, 0, 0}, {10, 10, 0.2}})},
      {"two cubes along x", solid_of({{0, 0, 0}, {1, 1, 1}}), solid_of({{2, 0, 0}, {3, 1, 1}})},
      {"two cubes along y", solid_of({{0, 0, 0}, {1, 1, 1}}), solid_of({{0, 1, 0}, {1, 2, 1}})},
      {"a beam on a long wall", solid_of({{0, 0, 3}, {10, 0.2, 3.3}}), solid_of({{0, 0, 0}, {10, 0.2, 3}})},
      {"a sloping plate over a block", plate, block},
      {"a window in its wall", window, wall},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    for (int order = 0; order < 2; ++order) {
      Drawing d;
      d.add(order == 0 ? rows[i].near_box : rows[i].far_box);
      d.add(order == 0 ? rows[i].far_box : rows[i].near_box);
      const host::Scene scene = d.scene();
      ASSERT_EQ(2u, scene.boxes.size()) << rows[i].what;
      EXPECT_EQ(order == 0 ? 0u : 1u, scene.boxes[1].object) << rows[i].what << ", order " << order;
    }
  }
  // What is picked follows what is drawn: the plate over the block's
  // centre, the window in the wall.
  struct Pick {
    Solid first, second;
    double x, y, z;  // a point of the first, hidden by the second or on it
  } picks[] = {{block, plate, 2.5, 1, 1.45}, {wall, window, 7.5, 0.1, 1.5}};
  for (const Pick& k : picks) {
    Drawing d;
    d.add(k.first);
    d.add(k.second);
    const host::Scene scene = d.scene();
    const std::size_t at = host::box_at(scene, host::project(k.x, k.y, k.z));
    ASSERT_NE(host::no_box, at);
    EXPECT_EQ(1u, scene.boxes[at].object) << k.x << " " << k.y << " " << k.z;
  }
}

TEST(ViewScene, only_boxes_whose_outlines_overlap_are_ordered) {
  // A high wall behind a post (along y), the post behind a low beam (along
  // x). The beam lies under the wall (along z), but on the screen the wall
  // shows above the beam's end and their outlines do not meet, only the
  // rectangles around them: ordering them too would close a circle and
  // could put the beam before the post.
  const Box post{{3, 1, 4}, {3.25, 1.25, 8}};
  const Box wall{{2, 2, 7}, {5, 2.5, 12}};
  const Box beam{{2, 0, 3}, {2.75, 6, 5}};
  const Box* orders[][3] = {{&post, &wall, &beam}, {&beam, &post, &wall}, {&wall, &beam, &post}};
  for (const auto& order : orders) {
    Drawing d;
    for (const Box* b : order) d.add(*b);
    const host::Scene scene = d.scene();
    ASSERT_EQ(3u, scene.boxes.size());
    std::vector<const Box*> drawn;
    for (const host::SceneBox& b : scene.boxes) drawn.push_back(order[b.object]);
    EXPECT_EQ((std::vector<const Box*>{&wall, &post, &beam}), drawn);
    // Where the post's front face and the beam meet on the screen, the beam is in front.
    const std::size_t at = host::box_at(scene, host::project(3, 1, 4.5));
    ASSERT_NE(host::no_box, at);
    EXPECT_EQ(&beam, order[scene.boxes[at].object]);
  }
}

TEST(ViewScene, draws_bodies_not_openings_drawings_or_elements_made_of_parts) {
  Drawing d;
  const Solid any = solid_of({{0, 0, 0}, {1, 1, 1}});
  struct Node {
    const char* name;
    const char* entity;
    const char* parent;  // "" for none
    bool body, drawn;
  } nodes[] = {
      {"storey", "IfcBuildingStorey", "", true, false},
      {"wall", "IfcWall", "storey", true, true},  // its opening is no part of it
      {"window opening", "IfcOpeningElement", "wall", true, false},
      {"slab", "IfcSlab", "storey", true, true},
      {"stair hole", "IfcOpeningStandardCase", "slab", true, false},
      {"beam", "IfcBeam", "storey", true, true},
      {"notch", "IfcVoidingFeature", "beam", true, false},
      {"truss", "IfcElementAssembly", "storey", false, false},  // no body: drawn through its parts
      {"rafter", "IfcMember", "truss", true, true},
      {"balcony", "IfcElementAssembly", "storey", true, false},  // a body and parts: the parts
      {"balcony slab", "IfcPlate", "balcony", true, true},
      {"frame", "IfcElementAssembly", "storey", true, false},  // a part further down is drawn
      {"sub-frame", "IfcElementAssembly", "frame", false, false},
      {"post", "IfcColumn", "sub-frame", true, true},
      {"stair", "IfcStair", "storey", true, true},  // its only part has no body
      {"flight", "IfcStairFlight", "stair", false, false},
      {"dimension", "IfcAnnotation", "storey", false, false},
      {"kitchen", "IfcSpace", "storey", true, false},
      {"site", "IfcSite", "", true, false},
      {"pane", "IfcPlate", "window opening", true, true},  // under an opening: no part of the wall
  };
  std::vector<std::string> names;
  for (const Node& n : nodes) {
    viewer::ObjectId parent = 0;
    for (std::size_t k = 0; k < names.size(); ++k)
      if (names[k] == n.parent) parent = d.objects[k].id;
    d.add(any, n.entity, parent, n.body);
    names.push_back(n.name);
  }
  const std::vector<bool> drawn = host::drawn_in_view(d.objects);
  ASSERT_EQ(std::size(nodes), drawn.size());
  for (std::size_t i = 0; i < std::size(nodes); ++i) EXPECT_EQ(nodes[i].drawn, drawn[i]) << nodes[i].name;
  // The scene holds exactly those.
  std::set<std::string> in_scene, want;
  for (const host::SceneBox& b : d.scene(100).boxes) in_scene.insert(names[b.object]);
  for (const Node& n : nodes)
    if (n.drawn) want.insert(n.name);
  EXPECT_EQ(want, in_scene);
}

TEST(ViewScene, above_the_cap_only_the_largest_boxes_are_drawn) {
  const double sizes[] = {1, 5, 2, 4, 3};
  Drawing d;
  for (std::size_t i = 0; i < std::size(sizes); ++i) d.add(Box{{10.0 * i, 0, 0}, {10.0 * i + sizes[i], sizes[i], sizes[i]}});
  const host::Scene scene = d.scene(2);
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

// The host's main window on the state, with helpers that read the view's pixels.
struct ShownHost : ::testing::Test {
  std::unique_ptr<host::HostApp> app;

  void show() {
    // The display's pointer away from the window, so that only the test moves it.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    app = std::make_unique<host::HostApp>();
    ShowWindow(app->window().handle(), SW_SHOWNORMAL);
    app->window().model_changed();
    pump();
    events.clear();
  }
  ~ShownHost() override {
    if (app) app->shut_down();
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

// A small house: a slab and three walls in a storey.
struct ViewHost : ShownHost {
  viewer::ObjectId slab = 0, wall_a = 0, wall_b = 0, wall_c = 0;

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
      s.set_body(o, solid_of(b));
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
    show();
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

// ---- Small models of our own, opened into the host ----

const std::wstring test_models = test_support::windows_path(YOLM_TEST_MODELS);
const wchar_t* const walls_model = L"walls_and_openings.ifc";
const wchar_t* const roof_model = L"roof_and_assemblies.ifc";

::testing::AssertionResult open_model(const wchar_t* file) {
  host::state().reset();
  host::state().plugin_loaded = true;
  std::string error;
  if (!host::load_ifc_model(test_models + L"\\" + file, error)) return ::testing::AssertionFailure() << error;
  return ::testing::AssertionSuccess();
}

viewer::ObjectId id_of(const char* global_id) { return API(calculate_object_id)(vh(), global_id); }

TEST(ModelFiles, the_view_draws_bodies_not_openings_drawings_or_assemblies_made_of_parts) {
  struct Row {
    const wchar_t* file;
    std::set<std::wstring> drawn;
  } rows[] = {
      // Not: the openings (window, door, stair hole, notch), the annotation,
      // the plan symbol and surface, the reference line, the spatial structure.
      {walls_model, {L"South wall", L"Window", L"Inner wall", L"Door", L"Garden wall", L"Floor slab", L"Ridge beam"}},
      // Not: the window opening, the truss (no body), the balcony (a body,
      // but drawn through its parts), the annotation.
      {roof_model, {L"Front wall", L"Window", L"Left rafter", L"Right rafter", L"Brace", L"Balcony slab", L"Balcony railing"}},
  };
  for (const Row& r : rows) {
    ASSERT_TRUE(open_model(r.file));
    const host::State& s = host::state();
    const host::Scene scene = host::build_scene(s.objects, s.bodies, host::ModelView::box_cap);
    std::set<std::wstring> drawn;
    for (const host::SceneBox& b : scene.boxes) drawn.insert(s.objects[b.object].name);
    EXPECT_EQ(r.drawn, drawn) << test_support::narrow(r.file);
    EXPECT_EQ(r.drawn.size(), scene.boxes.size()) << test_support::narrow(r.file);
  }
  host::state().reset();
}

TEST(ModelFiles, the_sample_house_has_its_rafters_drawn_after_the_floor_under_them) {
  // The FZK house: the attic's floor slab lies 2.5 to 2.7 m up, the 42
  // rafters of the roof above it from 2.91 m; where they meet on the screen
  // the slab must be drawn first. (Its walls, drawn uncut, reach through the
  // roof: their boxes leave no order that suits every pair.)
  host::state().reset();
  host::state().plugin_loaded = true;
  std::string error;
  ASSERT_TRUE(host::load_ifc_model(test_support::windows_path(YOLM_IFC_FIXTURES) + L"\\AC20-FZK-Haus.ifc", error)) << error;
  const host::State& s = host::state();
  const host::Scene scene = host::build_scene(s.objects, s.bodies, host::ModelView::box_cap);
  std::size_t slab = scene.boxes.size(), rafters = 0;
  for (std::size_t i = 0; i < scene.boxes.size(); ++i) {
    const Object& o = s.objects[scene.boxes[i].object];
    if (o.global_id == "2RGlQk4xH47RHK93zcTzUL") slab = i;
    if (o.entity != "IfcMember") continue;
    ++rafters;
    EXPECT_LT(slab, i) << "rafter " << test_support::narrow(o.name);
  }
  EXPECT_EQ(42u, rafters);
  EXPECT_LT(slab, scene.boxes.size());
  host::state().reset();
}

struct ModelFileView : ShownHost {
  void open(const wchar_t* file) {
    ASSERT_TRUE(open_model(file));
    show();
  }
  void repaint() {
    app->window().refresh();
    pump();
  }
};

// 0xAABBGGRR
constexpr viewer::Color red = 0xFF0000FFu, yellow = 0xFF00FFFFu, green = 0xFF00FF00u;

TEST_F(ModelFileView, a_wall_with_openings_is_drawn_coloured_and_outlined_and_plan_drawings_are_not) {
  open(walls_model);
  const viewer::ObjectId south_wall = id_of("0l2FzUIb0HkiI2TtvVonbb"), window = id_of("3oCHdrLwuzJMOPbFOvpx8d");
  API(set_object_color)(vh(), south_wall, red, true);
  API(set_object_color)(vh(), window, yellow, true);
  // The annotation, the plan symbol and surface, the reference line and the openings.
  for (const char* drawing : {"00eD$tDg31F4TvVil8F8VW", "3x$55xANKRVPUa5Giweu$0", "2FkPaIM7TWM41DODywYT7t", "0$YjGxU_GjfIFY4OloRdyM",
                              "3tgUL7vB3a3WjXdp8k17MK", "16zW0Dx5SF2H9Sn3hQWZeR", "3rFSVeC2O05hLrh6TJXcya", "2C2gFw2e$YwketaYwRaFEN"})
    API(set_object_color)(vh(), id_of(drawing), green, true);
  repaint();
  const std::vector<POINT> wall_pixels = points_in(0xFF0000), window_pixels = points_in(0xFFFF00);
  EXPECT_GT(wall_pixels.size(), 2000u) << "the wall, 6 m by 2.7 m, in red";
  EXPECT_GT(window_pixels.size(), 200u) << "the window on it, in yellow";
  EXPECT_EQ(0u, points_in(0x00FF00).size()) << "no drawing or opening is drawn";
  ASSERT_FALSE(wall_pixels.empty());
  ASSERT_FALSE(window_pixels.empty());
  EXPECT_EQ(south_wall, app->window().view_object_at(middle_of(wall_pixels)));
  EXPECT_EQ(window, app->window().view_object_at(middle_of(window_pixels)));
  // Selected, the wall gets the selection's blue outline.
  EXPECT_EQ(0u, points_in(0x0078D7).size());
  API(select)(vh(), south_wall, true);
  repaint();
  EXPECT_GT(points_in(0x0078D7).size(), 100u);
}

TEST_F(ModelFileView, rafters_are_drawn_along_their_slope) {
  open(roof_model);
  // Drawn as its world box, a member rising across the box fills more than
  // half of its outline's bounding rectangle (a parallelogram as high as the
  // rise, as wide as the run); drawn along its slope, a band as thick as
  // the member, a fifth of it at most.
  struct Row {
    const char* what;
    const char* global_id;
  } rows[] = {{"the left rafter, a brep rising 30 degrees", "0A3LAjsl6FQpLsEXIXiEUc"},
              {"the brace, extruded along an axis turned 45 degrees", "1a0SEd$JhNtH53h_kM_9sl"}};
  for (const Row& r : rows) {
    API(set_object_default_color)(vh(), API(get_all_objects_id)(vh()), true);
    API(set_object_color)(vh(), id_of(r.global_id), red, true);
    repaint();
    const std::vector<POINT> pixels = points_in(0xFF0000);
    ASSERT_GT(pixels.size(), 100u) << r.what;
    LONG left = pixels[0].x, right = left, top = pixels[0].y, bottom = top;
    for (POINT p : pixels) {
      left = std::min(left, p.x), right = std::max(right, p.x);
      top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    const double filled = static_cast<double>(pixels.size()) / ((right - left + 1) * (bottom - top + 1));
    EXPECT_LT(filled, 0.35) << r.what;
    // It rises to the right: its left end lies low, its right end high.
    double left_end = 0, right_end = 0;
    int at_left = 0, at_right = 0;
    for (POINT p : pixels) {
      if (p.x <= left + (right - left) / 10) left_end += p.y, ++at_left;
      if (p.x >= right - (right - left) / 10) right_end += p.y, ++at_right;
    }
    EXPECT_GT(left_end / at_left - right_end / at_right, 0.6 * (bottom - top)) << r.what;
  }
}

}  // namespace
