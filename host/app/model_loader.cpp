/*
 * Reads an IFC file with the reader when the build includes one and copies its object tree into
 * the shared host state; without the reader every load fails with a message. load_ifc_model clears
 * the previous model first. After any caught exception it clears again, so that a partly filled
 * state is never left behind. Only on success does it record the full path and mark the model
 * loaded.
 */
#include "model_loader.h"

#include <windows.h>

#include <exception>
#include <new>
#include <stdexcept>
#include <vector>

#include "host/api/host_state.h"
#include "host_report.h"

#if YOLM_HOST_HAS_IFC
#include "ifc_model.h"
#endif

namespace host {
namespace {

#if YOLM_HOST_HAS_IFC
std::wstring full_path(const std::wstring& path) {
  // The first call, with no buffer, returns the length needed including the terminator. The second
  // call returns the length written without it. Example: n = 20 gives m = 19, and the string is
  // cut to 19. An m of n or more gives an empty result, which falls back to the path as given.
  const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (n == 0) return path;
  std::wstring out(n, L'\0');
  const DWORD m = GetFullPathNameW(path.c_str(), n, out.data(), nullptr);
  out.resize(m < n ? m : 0);
  return out.empty() ? path : out;
}

void fill_state(const ifc::Model& model, State& s) {
  // Depth first from the root, so that every parent exists before its children.
  std::vector<std::pair<ifc::Index, viewer::ObjectId>> stack;
  const auto& root = model.objects[ifc::Model::root];
  // Children are pushed in reverse so that the first child is popped first, keeping the reader's
  // order; top-level objects carry parent 0.
  for (auto it = root.children.rbegin(); it != root.children.rend(); ++it) stack.push_back({*it, 0});
  while (!stack.empty()) {
    const auto [index, parent] = stack.back();
    stack.pop_back();
    const ifc::Object& from = model.objects[index];
    Object& o = s.add_object(parent, from.global_id, from.entity, from.name);
    o.description = from.description;
    o.tag = from.tag;
    o.has_representation = from.has_representation;
    o.has_bounds = from.has_box;
    for (int k = 0; k < 3; ++k) {
      o.min[k] = from.box.min[k];
      o.max[k] = from.box.max[k];
    }
    // Only an object with a body index gets a solid, built from the corner and the three edge
    // vectors of its oriented box.
    if (from.body != ifc::no_index) {
      const ifc::OrientedBox& b = model.bodies[from.body];
      Solid solid;
      for (int k = 0; k < 3; ++k) {
        solid.corner[k] = b.corner[k];
        for (int e = 0; e < 3; ++e) solid.edge[e][k] = b.edge[e][k];
      }
      s.set_body(o, solid);
    }
    for (auto pset_index : from.property_sets) {
      const ifc::PropertySet& pset = model.property_sets[pset_index];
      for (const auto& p : pset.properties) {
        Property q;
        q.pset = pset.name;
        q.name = p.name;
        // The property type is stored as the numeric value of the reader's value type.
        q.type = static_cast<int>(p.value.type);
        q.number = p.value.number;
        q.text = p.value.text;
        o.properties.push_back(std::move(q));
      }
    }
    const viewer::ObjectId id = o.id;
    // Children are pushed with this object's new host id, so each one is added after its parent
    // and attached to it.
    for (auto it = from.children.rbegin(); it != from.children.rend(); ++it) stack.push_back({*it, id});
  }
}
#endif

}  // namespace

bool load_ifc_model(const std::wstring& path, std::string& error) {
  State& s = state();
  s.clear_model();
#if YOLM_HOST_HAS_IFC
  try {
    const ifc::Model model = ifc::load_model(path);
    fill_state(model, s);
  } catch (const std::bad_alloc&) {  // a 32-bit host runs out of address space first
    s.clear_model();
    error = utf8(path) + ": the model is too large to load in this host";
    return false;
  } catch (const std::length_error&) {
    s.clear_model();
    error = utf8(path) + ": the model is too large to load in this host";
    return false;
  } catch (const std::exception& e) {
    s.clear_model();
    error = utf8(path) + ": " + e.what();
    return false;
  }
  s.ifc_path = full_path(path);
  s.model_loaded = true;
  return true;
#else
  error = utf8(path) + ": this host was built without an IFC reader";
  return false;
#endif
}

}  // namespace host
