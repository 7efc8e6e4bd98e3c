/*
 * Draws the model's boxes as filled polygons in a child window and maps pointer positions back to
 * objects. The scene is built lazily from the state's objects and bodies, capped by box_cap, the
 * first time it is needed after model_changed. It is fitted to the client area with a margin on
 * each paint and hit test. Painting goes to an off-screen bitmap: fills first in scene order, then
 * selection outlines, then hover outlines on top. Mouse moves, leaves, left clicks and
 * right-button releases become the on_hover, on_pick and on_context_menu hooks.
 */
#include "model_view.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <unordered_set>

#include "host/api/host_state.h"
#include "owner_dispatch.h"

namespace host {
namespace {

constexpr wchar_t view_class[] = L"QwentaHostModelView";
constexpr int margin = 16;
const COLORREF background = RGB(232, 237, 243);
const COLORREF edge = RGB(70, 74, 82);
const COLORREF selected_edge = RGB(0, 120, 215);
const COLORREF hovered_edge = RGB(255, 140, 0);

struct OwnColour {
  const char* entity;
  COLORREF colour;
};

const OwnColour own_colours[] = {
    {"IfcWall", RGB(214, 208, 196)},   {"IfcWallStandardCase", RGB(214, 208, 196)},
    {"IfcSlab", RGB(178, 178, 178)},   {"IfcRoof", RGB(156, 118, 100)},
    {"IfcColumn", RGB(158, 164, 176)}, {"IfcBeam", RGB(138, 150, 166)},
    {"IfcMember", RGB(150, 156, 162)}, {"IfcPlate", RGB(192, 197, 207)},
    {"IfcWindow", RGB(168, 204, 230)}, {"IfcDoor", RGB(170, 130, 92)},
    {"IfcRailing", RGB(120, 124, 130)}, {"IfcStair", RGB(186, 176, 156)},
    {"IfcStairFlight", RGB(186, 176, 156)}, {"IfcCovering", RGB(200, 196, 186)},
    {"IfcFooting", RGB(160, 160, 150)}, {"IfcFurnishingElement", RGB(180, 150, 120)},
};

// The colour is stored as 0x00BBGGRR, so the low byte is red: 0x000000FF becomes RGB(255, 0, 0).
COLORREF to_colorref(viewer::Color c) { return RGB(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

COLORREF own_colour(const Object& o) {
  for (const auto& e : own_colours)
    if (o.entity == e.entity) return e.colour;
  return RGB(196, 196, 196);  // any other entity: a neutral grey
}

ModelView::ModelView(HWND parent, int control_id) {
  // The class is registered once per process; a failed registration is tried again by the next
  // view.
  static bool registered = false;
  if (!registered) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = window_proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = view_class;
    registered = RegisterClassW(&wc) != 0;
  }
  window_ = CreateWindowExW(WS_EX_CLIENTEDGE, view_class, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 100, 100,
                            parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(control_id)), GetModuleHandleW(nullptr),
                            this);
}

ModelView::~ModelView() {
  if (!window_) return;
  HWND w = window_;
  window_ = nullptr;
  // The user data is cleared before destruction so that the window no longer refers to this
  // object.
  SetWindowLongPtrW(w, GWLP_USERDATA, 0);
  DestroyWindow(w);
}

void ModelView::model_changed() {
  // The scene is only marked stale here and rebuilt on the next scene() call. hovered_ is reset so
  // that the next mouse move reports again.
  scene_ = Scene();
  scene_stale_ = true;
  hovered_ = 0;
  repaint();
}

const Scene& ModelView::scene() {
  if (scene_stale_) {
    // The flag is cleared before building, so a build that runs out of memory is not retried until
    // the next model_changed.
    scene_stale_ = false;
    try {
      scene_ = build_scene(state().objects, state().bodies, box_cap);
    } catch (const std::bad_alloc&) {  // the view stays empty; the model itself is loaded
      scene_ = Scene();
    }
  }
  return scene_;
}

Viewport ModelView::viewport() {
  RECT client{};
  GetClientRect(window_, &client);
  // The fit is recomputed from the current client size on every call, so a resize needs no cached
  // viewport.
  return fit(scene(), client.right, client.bottom, margin);
}

viewer::ObjectId ModelView::object_at(POINT client) {
  const Scene& s = scene();
  // Adding 0.5 hits the centre of the pixel rather than its corner.
  const std::size_t at = box_at(s, viewport().from_pixels({client.x + 0.5, client.y + 0.5}));
  if (at == no_box) return 0;
  const auto& objects = state().objects;
  const std::size_t index = s.boxes[at].object;
  // A box stores an index into state().objects, not an id; an index past the end gives 0.
  return index < objects.size() ? objects[index].id : 0;
}

void ModelView::draw(HDC dc, const RECT& client) {
  SetDCBrushColor(dc, background);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  State& st = state();
  const Scene& s = scene();
  if (s.empty()) {
    const wchar_t* text = st.model_loaded ? L"no object with a box" : L"no model";
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(110, 116, 126));
    RECT r = client;
    DrawTextW(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  const Viewport v = fit(s, client.right, client.bottom, margin);
  // A set makes each hover lookup during the parent walk a single hash lookup.
  std::unordered_set<viewer::ObjectId> hovered(st.hovered.begin(), st.hovered.end());
  // A box is marked when its object or one above it (an assembly, a
  // storey) is selected or hovered.
  auto marked_by = [&st](const Object& o, auto&& is_marked) {
    const Object* at = &o;
    // The walk climbs parents until the whole-model id, a parent that cannot be found, or 64
    // steps, so a loop in the parent links still ends.
    for (int depth = 0; at && depth < 64; ++depth) {
      if (is_marked(*at)) return true;
      at = at->parent == st.all_objects_id ? nullptr : st.find(at->parent);
    }
    return false;
  };
  // An empty selection or hover list skips the parent walk for every box.
  auto is_selected = [&](const Object& o) { return !st.selection.empty() && marked_by(o, [](const Object& a) { return a.selected; }); };
  auto is_hovered = [&](const Object& o) {
    return !hovered.empty() && marked_by(o, [&hovered](const Object& a) { return hovered.count(a.id) != 0; });
  };
  HGDIOBJ old_brush = SelectObject(dc, GetStockObject(DC_BRUSH));
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(DC_PEN));
  std::vector<std::size_t> marked;  // boxes outlined again on top
  POINT points[8];
  for (std::size_t i = 0; i < s.boxes.size(); ++i) {
    const SceneBox& box = s.boxes[i];
    // A box whose object index is out of range is skipped.
    if (box.object >= st.objects.size()) continue;
    const Object& o = st.objects[box.object];
    for (int k = 0; k < box.corners; ++k) {
      const ScreenPoint p = v.to_pixels(box.outline[k]);
      points[k] = {static_cast<LONG>(std::lround(p.x)), static_cast<LONG>(std::lround(p.y))};
    }
    // A colour the plug-in set wins over the entity's own colour.
    const COLORREF fill = o.colour ? to_colorref(*o.colour) : own_colour(o);
    SetDCBrushColor(dc, fill);
    // A box a few pixels wide shows its colour, not its outline.
    LONG w = 0, h = 0;
    for (int k = 1; k < box.corners; ++k) {
      w = std::max(w, std::labs(points[k].x - points[0].x));
      h = std::max(h, std::labs(points[k].y - points[0].y));
    }
    // Example: a box spanning 4 by 40 pixels has w = 4, below 6, so its outline takes the fill
    // colour instead of the dark edge.
    SetDCPenColor(dc, w < 6 || h < 6 ? fill : edge);
    Polygon(dc, points, box.corners);
    // Remembering the marked boxes lets the outline passes revisit only these.
    if (is_selected(o) || is_hovered(o)) marked.push_back(i);
  }
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  // The selection is drawn 3 pixels wide in blue and the hover 2 pixels wide in orange, drawn
  // afterwards so that it lies over the selection.
  for (int pass = 0; pass < 2; ++pass) {  // selection first, hover over it
    HPEN pen = CreatePen(PS_SOLID, pass == 0 ? 3 : 2, pass == 0 ? selected_edge : hovered_edge);
    SelectObject(dc, pen);
    for (std::size_t i : marked) {
      const SceneBox& box = s.boxes[i];
      const Object& o = st.objects[box.object];
      if (pass == 0 ? !is_selected(o) : !is_hovered(o)) continue;
      for (int k = 0; k < box.corners; ++k) {
        const ScreenPoint p = v.to_pixels(box.outline[k]);
        points[k] = {static_cast<LONG>(std::lround(p.x)), static_cast<LONG>(std::lround(p.y))};
      }
      Polygon(dc, points, box.corners);
    }
    // The pen is deselected before it is deleted, since a GDI object still selected into a DC
    // should not be deleted.
    SelectObject(dc, GetStockObject(DC_PEN));
    DeleteObject(pen);
  }
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  // More candidates than boxes means the cap trimmed the scene; for example, 5000 kept of 12000
  // reads "the 5000 largest of 12000 boxes".
  if (s.boxes.size() < s.candidates) {
    const std::wstring note = L"the " + std::to_wstring(s.boxes.size()) + L" largest of " +
                              std::to_wstring(s.candidates) + L" boxes";
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(90, 96, 106));
    TextOutW(dc, 6, 4, note.c_str(), static_cast<int>(note.size()));
  }
}

void ModelView::paint(HDC target, const RECT& client) {
  // A zero or negative client size draws nothing and creates no bitmap.
  if (client.right <= 0 || client.bottom <= 0) return;
  // Drawn off screen first, then copied in one piece: no flicker.
  HDC memory = CreateCompatibleDC(target);
  HBITMAP bitmap = CreateCompatibleBitmap(target, client.right, client.bottom);
  HGDIOBJ old = SelectObject(memory, bitmap);
  draw(memory, client);
  BitBlt(target, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

void ModelView::hover_at(POINT client) {
  const viewer::ObjectId id = object_at(client);
  // The hook fires only when the object under the pointer changes.
  if (id == hovered_) return;
  hovered_ = id;
  if (on_hover) on_hover(id);
}

LRESULT CALLBACK ModelView::window_proc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  return dispatch_to_owner<ModelView>(window, message, wp, lp, &ModelView::handle, "the model view");
}

LRESULT ModelView::handle(UINT message, WPARAM wp, LPARAM lp) {
  switch (message) {
    case WM_ERASEBKGND:
      // Returning 1 skips erasing, since paint covers the whole client area from its bitmap.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window_, &ps);
      RECT client{};
      GetClientRect(window_, &client);
      paint(dc, client);
      EndPaint(window_, &ps);
      return 0;
    }
    case WM_PRINTCLIENT: {
      RECT client{};
      GetClientRect(window_, &client);
      // For WM_PRINTCLIENT the target DC arrives in wp.
      paint(reinterpret_cast<HDC>(wp), client);
      return 0;
    }
    case WM_SIZE:
      repaint();
      return 0;
    case WM_MOUSEMOVE: {
      if (!tracking_leave_) {
        // Tracking is requested once per entry so that WM_MOUSELEAVE arrives; the leave handler
        // resets the flag for the next entry.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window_, 0};
        tracking_leave_ = TrackMouseEvent(&track) != FALSE;
      }
      hover_at(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      return 0;
    }
    case WM_MOUSELEAVE:
      tracking_leave_ = false;
      if (hovered_) {
        hovered_ = 0;
        if (on_hover) on_hover(0);
      }
      return 0;
    case WM_LBUTTONDOWN: {
      SetFocus(window_);
      const viewer::ObjectId id = object_at(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      // Ctrl adds or removes the object; a click on empty space leaves the selection as it is.
      if (id && on_pick) on_pick(id, (wp & MK_CONTROL) != 0);
      return 0;
    }
    case WM_RBUTTONUP: {
      POINT client{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      const viewer::ObjectId id = object_at(client);
      const Object* o = id ? state().find(id) : nullptr;
      // A right click on an unselected object first selects it alone, so the menu concerns it; on
      // an already selected object the selection is kept.
      if (o && !o->selected && on_pick) on_pick(id, false);
      POINT screen = client;
      ClientToScreen(window_, &screen);
      if (on_context_menu) on_context_menu(screen);
      return 0;
    }
  }
  return DefWindowProcW(window_, message, wp, lp);
}

}  // namespace host
