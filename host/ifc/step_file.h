// The STEP physical file (ISO 10303-21) as the IFC reader sees it: one scan
// over the text in memory that checks the grammar of every record and keeps
// an index of the DATA records (id, entity type, where its attributes start,
// its line), and a parser that turns one record's attributes into a flat list
// of values on demand. Attribute texts stay raw (escapes undecoded) until
// somebody asks for them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "load_error.h"

namespace ifc::step {

// One value of a record's attribute list, in a flat pre-order list: a list or
// a typed value is followed by its members, and `span` is the number of nodes
// it covers with them (1 for a plain value).
struct Value {
    enum class Kind : std::uint8_t { null, derived, integer, real, text, enumeration, binary, reference, list, typed };
    Kind kind = Kind::null;
    std::uint32_t span = 1;
    double real = 0;             // integer and real
    std::uint32_t ref = 0;       // reference: the id after '#'
    std::string_view raw;        // text (between the quotes), enumeration (between the dots), binary, typed (type name)
};

// The node indexes of the members of a list or typed value, walked without
// allocating: for (std::size_t m : attributes.members(v)) ... attributes.node(m).
class Members {
public:
    class iterator {
    public:
        iterator(const Value* nodes, std::size_t at) : nodes_(nodes), at_(at) {}
        std::size_t operator*() const { return at_; }
        iterator& operator++() { at_ += nodes_[at_].span; return *this; }
        bool operator!=(const iterator& o) const { return at_ != o.at_; }

    private:
        const Value* nodes_;
        std::size_t at_;
    };
    Members(const Value* nodes, std::size_t first, std::size_t end) : nodes_(nodes), first_(first), end_(end) {}
    iterator begin() const { return {nodes_, first_}; }
    iterator end() const { return {nodes_, end_}; }
    std::size_t size() const {
        std::size_t n = 0;
        for (std::size_t i = first_; i < end_; i += nodes_[i].span) ++n;
        return n;
    }

private:
    const Value* nodes_;
    std::size_t first_, end_;
};

// A parsed attribute list. Its storage is recycled between parses.
class Attributes {
public:
    Attributes();
    ~Attributes();
    Attributes(Attributes&&) noexcept = default;
    Attributes& operator=(Attributes&&) noexcept = default;
    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;

    std::size_t size() const { return top_.size(); }
    const Value& operator[](std::size_t i) const { return nodes_[top_[i]]; }
    bool has(std::size_t i) const { return i < top_.size(); }
    // Members of a list or typed value handed out by operator[] or node().
    Members members(const Value& v) const {
        std::size_t i = index_of(v);
        return Members(nodes_.data(), i + 1, i + v.span);
    }
    // The node index of a value handed out by operator[] or node().
    std::size_t index_of(const Value& v) const { return static_cast<std::size_t>(&v - nodes_.data()); }
    const Value& node(std::size_t i) const { return nodes_[i]; }

private:
    friend class File;
    std::vector<Value> nodes_;
    std::vector<std::uint32_t> top_;
};

struct Record {
    std::uint32_t id = 0;
    std::uint32_t type = 0;      // index into File::type_names()
    std::size_t begin = 0;       // offset of the '(' that opens the attributes
    std::uint32_t line = 0;      // 1-based line of the '#'
};

class File {
public:
    // Scans `text`, which must outlive the File. Throws LoadError with the
    // line and what was wrong when the text is not a complete STEP file.
    explicit File(std::string_view text);

    // The schema names of FILE_SCHEMA, as written; the line of that entry (or,
    // when the header has none, of the header's ENDSEC).
    const std::vector<std::string>& schemas() const { return schemas_; }
    std::uint32_t schema_line() const { return schema_line_; }
    const std::vector<Record>& records() const { return records_; }
    const std::string& type_name(std::uint32_t type) const { return type_names_[type]; }
    const std::vector<std::string>& type_names() const { return type_names_; }
    // Type index of an upper-case entity name; UINT32_MAX when no record has it.
    std::uint32_t type_of(std::string_view upper_name) const;

    // The record with this id, or null.
    const Record* find(std::uint32_t id) const;

    // Parses the attributes of a record (the scan has checked their grammar).
    Attributes parse(const Record& r) const;
    // Short text naming a record for messages: "#40=IFCWALL".
    std::string describe(const Record& r) const;
    // Position of a record in records().
    std::size_t index_of(const Record& r) const { return static_cast<std::size_t>(&r - records_.data()); }

private:
    std::string_view text_;
    std::vector<std::string> schemas_;
    std::uint32_t schema_line_ = 0;
    std::vector<Record> records_;
    std::vector<std::string> type_names_;      // upper case as written; "" for complex instances
    std::unordered_map<std::string_view, std::uint32_t> type_index_;
    std::vector<std::uint32_t> by_id_;         // id -> record index + 1 (0: none), when ids are dense
    std::unordered_map<std::uint32_t, std::uint32_t> by_id_sparse_;
};

}  // namespace ifc::step
