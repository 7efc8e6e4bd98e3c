#pragma once
// Small binary files read and written in exact byte counts: InFile and
// OutFile each hold one open C-runtime stream, closed when the object goes
// out of scope, and throw the int io_failure when a file cannot be opened or
// a read or write falls short. Integers are stored little-endian as they
// lie in memory; strings as a signed 32-bit count of UTF-16 code units and
// the code units; maps as an unsigned 32-bit count and the pairs in map order.
//
// On them, the colour files: version 1, then a map from category name to
// colour, written in ordinal order of the names.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <utility>

#include "../plugin_base/viewer_types.h"

static_assert(std::endian::native == std::endian::little, "the files are little-endian");

// What InFile and OutFile throw.
inline constexpr int io_failure = 1;

namespace simple_io_detail {

template <typename T>
struct is_string : std::false_type {};
template <typename Ch, typename Tr, typename Al>
struct is_string<std::basic_string<Ch, Tr, Al>> : std::true_type {};

// The fewest bytes an item of type T takes in a file.
template <typename T>
constexpr std::uint64_t min_stored_size() {
  if constexpr (is_string<T>::value) {
    return sizeof(std::int32_t);
  } else {
    static_assert(std::is_trivially_copyable_v<T>, "stored as its bytes");
    return sizeof(T);
  }
}

}  // namespace simple_io_detail

class InFile {
 public:
  // Opens the file for binary reading ("rb").
  explicit InFile(std::wstring path);
  ~InFile();
  InFile(const InFile&) = delete;
  InFile& operator=(const InFile&) = delete;

  // Reads exactly size bytes; size 0 reads nothing.
  void read(void* buffer, unsigned int size);

  // A string: its length, then its code units. A negative length, or one
  // longer than what is left of the file, fails before anything is allocated.
  template <typename Ch, typename Tr, typename Al>
  InFile& operator&(std::basic_string<Ch, Tr, Al>& text) {
    static_assert(sizeof(Ch) == 2, "strings are stored as UTF-16 code units");
    std::int32_t length = 0;
    read(&length, sizeof length);
    if (length < 0 || static_cast<std::uint64_t>(length) * sizeof(Ch) > bytes_left()) throw io_failure;
    text.assign(static_cast<std::size_t>(length), Ch());
    read(text.data(), static_cast<unsigned int>(length * sizeof(Ch)));
    return *this;
  }

  // A map: the count, then count pairs, each inserted unless the map already
  // holds its key (the first pair of a key wins). The map is not emptied
  // first; on a failure the pairs inserted before it stay. A count that the
  // rest of the file cannot hold fails before any pair is read.
  template <typename K, typename V, typename C, typename A>
  InFile& operator&(std::map<K, V, C, A>& map) {
    using simple_io_detail::min_stored_size;
    std::uint32_t count = 0;
    read(&count, sizeof count);
    if (count > bytes_left() / (min_stored_size<K>() + min_stored_size<V>())) throw io_failure;
    for (std::uint32_t i = 0; i < count; ++i) {
      K key;
      V value;
      read_item(key);
      read_item(value);
      map.emplace(std::move(key), std::move(value));
    }
    return *this;
  }

 private:
  template <typename T>
  void read_item(T& item) {
    if constexpr (simple_io_detail::is_string<T>::value) {
      *this & item;
    } else {
      static_assert(std::is_trivially_copyable_v<T>, "stored as its bytes");
      read(&item, sizeof item);
    }
  }
  // Bytes between the read position and the end of the file.
  std::uint64_t bytes_left() const;

  std::FILE* stream;
};

class OutFile {
 public:
  // Opens the file for binary writing ("wb"), creating or truncating it.
  explicit OutFile(std::wstring path);
  ~OutFile();
  OutFile(const OutFile&) = delete;
  OutFile& operator=(const OutFile&) = delete;

  // Writes exactly size bytes; size 0 writes nothing.
  void write(const void* buffer, unsigned int size);

  template <typename Ch, typename Tr, typename Al>
  OutFile& operator&(const std::basic_string<Ch, Tr, Al>& text) {
    static_assert(sizeof(Ch) == 2, "strings are stored as UTF-16 code units");
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) throw io_failure;
    const auto length = static_cast<std::int32_t>(text.size());
    write(&length, sizeof length);
    write(text.data(), static_cast<unsigned int>(text.size() * sizeof(Ch)));
    return *this;
  }

  template <typename K, typename V, typename C, typename A>
  OutFile& operator&(const std::map<K, V, C, A>& map) {
    if (map.size() > std::numeric_limits<std::uint32_t>::max()) throw io_failure;
    const auto count = static_cast<std::uint32_t>(map.size());
    write(&count, sizeof count);
    for (const auto& [key, value] : map) {
      write_item(key);
      write_item(value);
    }
    return *this;
  }

 private:
  template <typename T>
  void write_item(const T& item) {
    if constexpr (simple_io_detail::is_string<T>::value) {
      *this & item;
    } else {
      static_assert(std::is_trivially_copyable_v<T>, "stored as its bytes");
      write(&item, sizeof item);
    }
  }

  std::FILE* stream;
};

// Category name to colour. std::wstring orders by unsigned 16-bit code units,
// a prefix first: the order of the entries in a colour file.
using ColorMap = std::map<std::wstring, viewer::Color>;

inline constexpr std::int32_t color_file_version = 1;

// The whole map of a colour file. Throws io_failure when the file cannot be
// opened, is of another version or cannot be read whole; nothing of a file
// that fails is handed back.
ColorMap read_color_file(const std::wstring& path);

// Creates or replaces a colour file holding the map. Throws io_failure when
// the file cannot be opened or written (a write that fails part-way leaves a
// shortened file).
void write_color_file(const std::wstring& path, const ColorMap& colors);
