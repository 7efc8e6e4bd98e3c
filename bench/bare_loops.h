#pragma once
// The bare loops the plug-in's commands are measured against: each issues
// exactly the host calls that the command must make, with arguments worked
// out beforehand, and reads or writes the file's bytes once where the command
// reads or writes a file. Nothing else: no parsing, no text building, no
// bookkeeping of categories.

#include <string>
#include <vector>

#include "plugin_base/viewer_types.h"

class ObjectsGroup;

namespace bench {

// The bytes as the whole file; throws when it cannot be written.
void write_bytes(const std::wstring& path, const std::string& bytes);

// The CSV import: read the file, clear every object's user data, one
// calculate_object_id and one set_user_data per record, then the tree walk
// (count and fill of get_childs per object taken off the stack, get_user_data
// per child).
struct ImportLoop {
  std::wstring path;
  std::vector<std::string> global_ids;
  std::vector<void*> tags;                 // the category pointer per record
  std::vector<viewer::ObjectId> popped;    // the objects the walk takes off its stack
  void run(void* handle, viewer::ObjectId all_objects_id) const;
};

// The colouring: one call per object of a named category, one for the rest
// group, then clearing the selection and the redraw.
struct ColourLoop {
  struct Entry {
    bool is_rest;
    viewer::Color color;
    std::vector<viewer::ObjectId> ids;
  };
  std::vector<Entry> entries;  // in list order; applied from the last
  void run(void* handle, viewer::ObjectId all_objects_id, viewer::ObjectId selected_id) const;
};

// The property build: the walk with get_childs, one filter_properties per
// visited object and the GlobalId test of each object that has the property.
struct PropertyLoop {
  std::vector<viewer::ObjectId> popped;
  void run(void* handle) const;
};

// The CSV save and the export: the records of each category in one call (the
// export also asks for its two records and each object's box), then the
// file's bytes written once.
struct RecordsLoop {
  bool with_info_and_bounds = false;
  std::vector<std::vector<viewer::ObjectId>> categories;
  std::wstring path;
  std::string bytes;
  void run(void* handle) const;
};

// The selection widening: count and fill of the selection, clearing it, the
// upward walk of each selected object one record at a time, the geometry test
// of objects outside every assembly and one select_many.
struct SelectionLoop {
  std::vector<std::vector<viewer::ObjectId>> walks;  // per selected object: the ids asked for
  std::vector<viewer::ObjectId> no_assembly;          // the objects tested for geometry
  std::vector<viewer::ObjectId> widened;
  viewer::ObjectId selected_id = 0;
  mutable std::vector<viewer::ObjectId> buffer;
  void run(void* handle) const;
};

// One hover: the hovered position, the upward walk, the assembly's children
// (count and fill) and the hover list handed over.
struct HoverLoop {
  std::vector<viewer::ObjectId> walk;
  viewer::ObjectId assembly = 0;
  std::vector<viewer::ObjectId> list;
  mutable std::vector<viewer::ObjectId> buffer;
  void run(void* handle) const;
};

// Work the arguments out from the host's model and the window's categories.
ImportLoop make_import_loop(const std::wstring& path, const std::vector<ObjectsGroup*>& groups,
                            viewer::ObjectId all_objects_id);
ColourLoop make_colour_loop(const std::vector<ObjectsGroup*>& groups);
PropertyLoop make_property_loop(viewer::ObjectId all_objects_id);
RecordsLoop make_records_loop(const std::vector<ObjectsGroup*>& groups, bool export_records, const std::wstring& path,
                              const std::wstring& written_file);
SelectionLoop make_selection_loop(const std::vector<viewer::ObjectId>& selected, viewer::ObjectId all_objects_id,
                                  viewer::ObjectId selected_id);
HoverLoop make_hover_loop(viewer::ObjectId hovered, viewer::ObjectId all_objects_id);

}  // namespace bench
