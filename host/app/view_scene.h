#pragma once
// What the model view shows, apart from Win32: the objects' bounding boxes
// seen from the front-left and above in an isometric projection, each box as
// its outline on the screen (a convex polygon of up to six corners), in
// painter's order (back to front), and the front-most box under a point.
//
// Projection: x to the right and up, y to the left and up, z straight up;
// screen coordinates grow to the right and downwards:
//   u = (x - y) cos 30°,  v = -((x + y) sin 30° + z).
// The eye looks from (-1, -1, 1): a smaller x or y, or a greater z, is nearer.

#include <array>
#include <cstddef>
#include <vector>

#include "host/api/host_state.h"

namespace host {

struct ScreenPoint {
  double x = 0;
  double y = 0;
};

ScreenPoint project(double x, double y, double z);

// One box as drawn: the object's index in the state, its outline in
// projected units (clockwise or counter-clockwise, convex), and its depth.
struct SceneBox {
  std::size_t object = 0;
  std::array<ScreenPoint, 8> outline{};
  int corners = 0;
  double depth = 0;  // greater: nearer the eye
};

struct Scene {
  std::vector<SceneBox> boxes;  // back to front
  // The extent of every box that could be drawn, in projected units.
  double left = 0, top = 0, right = 0, bottom = 0;
  std::size_t candidates = 0;  // objects shown in the view
  bool empty() const { return boxes.empty(); }
};

// Whether an object's box is drawn: it has one, has no children, and is
// neither a spatial element (site, building, storey, space) nor an opening,
// whose boxes would hide the elements they hold.
bool shown_in_view(const Object& o);

// The boxes of the objects shown in the view. Above `cap`
// boxes, only the `cap` largest on the screen are kept, so painting stays cheap.
Scene build_scene(const std::vector<Object>& objects, std::size_t cap);

// Orders boxes back to front. Boxes that overlap on the screen and are apart
// along an axis are put in the order that axis gives; the others by the depth
// of their centres.
void sort_back_to_front(std::vector<SceneBox>& boxes, const std::vector<Object>& objects);

bool contains(const SceneBox& box, ScreenPoint p);

constexpr std::size_t no_box = static_cast<std::size_t>(-1);
// The position in `boxes` of the front-most box whose outline holds `p`; no_box when none.
std::size_t box_at(const Scene& scene, ScreenPoint p);

// Projected units to pixels of a client area: the scene fitted into it
// with a margin, centred.
struct Viewport {
  double scale = 1;
  double offset_x = 0;
  double offset_y = 0;
  ScreenPoint to_pixels(ScreenPoint p) const { return {p.x * scale + offset_x, p.y * scale + offset_y}; }
  ScreenPoint from_pixels(ScreenPoint p) const { return {(p.x - offset_x) / scale, (p.y - offset_y) / scale}; }
};
Viewport fit(const Scene& scene, int width, int height, int margin);

}  // namespace host
