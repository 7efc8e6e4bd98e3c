/*
 * Keeps a Win32 tree-view control in step with the host state's object list. Each item's lParam
 * holds the object's index in state().objects, and items_ maps that index back to the item.
 * rebuild empties the control, inserts the roots and then walks the inserted items breadth-first
 * to open spatial levels; insert_children adds one level on demand, either from TVN_ITEMEXPANDINGW
 * or from reveal walking down an ancestor chain. Text and colours are never stored in the control:
 * TVN_GETDISPINFOW and NM_CUSTOMDRAW read them from the state at paint time, so a repaint is
 * enough after the state changes.
 */
#include "object_tree.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/api/host_state.h"
#include "host_report.h"

namespace host {
namespace {

// Marks no object under the pointer for hovered_index_ and object_at. It equals the initial
// hovered_index_, so a first move over empty space raises no hover.
constexpr std::size_t no_object = static_cast<std::size_t>(-1);
// Identifies this class's subclass of the tree; the destructor must pass the same id and procedure
// to RemoveWindowSubclass.
constexpr UINT_PTR subclass_id = 1;
// A new model opens its spatial levels only while the tree holds at most
// this many items.
constexpr std::size_t opened_items_budget = 2000;

// Takes the low byte as red, the next as green and the third as blue, the same order COLORREF
// uses. For example 0x3366CC gives RGB(0xCC, 0x66, 0x33), which is 0x3366CC again.
COLORREF to_colorref(viewer::Color c) { return RGB(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Only these four entity names count as levels that rebuild may open, and the match is exact and
// case-sensitive.
bool is_spatial(const std::string& entity) {
  return entity == "IfcProject" || entity == "IfcSite" || entity == "IfcBuilding" || entity == "IfcBuildingStorey";
}

// Uses the name, or the wide GlobalId when the name is empty, and appends the entity in brackets,
// widening each byte of the entity to one wchar_t. For example, name Wall 1 with entity IfcWall
// gives L"Wall 1  [IfcWall]".
std::wstring item_text(const Object& o) {
  std::wstring text = o.name.empty() ? o.wide_global_id : o.name;
  if (!o.entity.empty()) text += L"  [" + std::wstring(o.entity.begin(), o.entity.end()) + L"]";
  return text;
}

}  // namespace

// The object itself is the subclass's reference data, so subclass_proc can reach the instance. If
// creation fails, tree_ stays null and both rebuild and reveal return at once.
ObjectTree::ObjectTree(HWND parent, int control_id) {
  tree_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                              TVS_SHOWSELALWAYS,
                          0, 0, 100, 100, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(control_id)),
                          GetModuleHandleW(nullptr), nullptr);
  if (tree_) SetWindowSubclass(tree_, subclass_proc, subclass_id, reinterpret_cast<DWORD_PTR>(this));
}

// The subclass is removed before the window is destroyed, so messages sent during destruction no
// longer reach this object.
ObjectTree::~ObjectTree() {
  if (tree_) {
    RemoveWindowSubclass(tree_, subclass_proc, subclass_id);
    DestroyWindow(tree_);
  }
}

// Adds one object as the last child of parent. LPSTR_TEXTCALLBACKW makes the control ask for the
// text through TVN_GETDISPINFOW each time it needs it. cChildren 1 shows an expand button before
// any child item exists, which is what lets children be inserted lazily. A failed insert returns
// null and records nothing in items_.
HTREEITEM ObjectTree::insert(HTREEITEM parent, std::size_t index) {
  const Object& o = state().objects[index];
  TVINSERTSTRUCTW is{};
  is.hParent = parent;
  is.hInsertAfter = TVI_LAST;
  is.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
  is.item.pszText = LPSTR_TEXTCALLBACKW;
  is.item.lParam = static_cast<LPARAM>(index);
  is.item.cChildren = o.children.empty() ? 0 : 1;
  const auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&is)));
  if (item) items_[index] = item;
  return item;
}

// Inserts, under item, every child of the object at index that the state's index knows; child ids
// missing from the index are skipped.
void ObjectTree::insert_children(HTREEITEM item, std::size_t index) {
  // Children already inserted: the first child item exists.
  if (SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item))) return;
  State& s = state();
  const std::vector<viewer::ObjectId> children = s.objects[index].children;
  for (auto id : children) {
    const auto it = s.index.find(id);
    if (it != s.index.end()) insert(item, it->second);
  }
}

// Always starts from an empty control: every item is deleted through TVI_ROOT and items_ and the
// hover memory are cleared, so no stale HTREEITEM survives. Redraw is switched off during the bulk
// inserts and the control is invalidated once at the end.
void ObjectTree::rebuild() {
  if (!tree_) return;
  SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  hovered_index_ = no_object;
  items_.clear();
  State& s = state();
  // Expand the spatial levels (project, site, building, storeys) so that
  // the elements show, as long as the tree stays small: a big model opens
  // with its storeys closed.
  int expanded = 0;
  // stack works as a queue: i walks forward while children are appended behind it, so levels open
  // breadth-first, the project before the site, the building and the storeys.
  std::vector<HTREEITEM> stack;
  for (auto id : s.roots) {
    const auto it = s.index.find(id);
    if (it != s.index.end()) stack.push_back(insert(TVI_ROOT, it->second));
  }
  // Stops after 64 expansions. Each queued item is read back for its object index. Non-spatial
  // items are skipped, and so is any spatial item whose children would push items_ past
  // opened_items_budget. For example, with 1990 items a storey of 30 children gives 2020 > 2000
  // and stays closed, while a later, smaller storey may still open.
  for (std::size_t i = 0; i < stack.size() && expanded < 64; ++i) {
    TVITEMW item{};
    item.mask = TVIF_PARAM;
    item.hItem = stack[i];
    if (!item.hItem || !SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) continue;
    const std::size_t index = static_cast<std::size_t>(item.lParam);
    if (!is_spatial(s.objects[index].entity)) continue;
    if (items_.size() + s.objects[index].children.size() > opened_items_budget) continue;
    insert_children(stack[i], index);
    SendMessageW(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(stack[i]));
    ++expanded;
    // Every child of an opened item is queued, so spatial children such as a site under the
    // project are considered in turn.
    for (HTREEITEM c = reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_CHILD,
                                                                reinterpret_cast<LPARAM>(stack[i])));
         c; c = reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(c))))
      stack.push_back(c);
  }
  SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(tree_, nullptr, TRUE);
}

// Maps the id to its index in the state, then the index to its item. The result is null both for
// unknown ids and for objects whose parent was never expanded.
HTREEITEM ObjectTree::item_of(viewer::ObjectId id) const {
  const State& s = state();
  const auto it = s.index.find(id);
  if (it == s.index.end()) return nullptr;
  const auto item = items_.find(it->second);
  return item == items_.end() ? nullptr : item->second;
}

bool ObjectTree::reveal(viewer::ObjectId id) {
  State& s = state();
  if (!tree_ || !s.find(id)) return false;
  // The chain of ancestors, bounded in case a parent chain loops.
  std::vector<std::size_t> chain;
  // Walks parent links upward from the object. It stops at 0, at the all-objects id, at an id the
  // index lacks, or once the chain grows past the object count.
  for (viewer::ObjectId at = id; at && at != s.all_objects_id && chain.size() <= s.objects.size();) {
    const auto it = s.index.find(at);
    if (it == s.index.end()) break;
    chain.push_back(it->second);
    at = s.objects[it->second].parent;
  }
  // From the top down: each ancestor's children get their items.
  for (std::size_t k = chain.size(); k-- > 1;) {
    const auto item = items_.find(chain[k]);
    if (item == items_.end()) return false;
    insert_children(item->second, chain[k]);
    SendMessageW(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item->second));
  }
  const HTREEITEM item = item_of(id);
  if (!item) return false;
  SendMessageW(tree_, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
  repaint();
  return true;
}

// found is true only when the point lies on an item or the space right of it and the item's index
// fits the current object list. Buttons, indents and empty space give no_object.
std::size_t ObjectTree::object_at(POINT client, bool& found) const {
  TVHITTESTINFO hit{};
  hit.pt = client;
  SendMessageW(tree_, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  found = false;
  if (!hit.hItem || !(hit.flags & (TVHT_ONITEM | TVHT_ONITEMRIGHT))) return no_object;
  TVITEMW item{};
  item.mask = TVIF_PARAM;
  item.hItem = hit.hItem;
  if (!SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return no_object;
  const std::size_t index = static_cast<std::size_t>(item.lParam);
  found = index < state().objects.size();
  return found ? index : no_object;
}

// Watches mouse movement over the tree for hover, then always passes the message on through
// DefSubclassProc.
LRESULT CALLBACK ObjectTree::subclass_proc(HWND window, UINT message, WPARAM wp, LPARAM lp, UINT_PTR,
                                           DWORD_PTR data) {
  auto* self = reinterpret_cast<ObjectTree*>(data);
  if (message == WM_MOUSEMOVE || message == WM_MOUSELEAVE) {
    bool found = false;
    std::size_t index = no_object;
    if (message == WM_MOUSEMOVE) {
      // The coordinates are cast to short so that positions left of or above the client area stay
      // negative.
      index = self->object_at(POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))}, found);
      // Tracking is renewed on each move so that a WM_MOUSELEAVE follows when the pointer leaves.
      // On leave, index stays no_object, which clears the hover.
      TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
      TrackMouseEvent(&track);
    }
    // on_hover fires only when the object under the pointer changes. An exception from it is
    // reported here instead of propagating into the control's message handling.
    if (index != self->hovered_index_) {
      self->hovered_index_ = index;
      try {
        if (self->on_hover) self->on_hover(found ? state().objects[index].id : 0);
      } catch (...) {
        report("an error while hovering an object");
      }
    }
  }
  return DefSubclassProc(window, message, wp, lp);
}

// handled starts true and is set back to false only for codes this method does not take, so the
// parent applies its own default to those.
LRESULT ObjectTree::notify(NMHDR* header, bool& handled) {
  handled = true;
  State& s = state();
  switch (header->code) {
    // Copies the text into the control's buffer, cut to cchTextMax - 1 characters and then
    // terminated. For example, a 300-character text with cchTextMax 260 keeps 259 characters.
    case TVN_GETDISPINFOW: {
      auto* info = reinterpret_cast<NMTVDISPINFOW*>(header);
      const std::size_t index = static_cast<std::size_t>(info->item.lParam);
      if ((info->item.mask & TVIF_TEXT) && index < s.objects.size() && info->item.cchTextMax > 0) {
        const std::wstring text = item_text(s.objects[index]);
        const std::size_t n = std::min<std::size_t>(text.size(), info->item.cchTextMax - 1);
        text.copy(info->item.pszText, n);
        info->item.pszText[n] = L'\0';
      }
      return 0;
    }
    // Inserts the children the first time an item expands; insert_children returns early on later
    // expansions. Returning FALSE lets the expansion go ahead.
    case TVN_ITEMEXPANDINGW: {
      auto* nm = reinterpret_cast<NMTREEVIEWW*>(header);
      const std::size_t index = static_cast<std::size_t>(nm->itemNew.lParam);
      if (nm->action == TVE_EXPAND && index < s.objects.size()) insert_children(nm->itemNew.hItem, index);
      return FALSE;
    }
    case TVN_SELCHANGINGW:
      return TRUE;  // the host state holds the selection, not the control
    // Both kinds of click take the position from the cursor, since these notifications carry no
    // point.
    case NM_CLICK:
    case NM_RCLICK: {
      POINT screen{};
      GetCursorPos(&screen);
      POINT client = screen;
      ScreenToClient(tree_, &client);
      bool found = false;
      const std::size_t index = object_at(client, found);
      if (header->code == NM_CLICK) {
        // A left click picks the object and adds it when Ctrl is held; GetKeyState sets the high
        // bit for a pressed key, which makes the value negative.
        if (found && on_pick) on_pick(s.objects[index].id, GetKeyState(VK_CONTROL) < 0);
        return 0;
      }
      // A right click on an unselected object picks it alone first, so the menu acts on what was
      // clicked; an object that is already selected keeps the selection. TRUE marks the click as
      // handled.
      if (found && !s.objects[index].selected && on_pick) on_pick(s.objects[index].id, false);
      if (on_context_menu) on_context_menu(screen);
      return TRUE;
    }
    case NM_CUSTOMDRAW: {
      // Asks for item-level notifications at prepaint. Selected items get white text on blue, a
      // darker blue when also hovered; hovered items alone get black on light orange; all others
      // get the system colours.
      auto* cd = reinterpret_cast<NMTVCUSTOMDRAW*>(header);
      if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
      const std::size_t index = static_cast<std::size_t>(cd->nmcd.lItemlParam);
      if (index >= s.objects.size()) return CDRF_DODEFAULT;
      const Object& o = s.objects[index];
      if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        const bool hovered = std::find(s.hovered.begin(), s.hovered.end(), o.id) != s.hovered.end();
        if (o.selected) {
          cd->clrText = RGB(255, 255, 255);
          cd->clrTextBk = hovered ? RGB(0, 84, 160) : RGB(0, 120, 215);
        } else if (hovered) {
          cd->clrText = RGB(0, 0, 0);
          cd->clrTextBk = RGB(255, 221, 120);
        } else {
          cd->clrText = GetSysColor(COLOR_WINDOWTEXT);
          cd->clrTextBk = GetSysColor(COLOR_WINDOW);
        }
        // The control's own selected and focus states are cleared so that its default painting
        // does not override these colours.
        cd->nmcd.uItemState &= ~(CDIS_SELECTED | CDIS_FOCUS);
        return CDRF_NOTIFYPOSTPAINT;
      }
      if (cd->nmcd.dwDrawStage == CDDS_ITEMPOSTPAINT) {
        RECT r{};
        if (!TreeView_GetItemRect(tree_, reinterpret_cast<HTREEITEM>(cd->nmcd.dwItemSpec), &r, TRUE))
          return CDRF_DODEFAULT;
        // After the item is painted, a swatch twice as wide as it is high is drawn right of the
        // label. Its height is the label height less 6, and at least 6: a 16-pixel row gives a
        // 20x10 swatch. It is filled only when the object has a colour, and the grey frame is
        // always drawn.
        const int size = std::max<int>(6, r.bottom - r.top - 6);
        RECT swatch{r.right + 6, r.top + 3, r.right + 6 + size * 2, r.top + 3 + size};
        if (o.colour) {
          HBRUSH brush = CreateSolidBrush(to_colorref(*o.colour));
          FillRect(cd->nmcd.hdc, &swatch, brush);
          DeleteObject(brush);
        }
        FrameRect(cd->nmcd.hdc, &swatch, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
      }
      return CDRF_DODEFAULT;
    }
  }
  handled = false;
  return 0;
}

}  // namespace host
