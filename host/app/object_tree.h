#pragma once
// The model's objects as a tree view: each item shows the object's name (or
// GlobalId) and entity, a swatch of its current colour (an empty frame for
// its own colour), a selection highlight and a hover highlight, all read
// from the host state whenever the tree paints. Children are inserted when
// their parent is first expanded, so big models open quickly: an object whose
// branch was never opened has no item, and nothing needs to be drawn for it
// until `reveal` creates its item. The tree's own selection is not used:
// clicks are passed on as picks.

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <unordered_map>

#include "plugin_base/viewer_types.h"

namespace host {

class ObjectTree {
 public:
  ObjectTree(HWND parent, int control_id);
  ~ObjectTree();
  ObjectTree(const ObjectTree&) = delete;
  ObjectTree& operator=(const ObjectTree&) = delete;

  HWND handle() const { return tree_; }
  // Fills the tree from the state's model: the top levels, and the spatial
  // levels below them opened as long as they hold few items.
  void rebuild();
  // The object's item, or null when its branch was never opened.
  HTREEITEM item_of(viewer::ObjectId id) const;
  // Opens the branches down to the object (creating their items) and scrolls
  // its item into sight; false for an object the model lacks.
  bool reveal(viewer::ObjectId id);
  // Paints again from the state (colours, selection, hover).
  void repaint() { InvalidateRect(tree_, nullptr, FALSE); }
  // WM_NOTIFY from the tree, reflected by the parent.
  LRESULT notify(NMHDR* header, bool& handled);

  std::function<void(viewer::ObjectId, bool add)> on_pick;  // click; add: Ctrl held
  std::function<void(viewer::ObjectId)> on_hover;           // 0: nothing under the pointer
  std::function<void(POINT screen)> on_context_menu;

 private:
  static LRESULT CALLBACK subclass_proc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  HTREEITEM insert(HTREEITEM parent, std::size_t index);
  void insert_children(HTREEITEM item, std::size_t index);
  std::size_t object_at(POINT client, bool& found) const;

  HWND tree_ = nullptr;
  std::size_t hovered_index_ = static_cast<std::size_t>(-1);
  std::unordered_map<std::size_t, HTREEITEM> items_;  // by the object's index in the state
};

}  // namespace host
