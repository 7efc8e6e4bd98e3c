#include "view_scene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <utility>

namespace host {
namespace {

constexpr double cos30 = 0.86602540378443864676;
constexpr double sin30 = 0.5;
// Up to this many boxes the order also looks at which boxes cover which
// (every pair is compared); above it the centres alone decide.
constexpr std::size_t pairwise_limit = 3000;

double cross(ScreenPoint o, ScreenPoint a, ScreenPoint b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of the eight projected corners (Andrew's monotone chain).
int outline_of(const Object& o, std::array<ScreenPoint, 8>& out) {
  std::array<ScreenPoint, 8> p{};
  int n = 0;
  for (int i = 0; i < 8; ++i)
    p[n++] = project((i & 1) ? o.max[0] : o.min[0], (i & 2) ? o.max[1] : o.min[1], (i & 4) ? o.max[2] : o.min[2]);
  std::sort(p.begin(), p.end(), [](ScreenPoint a, ScreenPoint b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::array<ScreenPoint, 16> hull{};
  int k = 0;
  for (int i = 0; i < n; ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
    hull[k++] = p[i];
  }
  for (int i = n - 2, lower = k + 1; i >= 0; --i) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
    hull[k++] = p[i];
  }
  const int corners = std::max(1, k - 1);  // the last point repeats the first
  for (int i = 0; i < corners && i < 8; ++i) out[i] = hull[i];
  return std::min(corners, 8);
}

double centre_depth(const Object& o) {
  return -(o.min[0] + o.max[0]) / 2 - (o.min[1] + o.max[1]) / 2 + (o.min[2] + o.max[2]) / 2;
}

struct Extent {
  double left, top, right, bottom;
};

Extent extent_of(const Object& o) {
  return {(o.min[0] - o.max[1]) * cos30, -((o.max[0] + o.max[1]) * sin30 + o.max[2]), (o.max[0] - o.min[1]) * cos30,
          -((o.min[0] + o.min[1]) * sin30 + o.min[2])};
}

bool overlap(const Extent& a, const Extent& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// +1: a lies behind b along an axis that parts them; -1: in front; 0: they
// touch the same space or the axes disagree.
int behind(const Object& a, const Object& b) {
  int back = 0, front = 0;
  for (int k = 0; k < 2; ++k) {  // a smaller x or y is nearer
    if (a.min[k] >= b.max[k]) ++back;
    if (b.min[k] >= a.max[k]) ++front;
  }
  if (a.max[2] <= b.min[2]) ++back;  // a greater z is nearer
  if (b.max[2] <= a.min[2]) ++front;
  if (back && !front) return 1;
  if (front && !back) return -1;
  return 0;
}

}  // namespace

bool shown_in_view(const Object& o) {
  if (!o.has_bounds || !o.children.empty()) return false;
  static const char* const hidden[] = {"IfcProject", "IfcSite", "IfcBuilding", "IfcBuildingStorey", "IfcSpace",
                                       "IfcOpeningElement"};
  for (const char* entity : hidden)
    if (o.entity == entity) return false;
  return true;
}

ScreenPoint project(double x, double y, double z) { return {(x - y) * cos30, -((x + y) * sin30 + z)}; }

void sort_back_to_front(std::vector<SceneBox>& boxes, const std::vector<Object>& objects) {
  std::stable_sort(boxes.begin(), boxes.end(), [](const SceneBox& a, const SceneBox& b) { return a.depth < b.depth; });
  const std::size_t n = boxes.size();
  if (n < 2 || n > pairwise_limit) return;
  // Boxes that cover one another on the screen: the one behind first. The
  // centres' order breaks ties and cycles.
  std::vector<Extent> extents(n);
  for (std::size_t i = 0; i < n; ++i) extents[i] = extent_of(objects[boxes[i].object]);
  std::vector<std::vector<std::size_t>> after(n);
  std::vector<std::size_t> before_count(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    const Object& a = objects[boxes[i].object];
    for (std::size_t j = i + 1; j < n; ++j) {
      if (!overlap(extents[i], extents[j])) continue;
      const int order = behind(a, objects[boxes[j].object]);
      if (order > 0) {
        after[i].push_back(j);
        ++before_count[j];
      } else if (order < 0) {
        after[j].push_back(i);
        ++before_count[i];
      }
    }
  }
  std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> ready;
  for (std::size_t i = 0; i < n; ++i)
    if (before_count[i] == 0) ready.push(i);
  std::vector<bool> placed(n, false);
  std::vector<SceneBox> sorted;
  sorted.reserve(n);
  std::size_t next_unplaced = 0;
  while (sorted.size() < n) {
    std::size_t i;
    if (!ready.empty()) {
      i = ready.top();
      ready.pop();
      if (placed[i]) continue;
    } else {  // a cycle: the one with the farthest centre goes first
      while (placed[next_unplaced]) ++next_unplaced;
      i = next_unplaced;
    }
    placed[i] = true;
    sorted.push_back(boxes[i]);
    for (std::size_t j : after[i])
      if (!placed[j] && --before_count[j] == 0) ready.push(j);
  }
  boxes = std::move(sorted);
}

Scene build_scene(const std::vector<Object>& objects, std::size_t cap) {
  Scene scene;
  std::vector<std::pair<double, std::size_t>> chosen;  // screen size, object
  bool first = true;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const Object& o = objects[i];
    if (!shown_in_view(o)) continue;
    const Extent e = extent_of(o);
    if (!std::isfinite(e.left) || !std::isfinite(e.top) || !std::isfinite(e.right) || !std::isfinite(e.bottom)) continue;
    if (first) {
      scene.left = e.left, scene.top = e.top, scene.right = e.right, scene.bottom = e.bottom;
      first = false;
    } else {
      scene.left = std::min(scene.left, e.left);
      scene.top = std::min(scene.top, e.top);
      scene.right = std::max(scene.right, e.right);
      scene.bottom = std::max(scene.bottom, e.bottom);
    }
    chosen.push_back({(e.right - e.left) * (e.bottom - e.top), i});
  }
  scene.candidates = chosen.size();
  if (chosen.size() > cap) {
    std::nth_element(chosen.begin(), chosen.begin() + static_cast<std::ptrdiff_t>(cap), chosen.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first || (a.first == b.first && a.second < b.second); });
    chosen.resize(cap);
  }
  std::sort(chosen.begin(), chosen.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  scene.boxes.reserve(chosen.size());
  for (const auto& [size, index] : chosen) {
    SceneBox box;
    box.object = index;
    box.corners = outline_of(objects[index], box.outline);
    box.depth = centre_depth(objects[index]);
    scene.boxes.push_back(box);
  }
  sort_back_to_front(scene.boxes, objects);
  return scene;
}

bool contains(const SceneBox& box, ScreenPoint p) {
  if (box.corners < 3) return false;
  // Inside a convex outline: on the same side of every edge.
  bool positive = false, negative = false;
  for (int i = 0; i < box.corners; ++i) {
    const double c = cross(box.outline[i], box.outline[(i + 1) % box.corners], p);
    if (c > 0) positive = true;
    if (c < 0) negative = true;
    if (positive && negative) return false;
  }
  return true;
}

std::size_t box_at(const Scene& scene, ScreenPoint p) {
  for (std::size_t i = scene.boxes.size(); i-- > 0;)
    if (contains(scene.boxes[i], p)) return i;
  return no_box;
}

Viewport fit(const Scene& scene, int width, int height, int margin) {
  Viewport v;
  const double w = std::max(1.0, static_cast<double>(width - 2 * margin));
  const double h = std::max(1.0, static_cast<double>(height - 2 * margin));
  const double sw = scene.right - scene.left, sh = scene.bottom - scene.top;
  if (sw > 0 && sh > 0) {
    v.scale = std::min(w / sw, h / sh);
  } else if (sw > 0) {
    v.scale = w / sw;
  } else if (sh > 0) {
    v.scale = h / sh;
  }
  v.offset_x = width / 2.0 - (scene.left + scene.right) / 2 * v.scale;
  v.offset_y = height / 2.0 - (scene.top + scene.bottom) / 2 * v.scale;
  return v;
}

}  // namespace host
