/*
 * Declares the records and value types passed to and from the host, the calling convention of its
 * callbacks, and build-time checks on each checked record's size and field offsets for both
 * pointer widths. Reserved byte arrays and pointers fill the slots the plug-in does not read, so
 * that the named fields land at the offsets the checks require. Records named only in signatures
 * stay incomplete, so they can be passed only by pointer. Changing a field, its type or its order
 * makes the matching static_assert fail at build time.
 */
#pragma once
// Value types and records exchanged with the Qwenta host. Their layouts are a
// binary contract with the host, fixed for the 32-bit and the 64-bit build.

#include <cstddef>
#include <cstdint>

#if defined(_WIN64) || !defined(_WIN32)
#define VIEWER_CALL
#else
// Only 32-bit Windows has a choice of calling convention, so only there do the callbacks get
// __stdcall; 64-bit Windows and other targets leave it empty.
#define VIEWER_CALL __stdcall
#endif

namespace viewer {

using ObjectId = std::uint64_t;
using Color = std::uint32_t;  // 0xAABBGGRR; alpha 0: no colour of its own

struct ApiVersion {
  std::int32_t major;
  std::int32_t minor;
};

struct PluginInfo {
  const wchar_t* name;
  const wchar_t* company;
  const wchar_t* web_address;
  const wchar_t* email;
  const wchar_t* description;
  const wchar_t* data_dir;
};

struct ObjectInfo {
  std::uint8_t reserved0[8];
  const wchar_t* name;
  const wchar_t* description;
  const char* entity;
  void* reserved1;
  ObjectId parent_id;
};

struct ObjectInfo2 {
  std::uint8_t reserved0[24];
  const wchar_t* tag;
  void* reserved1;
  const wchar_t* global_id;
#ifndef _WIN64
  // On 32-bit, global_id ends at 36, and these four bytes bring the record to the 40 its layout
  // check requires; on 64-bit the pointer already ends at 48.
  std::uint8_t reserved2[4];
#endif
};

struct HoveredPos {
  ObjectId object_id;
  std::uint8_t reserved[24];
};

struct Bounds {
  double min_x;
  double min_y;
  double min_z;
  std::uint8_t reserved[24];
};

struct ViewRect {
  std::int32_t left;
  std::int32_t top;
  std::uint8_t reserved[8];
};

struct PropertyValue {
  std::uint8_t reserved0[8];
  void* reserved1;
  std::int32_t type;  // 0 text, 2 integer, 3 boolean, any other a number
  // On 32-bit the double aligns the union to 16, leaving type at 12; on 64-bit the pointer pushes
  // type to 16 and the union to 24, for 32 bytes in all.
  union {
    double number;
    const wchar_t* text;
  };
};

struct PropertyQuery {
  const wchar_t* pset_name;
  const wchar_t* property_name;
  PropertyValue value;
};

// Records that only appear in signatures; the plug-in never builds or reads one.
struct Vector3d;
struct ColorRGB {
  std::uint8_t r, g, b, reserved;
};
struct PropertyDef_1;
struct PropertyData;
struct PluginMessage;
struct TabSheetPlacement;
struct TabSheetChange;

using ButtonCallback = void(VIEWER_CALL*)();
using EventCallback = void(VIEWER_CALL*)();
using TabSheetPlacementCallback = void(VIEWER_CALL*)(TabSheetPlacement*);
using TabSheetChangeCallback = void(VIEWER_CALL*)(TabSheetChange*);
using PluginMessageCallback = bool(VIEWER_CALL*)(const wchar_t*, PluginMessage*);

// Picks the expected value by pointer width, so one line states both builds: PluginInfo's six
// pointers give 24 on 32-bit and 48 on 64-bit.
#define VIEWER_LAYOUT(type, size32, size64) \
  static_assert(sizeof(void*) == 8 ? sizeof(type) == (size64) : sizeof(type) == (size32), #type " size")
#define VIEWER_OFFSET(type, field, off32, off64)                                                     \
  static_assert(sizeof(void*) == 8 ? offsetof(type, field) == (off64) : offsetof(type, field) == (off32), \
                #type "." #field " offset")

VIEWER_LAYOUT(ApiVersion, 8, 8);
VIEWER_OFFSET(ApiVersion, major, 0, 0);
VIEWER_OFFSET(ApiVersion, minor, 4, 4);

VIEWER_LAYOUT(PluginInfo, 24, 48);
VIEWER_OFFSET(PluginInfo, name, 0, 0);
VIEWER_OFFSET(PluginInfo, company, 4, 8);
VIEWER_OFFSET(PluginInfo, web_address, 8, 16);
VIEWER_OFFSET(PluginInfo, email, 12, 24);
VIEWER_OFFSET(PluginInfo, description, 16, 32);
VIEWER_OFFSET(PluginInfo, data_dir, 20, 40);

VIEWER_LAYOUT(ObjectInfo, 32, 48);
VIEWER_OFFSET(ObjectInfo, name, 8, 8);
VIEWER_OFFSET(ObjectInfo, description, 12, 16);
VIEWER_OFFSET(ObjectInfo, entity, 16, 24);
VIEWER_OFFSET(ObjectInfo, reserved1, 20, 32);
// The 64-bit id follows the eight reserved bytes and four pointers directly: 8 + 4×4 = 24 on
// 32-bit, 8 + 4×8 = 40 on 64-bit.
VIEWER_OFFSET(ObjectInfo, parent_id, 24, 40);

VIEWER_LAYOUT(ObjectInfo2, 40, 48);
VIEWER_OFFSET(ObjectInfo2, tag, 24, 24);
VIEWER_OFFSET(ObjectInfo2, reserved1, 28, 32);
VIEWER_OFFSET(ObjectInfo2, global_id, 32, 40);

VIEWER_LAYOUT(HoveredPos, 32, 32);
VIEWER_OFFSET(HoveredPos, object_id, 0, 0);
VIEWER_OFFSET(HoveredPos, reserved, 8, 8);

VIEWER_LAYOUT(Bounds, 48, 48);
VIEWER_OFFSET(Bounds, min_x, 0, 0);
VIEWER_OFFSET(Bounds, min_y, 8, 8);
VIEWER_OFFSET(Bounds, min_z, 16, 16);
VIEWER_OFFSET(Bounds, reserved, 24, 24);

VIEWER_LAYOUT(ViewRect, 16, 16);
VIEWER_OFFSET(ViewRect, left, 0, 0);
VIEWER_OFFSET(ViewRect, top, 4, 4);

VIEWER_LAYOUT(PropertyValue, 24, 32);
VIEWER_OFFSET(PropertyValue, reserved1, 8, 8);
VIEWER_OFFSET(PropertyValue, type, 12, 16);
VIEWER_OFFSET(PropertyValue, number, 16, 24);
// number and text share one offset, so which one holds the value is decided by type alone.
VIEWER_OFFSET(PropertyValue, text, 16, 24);

VIEWER_LAYOUT(PropertyQuery, 32, 48);
VIEWER_OFFSET(PropertyQuery, pset_name, 0, 0);
VIEWER_OFFSET(PropertyQuery, property_name, 4, 8);
VIEWER_OFFSET(PropertyQuery, value, 8, 16);

// Four single-byte fields leave no room for padding, so the size alone fixes this layout.
VIEWER_LAYOUT(ColorRGB, 4, 4);

#undef VIEWER_LAYOUT
#undef VIEWER_OFFSET

}  // namespace viewer
